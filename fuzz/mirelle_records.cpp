// Mirelle's character, item and enemy records over a file in memory. Byte 0 picks the kind
// (character, item, enemy), byte 1 the record, byte 2 how the fields are changed; the rest is
// the file from 0xC0000 on, where the tables lie, and ends it (zeros before).
//
// A record written as it was read leaves the file identical. A record changed in every field
// reads back with the changes in the fields the editor writes; writing the first values back
// then leaves the file as it was, so no write reached a byte the record does not own. Writes past
// the file's end write nothing and are reported by Flush.
#include "MirelleSupport.h"

#include "core/EnemyRecord.h"
#include "core/FieldTables.h"
#include "core/ItemRecords.h"
#include "core/RomFile.h"
#include "core/RomLayout.h"

namespace {

constexpr std::size_t kTables = mirelle::layout::kCharacterTable;

// The fields of a table's record that its writer writes.
bool SameWritten(const mirelle::RecordTable& table, const mirelle::RecordValues& a,
                 const mirelle::RecordValues& b) {
    for (std::size_t n = 0; n < table.fields.size(); ++n)
        if (table.fields[n].written && a[n] != b[n])
            return false;
    return true;
}

// Every field of a table's record changed by `seed`: a field's range spans a power of two of at
// least 256 values, so flipping its bits and the seed's keeps it in range.
mirelle::RecordValues Changed(const mirelle::RecordTable& table, mirelle::RecordValues values,
                              std::uint8_t seed) {
    for (std::size_t n = 0; n < values.size(); ++n) {
        const mirelle::Field& field = table.fields[n];
        const qint64 minimum = recordkit::LowestValue(field);
        const qint64 span = recordkit::HighestValue(field) - minimum + 1;
        values[n] = minimum + ((values[n] - minimum) ^ (span - 1) ^ seed);
    }
    return values;
}

// Reads a record, writes it as read, changed, and as read again, checking each step.
template <typename Read, typename Write, typename Same, typename Change>
void CheckRecord(mirelle::RomFile& rom, const fuzz::MemoryFile& file, const fuzz::Bytes& original,
                 Read read, Write write, Same same, Change change) {
    const auto first = read();
    write(first);
    const bool fits = rom.Flush();
    fuzz::Require(file.Holds(original), "a record written as read changed the file");
    if (original.size() >= std::size_t{mirelle::layout::kMinimumRomSize})
        fuzz::Require(fits, "a record inside the file could not be written");

    const auto changed = change(first);
    write(changed);
    if (rom.Flush())
        fuzz::Require(same(read(), changed), "a changed record reads back otherwise");
    write(first);
    rom.Flush();
    fuzz::Require(file.Holds(original),
                  "writing a changed record and then its first values left other bytes changed");
}

// CheckRecord for a record of a field table.
void CheckTableRecord(mirelle::RomFile& rom, const fuzz::MemoryFile& file,
                      const fuzz::Bytes& original, const mirelle::RecordTable& table, int record,
                      std::uint8_t seed) {
    using V = mirelle::RecordValues;
    CheckRecord(
        rom, file, original, [&] { return mirelle::ReadRecord(rom, table, record); },
        [&](const V& v) { mirelle::WriteRecord(rom, table, record, v); },
        [&](const V& a, const V& b) { return SameWritten(table, a, b); },
        [&](const V& v) { return Changed(table, v, seed); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    static fuzz::MemoryFile file;
    const std::span<const std::uint8_t> tables(data + 3, size - 3);
    file.Reset(kTables + tables.size(), kTables, tables, tables.size());
    const fuzz::Bytes original = fuzz::Placed(kTables + tables.size(), kTables, tables);
    mirelle::RomFile rom;
    fuzz::Require(rom.Open(file.Path()), "the memory file cannot be opened");

    const std::uint8_t seed = data[2];
    switch (data[0] % 3) {
    case 0: {
        const int c = data[1] % mirelle::layout::kCharacterCount;
        CheckTableRecord(rom, file, original, mirelle::CharacterTable(), c, seed);
        break;
    }
    case 1: {
        const int item = data[1] % mirelle::layout::kItemCount;
        fuzz::Require(mirelle::ReadItemName(rom, item).size() <= mirelle::layout::kNameLength,
                      "an item name decodes longer than its bytes");
        // The separators have no records of their own.
        if (const mirelle::RecordTable* table = mirelle::ItemTableOf(mirelle::ItemKindOf(item)))
            CheckTableRecord(rom, file, original, *table, item, seed);
        break;
    }
    default: {
        const int enemy = data[1] % mirelle::layout::kEnemyCount;
        fuzz::Require(mirelle::ReadEnemyName(rom, enemy).size() <= mirelle::layout::kNameLength,
                      "an enemy name decodes longer than its bytes");
        CheckTableRecord(rom, file, original, mirelle::EnemyTable(), enemy, seed);
        break;
    }
    }
    return 0;
}
