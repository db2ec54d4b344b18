/*
 * Supplies what the image's tables share: deciding what an edited cell may do, and carrying it
 * out. A text is first turned into a plan, which holds either a refusal or the bytes to write, and
 * nothing reaches the image until StoreWrites is given the plan's writes. A plan with neither
 * means the cell is unchanged.
 */
#include "ImageTable.h"

#include <TableFileReader.h>

namespace halvard {

void StoreWrites(RomImage& image, const std::vector<recordkit::Write>& writes) {
    for (const recordkit::Write& write : writes)
        WriteImage(image, static_cast<std::size_t>(write.offset),
                   std::span(reinterpret_cast<const std::uint8_t*>(write.bytes.data()),
                             static_cast<std::size_t>(write.bytes.size())));
}

// The unchanged text is accepted before the column is looked at, so a row exported and read back
// as it was passes. Any column from 2 on gets the "(raw)" wording, so this is meant for the
// columns readBack turns down.
recordkit::CellPlan ImageTable::shownOnly(int row, int column, const QString& text) const {
    using tablefiles::Quoted;
    const QString holds = cell(row, column);
    if (text == holds)
        return {};
    if (column == 0)
        return Refused(
            QStringLiteral("%1 is the number of the row; it cannot be changed").arg(Quoted(text)));
    if (column == 1)
        return Refused(
            QStringLiteral("names cannot be changed here (the record has %1)").arg(Quoted(holds)));
    return Refused(QStringLiteral("%1: a \"(raw)\" column only shows the stored number; change "
                                  "the value beside it")
                       .arg(Quoted(text)));
}

bool ImageTable::readBack(int column, const QString& name) const {
    return column >= 2 && !recordkit::IsRawColumn(name);
}

std::optional<int> ImageTable::rowOfRecord(int number) const {
    if (number < 0 || number >= rowCount())
        return std::nullopt;
    return number;
}

recordkit::CellPlan Refused(const QString& reason) {
    return {reason, {}};
}

recordkit::CellPlan ShownOnly(const QString& holds, const QString& text, const QString& reason) {
    return text == holds ? recordkit::CellPlan{} : Refused(reason);
}

recordkit::Write ByteWrite(std::uint32_t offset, std::uint8_t value) {
    return {offset, QByteArray(1, static_cast<char>(value))};
}

// The range is checked before the pointer is formed; bytes outside the image give a place without
// offset or bytes. The bytes are copied, so the place keeps the old ones after a later write.
recordkit::CellPlace BytesPlace(const EditorState& state, const QString& column,
                                std::uint32_t offset, std::uint32_t length) {
    if (!BytesFit(state.image, offset, length))
        return {column, std::nullopt, {}};
    return {column, offset,
            QByteArray(reinterpret_cast<const char*>(state.image.data() + offset),
                       static_cast<qsizetype>(length))};
}

// The order of the tests matters. The text of the stored byte passes first, even when several
// entries bear that name and ValueFromText would refuse it. The other shown texts count only after
// a refusal, so a name that now belongs to another entry selects that entry. The result is cut to
// eight bits, so the field must not accept more than 255.
ByteText ReadByte(const EditorState& state, const fields::Field& field, const QString& text,
                  std::uint8_t stored, const QStringList& shown) {
    if (!shown.isEmpty() && text == shown.front())
        return {};
    const fields::CellValue value = fields::ValueFromText(state, field, text);
    if (!value.refusal.isEmpty())
        return {std::nullopt, shown.contains(text) ? QString() : value.refusal};
    if (value.value == stored)
        return {};
    return {static_cast<std::uint8_t>(value.value), {}};
}

// With the value 7 and two offsets, the plan holds two one-byte writes of 7; without a value it
// holds at most the refusal.
recordkit::CellPlan BytePlan(const ByteText& byte, std::initializer_list<std::uint32_t> offsets) {
    recordkit::CellPlan plan{byte.refusal, {}};
    if (byte.value) {
        for (std::uint32_t offset : offsets)
            plan.writes.push_back(ByteWrite(offset, *byte.value));
    }
    return plan;
}

recordkit::CellChoices ListChoices(const QStringList& names) {
    return {recordkit::CellEditor::List, names};
}

recordkit::CellChoices CodeChoices(const CodeList& codes) {
    QStringList names;
    for (const CodeEntry& entry : codes)
        names.append(entry.name);
    return {recordkit::CellEditor::List, names};
}

} // namespace halvard
