#include "RomCompare.h"

#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "Shops.h"
#include "StatBlockRecord.h"
#include "StoreLayout.h"
#include "TableExport.h"

#include <TableFiles.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace halvard {

const QString kOtherBytes = QStringLiteral("other bytes");

namespace {

using fields::Field;
using fields::RecordTable;

// What tells one stored field from another: its value and, for a byte the game keeps twice, the
// second copy, which the value does not read. Nothing where the record is not in the image.
struct Stored {
    std::uint32_t value = 0;
    int twin = -1;
    bool operator==(const Stored&) const = default;
};

std::optional<Stored> StoredField(const EditorState& state, const RecordTable& table,
                                  const Field& field, int record) {
    const auto offset = fields::FieldOffset(state, table, field, record);
    if (!offset)
        return std::nullopt;
    Stored stored{*fields::ReadValue(state, table, field, record)};
    if (field.place.width == fields::Width::TwinByte)
        stored.twin = state.image[*offset - field.place.offset + field.place.twin];
    return stored;
}

// Marks the bytes the field takes in `state`'s image as lying in a field.
void MarkField(std::vector<bool>& inField, const EditorState& state, const RecordTable& table,
               const Field& field, int record) {
    const auto offset = fields::FieldOffset(state, table, field, record);
    if (!offset)
        return;
    const fields::Place& place = field.place;
    const std::uint32_t span = place.width == fields::Width::Word    ? 2
                               : place.width == fields::Width::Bytes ? place.count
                                                                     : 1;
    for (std::uint32_t i = 0; i < span; ++i)
        inField[*offset + i] = true;
    if (place.width == fields::Width::TwinByte)
        inField[*offset - place.offset + place.twin] = true;
}

// A decoded value with its stored number beside it, so that two stored values shown alike still
// read apart: "Fire (3)", or "(3)" where the number names nothing.
QString WithRaw(const QString& shown, const QString& raw) {
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(raw)
                           : QStringLiteral("%1 (%2)").arg(shown, raw);
}

// What the export writes for the field, in one cell: a decoded value and its stored number
// together, so that two stored values shown alike still read apart.
QString ComparedText(const EditorState& state, const Field& field,
                     const std::optional<Stored>& stored) {
    if (!stored)
        return {};
    const QString raw = fields::RawText(field, stored->value);
    switch (field.columns) {
    case fields::Columns::Value:
        return fields::ValueText(state, field, stored->value);
    case fields::Columns::Raw:
        return raw;
    case fields::Columns::ValueAndRaw:
        break;
    }
    return WithRaw(fields::ValueText(state, field, stored->value), raw);
}

QString RecordName(const EditorState& a, const EditorState& b, const RecordTable& table,
                   const Field& field, int record) {
    if (table.rows == fields::Rows::PerField)
        return field.name;
    if (record < table.count(a))
        return table.recordName(a, record);
    return record < table.count(b) ? table.recordName(b, record) : QString();
}

void CompareField(RomDifferences& differences, const EditorState& a, const EditorState& b,
                  const RecordTable& table, const Field& field, int record, int row) {
    const auto storedA = StoredField(a, table, field, record);
    const auto storedB = StoredField(b, table, field, record);
    if (storedA == storedB)
        return;
    differences.fields.push_back(
        {ComparedTableName(table), row, RecordName(a, b, table, field, record), field.name,
         ComparedText(a, field, storedA), ComparedText(b, field, storedB)});
}

void CompareFieldTable(RomDifferences& differences, std::vector<bool>& inField,
                       const EditorState& a, const EditorState& b, const RecordTable& table) {
    // A hack may have grown a table: its records past the other image's end still count.
    const int records = std::max(table.count(a), table.count(b));
    for (int record = 0; record < records; ++record) {
        for (std::size_t k = 0; k < table.fields.size(); ++k) {
            const Field& field = table.fields[k];
            MarkField(inField, a, table, field, record);
            MarkField(inField, b, table, field, record);
            const int row = table.rows == fields::Rows::PerField ? static_cast<int>(k) : record;
            CompareField(differences, a, b, table, field, record, row);
        }
    }
}

// ---- Tables without a field table, read as texts

// A record of such a table as the compare reads it: each field's text, which names its stored
// bytes (a value and its stored number), in the order the export shows them.
struct TextRecord {
    QString group; // names: the name table, which numbers its entries from 0
    int number;
    QString name;
    std::vector<std::pair<QString, QString>> fields;

