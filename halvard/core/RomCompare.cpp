#include "RomCompare.h"

#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "RecordIdentity.h"
#include "Shops.h"
#include "StatBlockMoves.h"
#include "StatBlockRecord.h"
#include "StatBlocks.h"
#include "StoreLayout.h"
#include "TableExport.h"

#include <Romkit.h>
#include <TableFiles.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace halvard {

namespace {

using fields::Field;
using fields::RecordTable;
using recordkit::Differences;
using recordkit::FieldBytes;
using recordkit::WithRaw;

QByteArrayView ImageView(const RomImage& image) {
    return {image.data(), static_cast<qsizetype>(image.size())};
}

// What tells one stored field from another: its value and, for a byte the game keeps twice, the
// second copy, which the value does not read. Nothing where the record is not in the image.
struct Stored {
    std::uint32_t value = 0;
    int twin = -1;
    bool operator==(const Stored&) const = default;
};

// The engine over one table of one image, made once for the span of one compare, so that the
// table's conversions are looked up once rather than for every field read.
struct ComparedImage {
    ComparedImage(const EditorState& state, const RecordTable& table)
        : state(state), context(state), engine(table, context) {}
    ComparedImage(const ComparedImage&) = delete; // the engine keeps the context it was made with

    // The field's stored value, its bytes marked as lying in a field.
    std::optional<Stored> read(FieldBytes& inField, const Field& field, int record) const {
        const auto offset = engine.fieldOffset(field, record);
        if (!offset)
            return std::nullopt;
        const fields::Place& place = field.place;
        inField.mark(*offset, place.width);
        Stored stored{static_cast<std::uint32_t>(engine.readValue(field, record).value_or(0))};
        if (place.twin) {
            const qint64 twin = *offset - place.offset + *place.twin;
            inField.mark(twin, 1);
            stored.twin = state.image[static_cast<std::size_t>(twin)];
        }
        return stored;
    }

    const EditorState& state;
    ImageContext context;
    recordkit::FieldTable engine;
};

// What the export writes for the field, in one cell: a decoded value and its stored number
// together, so that two stored values shown alike still read apart.
QString ComparedText(const EditorState& state, const Field& field,
                     const std::optional<Stored>& stored) {
    if (!stored)
        return {};
    const QString raw = fields::RawText(state, field, stored->value);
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
    if (record < fields::RecordCount(a, table))
        return fields::RecordName(a, table, record);
    return record < fields::RecordCount(b, table) ? fields::RecordName(b, table, record)
                                                  : QString();
}

void CompareField(Differences& differences, FieldBytes& inField, const ComparedImage& a,
                  const ComparedImage& b, const RecordTable& table, const Field& field, int record,
                  int row) {
    const auto storedA = a.read(inField, field, record);
    const auto storedB = b.read(inField, field, record);
    if (storedA == storedB)
        return;
    differences.fields.push_back({ComparedTableName(table), row,
                                  RecordName(a.state, b.state, table, field, record), field.name,
                                  ComparedText(a.state, field, storedA),
                                  ComparedText(b.state, field, storedB), storedA.has_value()});
}

void CompareFieldTable(Differences& differences, FieldBytes& inField, const EditorState& a,
                       const EditorState& b, const RecordTable& table) {
    const ComparedImage inA(a, table);
    const ComparedImage inB(b, table);
    // A hack may have grown a table: its records past the other image's end still count.
    const int records = std::max(fields::RecordCount(a, table), fields::RecordCount(b, table));
    for (int record = 0; record < records; ++record) {
        for (std::size_t k = 0; k < table.fields.size(); ++k) {
            const int row = table.rows == fields::Rows::PerField ? static_cast<int>(k) : record;
            CompareField(differences, inField, inA, inB, table, table.fields[k], record, row);
        }
    }
}

// ---- Tables without a field table, read as texts

// A record of such a table as both images are first read: what matches it across them and the
// bytes it holds. Only where these differ are its fields read as texts.
struct StoredRecord {
    QString group; // names: the name table, which numbers its entries from 0
    int number;
    QByteArray stored;
};

// A field of a record as the compare shows it. Fields are told apart by `raw`, the stored value,
// as the field tables compare stored values: a renamed class changes no block's class.
struct TextField {
    QString name;
    QString raw;
    QString text; // as the export shows it, the stored value beside a decoded one
};

struct DescribedRecord {
    QString name;
    std::vector<TextField> fields;

