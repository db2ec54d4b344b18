/*
 * Builds the callbacks that turn a hack folder into an image and export its tables again, each
 * working on an image in memory. Import and export capture one shared copy of the editor state, so
 * they stay usable after `lists` is gone. Both open their image into a separate state first;
 * import then hands the changed image back, while export only reads from it.
 */
#include "HackSteps.h"

#include "NameLists.h"
#include "OpenSave.h"
#include "PatchFiles.h"
#include "TableExport.h"
#include "TableImport.h"

#include <PatchFileHelpers.h>

#include <memory>
#include <optional>

namespace halvard {

namespace {

const QString kNotAnImage =
    QStringLiteral("the image is incompatible with this program: its tables cannot be found.");

} // namespace

desktop::HackSteps HackSteps(const EditorState& lists) {
    // The Data lists, shared by the steps; each opens the image it is given into a state of its
    // own, as the open dialog does.
    const auto data = std::make_shared<EditorState>(lists);
    const auto open = [data](RomImage rom) {
        return StateForRawImage(*data, std::move(rom), QString(), FileBytes());
    };
    desktop::HackSteps steps;
    steps.program = QStringLiteral("HalvardEdit");
    steps.readRom = [](const QString& path, const QString& what, RomImage* rom, QString* error) {
        QByteArray bytes;
        // A failed read returns before the assignment, so `*rom` keeps what it held.
        if (!desktop::ReadWholeFile(path, what, &bytes, error, rom::kLargestImageSize))
            return false;
        rom->assign(bytes.begin(), bytes.end());
        return true;
    };
    steps.importTables = [open](RomImage& rom, const QString& folder) {
        // The image is moved out of `rom` and comes back only at the end, so after a returned
        // message the contents of `rom` cannot be relied on.
        std::optional<EditorState> state = open(std::move(rom));
        if (!state)
            return kNotAnImage;
        const ImportOutcome imported = ImportTables(*state, folder);
        if (!imported.ok)
            return imported.message;
        // As "Save Rom" writes it: the names the import changed encoded into their tables.
        EncodeNameTables(*state);
        // The names must be encoded before this move, since later changes to the state no longer
        // reach the image handed back.
        rom = std::move(state->image);
        return QString();
    };
    steps.updateChecksum = [](RomImage& rom) {
        return WriteCorrectChecksum(rom, rom)
                   ? QString()
                   : QStringLiteral("The image is too short to hold its checksum.");
    };
    steps.exportTables = [open](const RomImage& rom, std::vector<desktop::FileToWrite>* files,
                                QString* error) {
        // The const image is copied into the state, so the caller's image is left alone.
        const std::optional<EditorState> state = open(rom);
        if (!state) {
            *error = QStringLiteral("The hacked ROM: ") + kNotAnImage;
            return false;
        }
        for (const tablefiles::ExportTable& table : ExportTables(*state))
            files->push_back({table.fileName, ExportTableText(table)});
        return true;
    };
    return steps;
}

} // namespace halvard