    const QString* text(const QString& field) const {
        for (const auto& [name, text] : fields) {
            if (name == field)
                return &text;
        }
        return nullptr;
    }
};
using TextTable = std::vector<TextRecord>;
// Reads a table of one image and marks the bytes its records take.
using TextTableReader = TextTable (*)(const EditorState& state, std::vector<bool>& inField);

void MarkBytes(std::vector<bool>& inField, std::size_t first, std::size_t count) {
    const std::size_t end = std::min(inField.size(), first + count);
    for (std::size_t offset = first; offset < end; ++offset)
        inField[offset] = true;
}

QString Number(int value) {
    return QString::number(value);
}

// The block's fields as the Character Stats window shows them. The battle sprite keeps the
// class a second time; where the copies differ, the class shows both.
TextTable StatBlockRecords(const EditorState& state, std::vector<bool>& inField) {
    const ReferenceLists& lists = state.lists;
    const QStringList labels = statblock::StatBlockLabels(state);
    TextTable records;
    for (unsigned n = 0; n < state.statBlockCount; ++n) {
        const auto at = statblock::LocateStatBlock(state, n);
        if (!at)
            continue;
        MarkBytes(inField, at->block, at->terminator - at->block + 1);
        MarkBytes(inField, at->sprite, statblock::kSpritePalette + 1);
        const statblock::StatBlockFields block = statblock::ReadStatBlock(state.image, *at);
        const std::uint8_t spriteClass = state.image[at->sprite + statblock::kSpriteClass];
        QString classRaw = Number(block.classCode);
        if (spriteClass != block.classCode)
            classRaw += QStringLiteral(", battle sprite %1").arg(spriteClass);
        TextRecord record{{}, static_cast<int>(n), labels.value(static_cast<qsizetype>(n)), {}};
        auto& fields = record.fields;
        fields.emplace_back(QStringLiteral("Class"),
                            WithRaw(ListedName(lists.classNames, block.classCode), classRaw));
        for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
            const auto stat = static_cast<statblock::Stat>(s);
            const statblock::StatValues& values = block.stats[s];
            fields.emplace_back(
                StatColumn(stat, "growth"),
                WithRaw(CodeName(lists.statGrowthCodes, values.growth), Number(values.growth)));
            fields.emplace_back(StatColumn(stat, "base"), Number(values.base));
            fields.emplace_back(StatColumn(stat, "level 30"), Number(values.projected));
        }
        fields.emplace_back(QStringLiteral("Uses base class spells"), block.usesBaseClassList()
                                                                          ? QStringLiteral("Yes")
                                                                          : QStringLiteral("No"));
        for (std::size_t k = 0; k < block.spells.size(); ++k) {
            const statblock::SpellPair& pair = block.spells[k];
            fields.emplace_back(QStringLiteral("Spell %1").arg(k + 1),
                                WithRaw(SpellPairText(lists.spellCodes, pair),
                                        QStringLiteral("%1:%2").arg(pair.level).arg(pair.spell)));
        }
        fields.emplace_back(QStringLiteral("Battle model"), Number(block.battleModel));
        fields.emplace_back(QStringLiteral("Battle palette"), Number(block.battlePalette));
        records.push_back(std::move(record));
    }
    return records;
}