    const TextField* field(const QString& fieldName) const {
        for (const TextField& field : fields) {
            if (field.name == fieldName)
                return &field;
        }
        return nullptr;
    }
};

struct TextTable {
    QString fileName;
    // The records of one image, their bytes marked as lying in a field.
    std::vector<StoredRecord> (*read)(const EditorState& state, FieldBytes& inField);
    // One of the records `read` gave, its fields in the order the export shows them.
    DescribedRecord (*describe)(const EditorState& state, const StoredRecord& record);
};

QByteArray ImageBytes(const RomImage& image, std::size_t first, std::size_t count) {
    return QByteArray(reinterpret_cast<const char*>(image.data() + first),
                      static_cast<qsizetype>(count));
}

QString Number(int value) {
    return QString::number(value);
}

TextField Coded(const QString& name, const QString& shown, const QString& raw) {
    return {name, raw, WithRaw(shown, raw)};
}

TextField Plain(const QString& name, const QString& value) {
    return {name, value, value};
}

// A block is its bytes from the class to the spell list's terminator, and the class, model and
// palette of its battle sprite.
std::vector<StoredRecord> StatBlocks(const EditorState& state, FieldBytes& inField) {
    std::vector<StoredRecord> records;
    for (unsigned n = 0; n < state.statBlockCount; ++n) {
        const auto at = statblock::LocateStatBlock(state, n);
        if (!at)
            continue;
        const std::size_t length = at->terminator - at->block + 1;
        const std::size_t spriteLength = statblock::kSpritePalette + 1;
        inField.mark(at->block, length);
        inField.mark(at->sprite, spriteLength);
        records.push_back({{},
                           static_cast<int>(n),
                           ImageBytes(state.image, at->block, length) +
                               ImageBytes(state.image, at->sprite, spriteLength)});
    }
    return records;
}

// The block's fields as the Character Stats window shows them. The battle sprite keeps the
// class a second time; where the copies differ, the class shows both.
DescribedRecord StatBlockFields(const EditorState& state, const StoredRecord& record) {
    const auto n = static_cast<unsigned>(record.number);
    const auto at = statblock::LocateStatBlock(state, n);
    DescribedRecord described{statblock::StatBlockLabels(state).value(record.number), {}};
    if (!at)
        return described;
    const ReferenceLists& lists = state.lists;
    const statblock::StatBlockFields block = statblock::ReadStatBlock(state.image, *at);
    const std::uint8_t spriteClass = state.image[at->sprite + statblock::kSpriteClass];
    QString classRaw = Number(block.classCode);
    if (spriteClass != block.classCode)
        classRaw += QStringLiteral(", battle sprite %1").arg(spriteClass);
    auto& fields = described.fields;
    fields.push_back(
        Coded(QStringLiteral("Class"), ListedName(lists.classNames, block.classCode), classRaw));
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const auto stat = static_cast<statblock::Stat>(s);
        const statblock::StatValues& values = block.stats[s];
        fields.push_back(Coded(StatColumn(stat, "growth"),
                               CodeName(lists.statGrowthCodes, values.growth),
                               Number(values.growth)));
        fields.push_back(Plain(StatColumn(stat, "base"), Number(values.base)));
        fields.push_back(Plain(StatColumn(stat, "level 30"), Number(values.projected)));
    }
    fields.push_back(Plain(QStringLiteral("Uses base class spells"), block.usesBaseClassList()
                                                                         ? QStringLiteral("Yes")
                                                                         : QStringLiteral("No")));
    for (std::size_t k = 0; k < block.spells.size(); ++k) {
        const statblock::SpellPair& pair = block.spells[k];
        fields.push_back(Coded(QStringLiteral("Spell %1").arg(k + 1),
                               SpellPairText(lists.spellCodes, pair),
                               QStringLiteral("%1:%2").arg(pair.level).arg(pair.spell)));
    }
    fields.push_back(Plain(QStringLiteral("Battle model"), Number(block.battleModel)));
    fields.push_back(Plain(QStringLiteral("Battle palette"), Number(block.battlePalette)));
    return described;
}

