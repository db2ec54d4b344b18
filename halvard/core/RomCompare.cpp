#include "RomCompare.h"

#include "OpenSave.h"

#include <TableFiles.h>

#include <algorithm>
#include <optional>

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
    const QString shown = fields::ValueText(state, field, stored->value);
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(raw)
                           : QStringLiteral("%1 (%2)").arg(shown, raw);
}

QString RecordName(const EditorState& state, const RecordTable& table, const Field& field,
                   int record) {
    if (table.rows == fields::Rows::PerField)
        return field.name;
    if (record >= table.count(state))
        return {};
    return table.recordName(state, record);
}

void CompareField(RomDifferences& differences, const EditorState& a, const EditorState& b,
                  const RecordTable& table, const Field& field, int record, int row) {
    const auto storedA = StoredField(a, table, field, record);
    const auto storedB = StoredField(b, table, field, record);
    if (storedA == storedB)
        return;
    differences.fields.push_back({&table, row, RecordName(a, table, field, record), &field,
                                  ComparedText(a, field, storedA),
                                  ComparedText(b, field, storedB)});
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

QString ComparedTableName(const RecordTable& table) {
    QString name = table.fileName;
    name.chop(QStringLiteral(".csv").size());
    return name;
}

RomDifferences CompareImages(const EditorState& a, const EditorState& b) {
    RomDifferences differences;
    std::vector<bool> inField(std::max(a.image.size(), b.image.size()), false);
    for (const RecordTable* table : fields::AllTables()) {
        // A hack may have grown a table: its records past the other image's end still count.
        const int records = std::max(table->count(a), table->count(b));
        for (int record = 0; record < records; ++record) {
            for (std::size_t k = 0; k < table->fields.size(); ++k) {
                const Field& field = table->fields[k];
                MarkField(inField, a, *table, field, record);
                MarkField(inField, b, *table, field, record);
                const int row =
                    table->rows == fields::Rows::PerField ? static_cast<int>(k) : record;
                CompareField(differences, a, b, *table, field, record, row);
            }
        }
    }
    differences.otherBytes = OtherBytes(a.image, b.image, inField);
    return differences;
}

std::vector<QStringList> DifferenceRows(const RomDifferences& differences) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Value in A"), QStringLiteral("Value in B")}};
    for (const FieldDifference& d : differences.fields)
        rows.push_back({ComparedTableName(*d.table), QString::number(d.record), d.recordName,
                        d.field->name, d.a, d.b});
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