// The pairs as the Promotions window lists them: basic ones first, a special one's item beside
// it where the table gives it one. The whole table counts as read, its counts included.
TextTable PromotionRecords(const EditorState& state, std::vector<bool>& inField) {
    const auto table = promotion::ReadTable(state.image);
    if (!table)
        return {};
    MarkBytes(inField, promotion::kTableOffset,
              table->itemsOffset + static_cast<std::uint32_t>(table->itemCount) -
                  promotion::kTableOffset);
    const QStringList& classes = state.lists.classNames;
    TextTable records;
    for (int i = 0; i < static_cast<int>(table->pairs.size()); ++i) {
        const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(i)];
        TextRecord record{{}, i, promotion::PairText(classes, pair.from, pair.to), {}};
        record.fields = {
            {QStringLiteral("Kind"),
             i < table->basicCount ? QStringLiteral("Basic") : QStringLiteral("Special")},
            {QStringLiteral("From"), WithRaw(ListedName(classes, pair.from), Number(pair.from))},
            {QStringLiteral("To"), WithRaw(ListedName(classes, pair.to), Number(pair.to))},
        };
        if (const auto item = promotion::ReadSpecialItem(state.image, *table, i))
            record.fields.emplace_back(
                QStringLiteral("Item"),
                WithRaw(ListedName(state.lists.itemNames, *item), Number(*item)));
        records.push_back(std::move(record));
    }
    return records;
}

// Each store's slot count and the item of each slot, numbered from 1 as the Shops window's
// inventory lists them.
TextTable ShopRecords(const EditorState& state, std::vector<bool>& inField) {
    const StoreLayout& stores = state.stores;
    TextTable records;
    for (int s = 0; s < kStoreCount && s < static_cast<int>(stores.slotCounts.size()); ++s) {
        const std::vector<std::uint8_t> codes = StoreItemCodes(state.image, stores, s);
        const auto k = static_cast<std::size_t>(s);
        if (codes.size() != stores.slotCounts[k] || stores.offsets[k] >= state.image.size())
            continue; // the store does not lie inside the image
        MarkBytes(inField, stores.offsets[k], codes.size() + 1);
        TextRecord record{{}, s, state.lists.storeNames.value(s), {}};
        record.fields.emplace_back(QStringLiteral("Slots"), Number(static_cast<int>(codes.size())));
        for (std::size_t slot = 0; slot < codes.size(); ++slot)
            record.fields.emplace_back(
                QStringLiteral("Slot %1").arg(slot + 1),
                WithRaw(StoreItemText(state.lists.itemCodes, codes[slot]), Number(codes[slot])));
        records.push_back(std::move(record));
    }
    return records;
}

// The names as the naming windows hold them, unsaved edits included; the bytes counted as read
// are the tables as the image holds them, with their separators and the pointers into them.
TextTable NameRecords(const EditorState& state, std::vector<bool>& inField) {
    TextTable records;
    for (const NameTableFile& file : NameTableFiles()) {
        const NameTableLayout& layout = file.layout();
        const std::uint32_t offset = state.*file.offset;
        if (const auto stored = DecodeNameTable(state.image, offset, layout))
            MarkBytes(inField, offset,
                      static_cast<std::size_t>(NameTableSize(*stored)) +
                          (layout.separatorAfter >= 0 ? 1 : 0));
        // A pointer's three bytes follow the byte at its offset, which it leaves alone.
        for (const NameTableLayout::EntryPointer& pointer : layout.pointers)
            MarkBytes(inField, pointer.pointerOffset + 1, 3);
        const QList<QByteArray>& names = (state.*file.names).names;
        for (int i = 0; i < names.size(); ++i)
            records.push_back(
                {file.label, i, file.label, {{QStringLiteral("Name"), NameText(names[i])}}});
    }
    return records;
}

// A record in one image only has its fields' texts on one side.
void CompareTextRecord(RomDifferences& differences, const QString& table, const TextRecord* a,
                       const TextRecord* b) {
    const TextRecord& named = a ? *a : *b;
    std::vector<QString> fieldNames;
    for (const TextRecord* record : {a, b}) {
        if (!record)
            continue;
        for (const auto& field : record->fields) {
            if (std::find(fieldNames.begin(), fieldNames.end(), field.first) == fieldNames.end())
                fieldNames.push_back(field.first);
        }
    }
    for (const QString& field : fieldNames) {
        const QString* textA = a ? a->text(field) : nullptr;
        const QString* textB = b ? b->text(field) : nullptr;
        const QString valueA = textA ? *textA : QString();
        const QString valueB = textB ? *textB : QString();
        if (valueA != valueB)
            differences.fields.push_back({table, named.number, named.name, field, valueA, valueB});
    }
}