// A pair is its two classes, whether it is basic, and its item where it has one. The whole table
// counts as read, its counts included.
std::vector<StoredRecord> Promotions(const EditorState& state, FieldBytes& inField) {
    const auto table = promotion::ReadTable(state.image);
    if (!table)
        return {};
    inField.mark(promotion::kTableOffset, table->itemsOffset +
                                              static_cast<std::uint32_t>(table->itemCount) -
                                              promotion::kTableOffset);
    std::vector<StoredRecord> records;
    for (int i = 0; i < static_cast<int>(table->pairs.size()); ++i) {
        const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(i)];
        QByteArray stored{1, i < table->basicCount ? 'B' : 'S'};
        stored += static_cast<char>(pair.from);
        stored += static_cast<char>(pair.to);
        if (const auto item = promotion::ReadSpecialItem(state.image, *table, i))
            stored += static_cast<char>(*item);
        records.push_back({{}, i, stored});
    }
    return records;
}

// The pair as the Promotions window lists it.
DescribedRecord PromotionFields(const EditorState& state, const StoredRecord& record) {
    const auto table = promotion::ReadTable(state.image);
    const int i = record.number;
    if (!table || i >= static_cast<int>(table->pairs.size()))
        return {};
    const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(i)];
    const QStringList& classes = state.lists.classNames;
    DescribedRecord described{promotion::PairText(classes, pair.from, pair.to), {}};
    described.fields = {
        Plain(QStringLiteral("Kind"),
              i < table->basicCount ? QStringLiteral("Basic") : QStringLiteral("Special")),
        Coded(QStringLiteral("From"), ListedName(classes, pair.from), Number(pair.from)),
        Coded(QStringLiteral("To"), ListedName(classes, pair.to), Number(pair.to)),
    };
    if (const auto item = promotion::ReadSpecialItem(state.image, *table, i))
        described.fields.push_back(
            Coded(QStringLiteral("Item"), ListedName(state.lists.itemNames, *item), Number(*item)));
    return described;
}

// Marks each store's count byte and slots as lying in a field.
void MarkStores(const EditorState& state, FieldBytes& inField) {
    const StoreLayout& stores = state.stores;
    for (int s = 0; s < kStoreCount && s < static_cast<int>(stores.slotCounts.size()); ++s) {
        const auto k = static_cast<std::size_t>(s);
        const std::size_t length = std::size_t{stores.slotCounts[k]} + 1;
        if (stores.offsets[k] + length <= state.image.size())
            inField.mark(stores.offsets[k], length);
    }
}

// The names as the naming windows hold them, unsaved edits included; the bytes counted as read
// are the tables as the image holds them, with their separators and the pointers into them.
std::vector<StoredRecord> Names(const EditorState& state, FieldBytes& inField) {
    std::vector<StoredRecord> records;
    for (const NameTableFile& file : NameTableFiles()) {
        const NameTableLayout& layout = file.layout();
        const std::uint32_t offset = state.*file.offset;
        if (const auto stored = DecodeNameTable(state.image, offset, layout))
            inField.mark(offset, static_cast<std::size_t>(NameTableSize(*stored)) +
                                     (layout.separatorAfter >= 0 ? 1 : 0));
        // A pointer's three bytes follow the byte at its offset, which it leaves alone.
        for (const NameTableLayout::EntryPointer& pointer : layout.pointers)
            inField.mark(pointer.pointerOffset + 1, 3);
        const QStringList& names = (state.*file.names).names;
        for (int i = 0; i < names.size(); ++i)
            records.push_back({file.label, i, NameBytes(names[i])});
    }
    return records;
}

DescribedRecord NameFields(const EditorState&, const StoredRecord& record) {
    return {record.group, {Plain(QStringLiteral("Name"), NameText(record.stored))}};
}

