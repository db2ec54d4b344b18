// HalvardEdit's table import into the fixture image, from table files made from the input (see
// TableSupport.h: the bytes take the place of files of the fixture's own export, and bit 7 of
// byte 0 puts its names.csv beside them, whose names the other tables read).
//
// All or nothing: a refused import leaves the state as it was and says that nothing was written.
// An import that says it changed nothing changed nothing. An accepted import changes only what
// the export shows: only bytes that the fields of its files name (where every file read has a
// field table, or is names.csv), and the export of the imported image (its files that the input
// replaced) is accepted, read back into the fixture it gives the imported state exactly, and read
// back into the imported image it changes nothing.
#include "HalvardSupport.h"
#include "TableSupport.h"

#include "core/FieldTables.h"
#include "core/TableExport.h"
#include "core/TableImport.h"

namespace {

// The bytes each field table's file names in the fixture image: every byte of every field of
// every record.
fuzz::NamedBytes FieldBytes(const halvard::EditorState& state) {
    fuzz::NamedBytes named;
    for (const halvard::fields::RecordTable* table : halvard::fields::AllTables()) {
        std::vector<bool> bytes(state.image.size());
        auto mark = [&bytes](std::uint64_t at) {
            if (at < bytes.size())
                bytes[at] = true;
        };
        for (int record = 0; record < halvard::fields::RecordCount(state, *table); ++record) {
            for (const halvard::fields::Field& field : table->fields) {
                const auto offset = halvard::fields::FieldOffset(state, *table, field, record);
                if (!offset)
                    continue;
                const halvard::fields::Place& place = field.place;
                for (int b = 0; b < place.width; ++b)
                    mark(std::uint64_t{*offset} + static_cast<std::uint64_t>(b));
                if (place.twin)
                    mark(static_cast<std::uint64_t>(*offset - place.offset + *place.twin));
            }
        }
        named.emplace_back(halvard::fields::FileName(*table), std::move(bytes));
    }
    // The names reach the image only when it is saved.
    named.emplace_back(halvard::kNamesFileName, std::vector<bool>());
    return named;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    halvard::EditorState& fixture = fuzz::OpenedFixture();
    static const fuzz::TableTexts exported = fuzz::Texts(halvard::ExportTables(fixture));
    static const fuzz::NamedBytes named = FieldBytes(fixture);
    static fuzz::TableFolder folder;
    static fuzz::TableFolder again;
    static halvard::EditorState state;
    static halvard::EditorState replay;

    const fuzz::TableTexts files =
        fuzz::SplitInput({data, size}, exported, halvard::kNamesFileName);
    folder.Hold(files);
    fuzz::CopyState(fixture, state);
    const halvard::ImportOutcome outcome = halvard::ImportTables(state, folder.Path());
    fuzz::Require(!outcome.message.isEmpty(), "an import without a message");
    if (!outcome.ok || !outcome.changed) {
        fuzz::Require(fuzz::SameState(state, fixture),
                      outcome.ok ? "an import that changed nothing changed the state"
                                 : "a refused import changed the state");
        fuzz::Require(outcome.ok || fuzz::SaysNothingWritten(outcome.message),
                      "a refusal does not say that nothing was written");
        fuzz::Require(!outcome.namesChanged, "an import that changed nothing changed names");
        return 0;
    }

    // Promotions, shops and stat blocks have writers of their own, without a field table.
    const bool fieldTablesOnly = std::ranges::all_of(files, [](const auto& file) {
        return std::ranges::any_of(named, [&file](const auto& t) { return t.first == file.first; });
    });
    fuzz::Require(!fieldTablesOnly ||
                      fuzz::OnlyNamedChanged(fixture.image, state.image, named, files),
                  "the import changed bytes that no field of its files names");
    again.Hold(fuzz::SameFiles(fuzz::Texts(halvard::ExportTables(state)), files));
    fuzz::CopyState(fixture, replay);
    const halvard::ImportOutcome replayed = halvard::ImportTables(replay, again.Path());
    fuzz::Require(replayed.ok, "the export of an imported image is refused");
    fuzz::Require(fuzz::SameState(replay, state),
                  "the import changed what its export does not show");
    fuzz::Require(replayed.namesChanged == outcome.namesChanged,
                  "the export of an imported image changes names otherwise");
    const halvard::ImportOutcome unchanged = halvard::ImportTables(replay, again.Path());
    fuzz::Require(unchanged.ok && !unchanged.changed && fuzz::SameState(replay, state),
                  "an image's own export read back into it changed it");
    return 0;
}