void CompareTextTables(RomDifferences& differences, const QString& table, const TextTable& a,
                       const TextTable& b) {
    std::map<std::pair<QString, int>, const TextRecord*> onlyInB;
    for (const TextRecord& record : b)
        onlyInB[{record.group, record.number}] = &record;
    for (const TextRecord& record : a) {
        const auto other = onlyInB.find({record.group, record.number});
        const TextRecord* inB = other == onlyInB.end() ? nullptr : other->second;
        if (inB)
            onlyInB.erase(other);
        CompareTextRecord(differences, table, &record, inB);
    }
    for (const TextRecord& record : b) {
        if (onlyInB.count({record.group, record.number}))
            CompareTextRecord(differences, table, nullptr, &record);
    }
}

std::vector<ByteRange> OtherBytes(const RomImage& a, const RomImage& b,
                                  const std::vector<bool>& inField) {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::vector<ByteRange> runs;
    for (std::size_t offset = 0; offset < inField.size(); ++offset) {
        const bool differs = offset >= shorter || a[offset] != b[offset];
        if (!differs || inField[offset])
            continue;
        const auto at = static_cast<std::uint32_t>(offset);
        if (!runs.empty() && runs.back().last + 1 == at)
            runs.back().last = at;
        else
            runs.push_back({at, at});
    }
    return runs;
}

QString HexOffset(std::uint32_t offset) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(offset, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString ComparedTableName(const QString& exportFileName) {
    QString name = exportFileName;
    name.chop(QStringLiteral(".csv").size());
    return name;
}

QString ComparedTableName(const RecordTable& table) {
    return ComparedTableName(table.fileName);
}

RomDifferences CompareImages(const EditorState& a, const EditorState& b) {
    RomDifferences differences;
    std::vector<bool> inField(std::max(a.image.size(), b.image.size()), false);
    const auto fieldTable = [&](const RecordTable& table) {
        CompareFieldTable(differences, inField, a, b, table);
    };
    const auto textTable = [&](const QString& fileName, TextTableReader read) {
        const TextTable inA = read(a, inField);
        CompareTextTables(differences, ComparedTableName(fileName), inA, read(b, inField));
    };
    // The export's order.
    fieldTable(fields::Items());
    fieldTable(fields::Spells());
    fieldTable(fields::Classes());
    fieldTable(fields::Monsters());
    textTable(kStatBlocksFileName, StatBlockRecords);
    fieldTable(fields::StartData());
    textTable(kPromotionsFileName, PromotionRecords);
    textTable(kShopsFileName, ShopRecords);
    fieldTable(fields::LevelCaps());
    fieldTable(fields::Specials());
    textTable(kNamesFileName, NameRecords);
    differences.otherBytes = OtherBytes(a.image, b.image, inField);
    return differences;
}

std::vector<QStringList> DifferenceRows(const RomDifferences& differences) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Value in A"), QStringLiteral("Value in B")}};
    for (const FieldDifference& d : differences.fields)
        rows.push_back({d.table, QString::number(d.record), d.recordName, d.field, d.a, d.b});
    for (const ByteRange& range : differences.otherBytes)
        rows.push_back({kOtherBytes, HexOffset(range.first) + u'-' + HexOffset(range.last),
                        QString::number(range.Count())});
    return rows;
}

bool CompareRomFiles(const EditorState& lists, const QString& pathA, const QString& pathB,
                     QByteArray* csv, QString* error) {
    EditorState a = lists;
    EditorState b = lists;
    *error = OpenEditableRom(a, pathA);
    if (error->isEmpty())
        *error = OpenEditableRom(b, pathB);
    if (!error->isEmpty())
        return false;
    *csv = tablefiles::ExportTableText({QString(), DifferenceRows(CompareImages(a, b))});
    return true;
}

} // namespace halvard