// Every field either record has, each compared by its stored value. A record in one image only
// has its fields on one side.
void CompareDescribed(Differences& differences, const QString& table, int number,
                      const DescribedRecord* a, const DescribedRecord* b) {
    const DescribedRecord& named = a ? *a : *b;
    std::vector<QString> fieldNames;
    for (const DescribedRecord* record : {a, b}) {
        if (!record)
            continue;
        for (const TextField& field : record->fields) {
            if (std::find(fieldNames.begin(), fieldNames.end(), field.name) == fieldNames.end())
                fieldNames.push_back(field.name);
        }
    }
    for (const QString& name : fieldNames) {
        const TextField* inA = a ? a->field(name) : nullptr;
        const TextField* inB = b ? b->field(name) : nullptr;
        if (inA && inB && inA->raw == inB->raw)
            continue;
        differences.fields.push_back({table, number, named.name, name, inA ? inA->text : QString(),
                                      inB ? inB->text : QString()});
    }
}

void CompareTextTable(Differences& differences, FieldBytes& inField, const EditorState& a,
                      const EditorState& b, const TextTable& table) {
    const QString name = recordkit::ComparedTableName(table.fileName);
    const std::vector<StoredRecord> inA = table.read(a, inField);
    const std::vector<StoredRecord> inB = table.read(b, inField);
    std::map<std::pair<QString, int>, const StoredRecord*> unmatchedInB;
    for (const StoredRecord& record : inB)
        unmatchedInB[{record.group, record.number}] = &record;
    for (const StoredRecord& record : inA) {
        const auto other = unmatchedInB.find({record.group, record.number});
        const StoredRecord* match = other == unmatchedInB.end() ? nullptr : other->second;
        if (match)
            unmatchedInB.erase(other);
        if (match && match->stored == record.stored)
            continue;
        const DescribedRecord describedA = table.describe(a, record);
        if (!match) {
            CompareDescribed(differences, name, record.number, &describedA, nullptr);
            continue;
        }
        const DescribedRecord describedB = table.describe(b, *match);
        CompareDescribed(differences, name, record.number, &describedA, &describedB);
    }
    for (const StoredRecord& record : inB) {
        if (!unmatchedInB.count({record.group, record.number}))
            continue;
        const DescribedRecord describedB = table.describe(b, record);
        CompareDescribed(differences, name, record.number, nullptr, &describedB);
    }
}

// ---- What follows the stat blocks

// A pointer that lies in both images and whose value in B is A's moved by `shift`: it follows
// the blocks, so its three bytes are theirs.
void MarkFollowingPointer(FieldBytes& inField, const RomImage& a, const RomImage& b,
                          std::uint32_t at, std::int64_t shift) {
    if (PointerFits(a, at) && PointerFits(b, at) &&
        std::int64_t{ReadRomPointer(b, at)} - std::int64_t{ReadRomPointer(a, at)} == shift)
        inField.mark(at + 1, 3);
}

// The offsets from `first` through `last` where `to` holds what `from` holds `shift` bytes
// lower.
void MarkMovedBytes(FieldBytes& inField, const RomImage& from, const RomImage& to,
                    std::uint32_t first, std::uint32_t last, std::int64_t shift) {
    const std::int64_t end = std::min<std::int64_t>(last, static_cast<std::int64_t>(to.size()) - 1);
    for (std::int64_t at = first; at <= end; ++at) {
        const std::int64_t source = at - shift;
        if (source >= 0 && source < static_cast<std::int64_t>(from.size()) &&
            to[static_cast<std::size_t>(at)] == from[static_cast<std::size_t>(source)])
            inField.mark(at, 1);
    }
}

// A block or spell pair added or removed moves everything behind the stat-block area (its end
// byte, the start data, the class records, the 6-byte table) and rewrites the pointers to it and
// to the following characters' blocks. Where those bytes hold what the other image holds moved
// by the same distance, they follow the blocks and are no other bytes; a byte changed in them
// still is one.
void MarkWhatFollowsTheBlocks(FieldBytes& inField, const EditorState& a, const EditorState& b) {
    if (a.statBlockCount == 0 || b.statBlockCount == 0)
        return; // an image whose blocks were not found has nothing behind them to follow
    const std::uint32_t endA = FindStatAreaEnd(a);
    const std::uint32_t endB = FindStatAreaEnd(b);
    const std::int64_t shift = std::int64_t{endB} - std::int64_t{endA};
    for (std::uint32_t pointer :
         {rom::kStartDataPointer, rom::kClassTablePointer, rom::kTrailingTablePointer})
        MarkFollowingPointer(inField, a.image, b.image, pointer, shift);
    // Each slot points at its character's first block, wherever that moved.
    for (std::uint32_t k = 0; k < rom::kStatBlockSlotCount; ++k) {
        const std::uint32_t slot = rom::kStatBlockPointerTable + 4 * k;
        if (!PointerFits(a.image, slot) || !PointerFits(b.image, slot))
            continue;
        const auto& firstA = a.characterFirstBlocks;
        const auto character =
            std::find(firstA.begin(), firstA.end(), ReadRomPointer(a.image, slot)) - firstA.begin();
        if (static_cast<std::size_t>(character) < b.characterFirstBlocks.size())
            MarkFollowingPointer(
                inField, a.image, b.image, slot,
                std::int64_t{b.characterFirstBlocks[static_cast<std::size_t>(character)]} -
                    std::int64_t{firstA[static_cast<std::size_t>(character)]});
    }
    MarkMovedBytes(inField, a.image, b.image, endB, b.classTableOffset + kTablesEndBehindClasses,
                   shift);
    MarkMovedBytes(inField, b.image, a.image, endA, a.classTableOffset + kTablesEndBehindClasses,
                   -shift);
}

// A block only one image has: one row, whatever it holds, since its fields have nothing to be
// compared with.
void BlockAddedOrRemoved(Differences& differences, const EditorState& state, unsigned block,
                         const QString& change, bool inA) {
    differences.fields.push_back({recordkit::ComparedTableName(kStatBlocksFileName),
                                  static_cast<int>(block), statblock::StatBlockLabel(state, block),
                                  QStringLiteral("Block"), QString(), change, inA});
}

// Blocks are matched by character and block within it, so that a block added to or removed
// from one character is one row and the blocks behind it, which only moved, are none.
void CompareStatBlocks(Differences& differences, FieldBytes& inField, const EditorState& a,
                       const EditorState& b) {
    const QString name = recordkit::ComparedTableName(kStatBlocksFileName);
    std::map<unsigned, StoredRecord> inA;
    for (StoredRecord& record : StatBlocks(a, inField))
        inA.emplace(static_cast<unsigned>(record.number), std::move(record));
    std::map<unsigned, StoredRecord> inB;
    for (StoredRecord& record : StatBlocks(b, inField))
        inB.emplace(static_cast<unsigned>(record.number), std::move(record));
    for (const MatchedStatBlock& block : MatchStatBlocks(a, b)) {
        const auto recordA = block.a ? inA.find(*block.a) : inA.end();
        const auto recordB = block.b ? inB.find(*block.b) : inB.end();
        if (!block.b) {
            BlockAddedOrRemoved(differences, a, *block.a, QStringLiteral("block removed"), true);
            continue;
        }
        if (!block.a) {
            BlockAddedOrRemoved(differences, b, *block.b, QStringLiteral("block added"), false);
            continue;
        }
        // A block that does not lie inside one image shows its fields on one side only.
        const bool foundA = recordA != inA.end();
        const bool foundB = recordB != inB.end();
        if (!foundA && !foundB)
            continue;
        if (foundA && foundB && recordA->second.stored == recordB->second.stored)
            continue;
        const auto describedA =
            foundA ? std::optional(StatBlockFields(a, recordA->second)) : std::nullopt;
        const auto describedB =
            foundB ? std::optional(StatBlockFields(b, recordB->second)) : std::nullopt;
        CompareDescribed(differences, name, static_cast<int>(foundA ? *block.a : *block.b),
                         describedA ? &*describedA : nullptr, describedB ? &*describedB : nullptr);
    }
}

// A store's slots are matched by their place in the store, as slots are added and taken at a
// store's end: one only an image has is one row. The reserve's slots follow from the others'
// where every store's slots together count the same: its count then changes with theirs, and
// only the items of the slots both images have are compared.
void CompareShops(Differences& differences, FieldBytes& inField, const EditorState& a,
                  const EditorState& b) {
    const QString name = recordkit::ComparedTableName(kShopsFileName);
    MarkStores(a, inField);
    MarkStores(b, inField);
    const bool reserveFollows = ReserveFollowsOthers(a.stores, b.stores);
    for (const MatchedStore& store : MatchStoreSlots(a.stores, b.stores)) {
        const std::vector<std::uint8_t> codesA = StoreItemCodes(a.image, a.stores, store.store);
        const std::vector<std::uint8_t> codesB = StoreItemCodes(b.image, b.stores, store.store);
        const QString storeName =
            (store.store < a.lists.storeNames.size() ? a : b).lists.storeNames.value(store.store);
        const auto row = [&](int slot, const QString& inA, const QString& inB) {
            differences.fields.push_back(
                {name, store.store, storeName, QStringLiteral("Slot %1").arg(slot + 1), inA, inB});
        };
        const auto text = [](const EditorState& state, std::uint8_t code) {
            return WithRaw(StoreItemText(state.lists.itemCodes, code), Number(code));
        };
        const int common = std::min(
            {store.common, static_cast<int>(codesA.size()), static_cast<int>(codesB.size())});
        for (int slot = 0; slot < common; ++slot) {
            const auto k = static_cast<std::size_t>(slot);
            if (codesA[k] != codesB[k])
                row(slot, text(a, codesA[k]), text(b, codesB[k]));
        }
        if (store.store == kReserveStore && reserveFollows)
            continue;
        for (int slot = store.common; slot < store.common + store.onlyInA; ++slot)
            row(slot, QString(), QStringLiteral("slot removed"));
        for (int slot = store.common; slot < store.common + store.onlyInB; ++slot)
            row(slot, QString(), QStringLiteral("slot added"));
    }
}

} // namespace

QString ComparedTableName(const RecordTable& table) {
    return recordkit::ComparedTableName(fields::FileName(table));
}

Differences CompareImages(const EditorState& a, const EditorState& b) {
    Differences differences;
    FieldBytes inField(static_cast<qint64>(std::max(a.image.size(), b.image.size())));
    const auto fieldTable = [&](const RecordTable& table) {
        CompareFieldTable(differences, inField, a, b, table);
    };
    const auto textTable = [&](const TextTable& table) {
        CompareTextTable(differences, inField, a, b, table);
    };
    // The export's order.
    fieldTable(fields::Items());
    fieldTable(fields::Spells());
    fieldTable(fields::Classes());
    fieldTable(fields::Monsters());
    CompareStatBlocks(differences, inField, a, b);
    MarkWhatFollowsTheBlocks(inField, a, b);
    fieldTable(fields::StartData());
    textTable({kPromotionsFileName, Promotions, PromotionFields});
    CompareShops(differences, inField, a, b);
    fieldTable(fields::LevelCaps());
    fieldTable(fields::Specials());
    textTable({kNamesFileName, Names, NameFields});
    differences.otherBytes =
        recordkit::OtherByteRuns(ImageView(a.image), ImageView(b.image), inField);
    return differences;
}

FieldBytes FieldBytesOf(std::initializer_list<const EditorState*> states) {
    std::size_t longest = 0;
    for (const EditorState* state : states)
        longest = std::max(longest, state->image.size());
    FieldBytes inField(static_cast<qint64>(longest));
    for (const EditorState* state : states) {
        for (const RecordTable* table : fields::AllTables()) {
            const ComparedImage image(*state, *table);
            const int records = fields::RecordCount(*state, *table);
            for (int record = 0; record < records; ++record) {
                for (const Field& field : table->fields)
                    image.read(inField, field, record);
            }
        }
        for (const auto read : {StatBlocks, Promotions, Names})
            read(*state, inField);
        MarkStores(*state, inField);
        MarkWhatFollowsTheBlocks(inField, **states.begin(), *state);
    }
    inField.mark(static_cast<qint64>(romkit::kMegaDriveChecksumOffset), 2);
    return inField;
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
    *csv = tablefiles::ExportTableText({QString(), recordkit::DifferenceRows(CompareImages(a, b))});
    return true;
}

} // namespace halvard
