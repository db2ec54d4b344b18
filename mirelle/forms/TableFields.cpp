/*
 * Carries record values into controls and back again. Binding looks a field up by name once and
 * keeps a pointer to it with its index; showing and saving then use that index to find the value
 * in the record's values. A binding's own show and convert functions come before the handling by
 * control type. Saving converts all written fields first and touches the ROM only if none failed.
 * Since bindings point into the table's fields, the table must outlive them and its fields must
 * not move.
 */
#include "TableFields.h"

#include "FrameControls.h"
#include "core/RomFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <map>
#include <stdexcept>
#include <string>

namespace mirelle {

namespace {

// Works by pointer distance, so `field` must be the element inside table.fields and not a copy;
// the third element gives 2.
int IndexOf(const RecordTable& table, const Field& field) {
    return static_cast<int>(&field - table.fields.data());
}

// Numbers and texts stand in text boxes and codes in lists; a number that a box writes back is
// a byte or a word, as FieldConversion reads them.
bool CanBindNewControl(const Field& field) {
    const QString& conversion = field.conversion;
    if (conversion == QLatin1String("code") || conversion == QLatin1String("text") ||
        conversion == QLatin1String("version"))
        return true;
    // ConvertNumber treats every width other than 1 as a word, so a wider number is accepted only
    // when it is never written back.
    if (conversion == QLatin1String("number"))
        return !field.written || field.place.width <= 2;
    return !field.written;
}

qint64 ConvertNumber(FieldConversion& convert, const Field& field, const QString& text,
                     const QString& caption) {
    if (field.place.width == 1)
        return convert.Byte(text, caption);
    // The cast fixes the sign before widening: the bit pattern 0xFFFE becomes -2 in the result,
    // not 65534.
    if (field.place.isSigned)
        return static_cast<qint16>(convert.SignedWord(text, caption));
    return convert.UnsignedWord(text, caption);
}

void Show(RomFile& rom, const BoundField& b, int record, qint64 value) {
    // The frame's own function is tried first because its control may also be one of the classes
    // below. Texts are read from the ROM, as `value` can carry only a number.
    if (b.show)
        b.show(value);
    else if (auto* list = qobject_cast<QComboBox*>(b.control))
        ShowEntry(list, static_cast<int>(value));
    else if (auto* listBox = qobject_cast<QListWidget*>(b.control))
        ShowEntry(listBox, static_cast<int>(value));
    else if (auto* box = qobject_cast<QLineEdit*>(b.control))
        box->setText(b.field->place.isText
                         ? rom.ReadFixedText(FieldOffset(*b.field, record), b.field->place.width)
                         : QString::number(value));
}

qint64 Convert(FieldConversion& convert, const BoundField& b, qint64 stored) {
    if (b.convert)
        return b.convert(convert, stored);
    // Without a chosen entry the index is -1; the stored code goes along so that Choice can fall
    // back on it.
    if (auto* list = qobject_cast<QComboBox*>(b.control))
        return convert.Choice(list->currentIndex(), static_cast<quint8>(stored), b.caption);
    if (auto* listBox = qobject_cast<QListWidget*>(b.control))
        return convert.Choice(listBox->currentRow(), static_cast<quint8>(stored), b.caption);
    // The cast is not checked, so a written field on any other class of control must bring its own
    // convert function.
    return ConvertNumber(convert, *b.field, qobject_cast<QLineEdit*>(b.control)->text(), b.caption);
}

} // namespace

BoundField BindControl(QWidget* control, const RecordTable& table, const char* fieldName,
                       const QString& caption) {
    const Field& field = FieldNamed(table, QLatin1String(fieldName));
    control->setAccessibleName(caption);
    // No record is known yet, so the tooltip is built without one; ShowFields replaces it for each
    // record shown.
    control->setToolTip(FieldToolTip(field, std::nullopt));
    return {control, &field, IndexOf(table, field), caption, {}, {}};
}

BoundField BindNewControl(const RecordTable& table, const char* fieldName, const char* name,
                          const QString& caption, int typingLimit) {
    const Field& field = FieldNamed(table, QLatin1String(fieldName));
    // Checked before a control is created, so a refused field leaves no widget behind.
    if (!CanBindNewControl(field))
        throw std::logic_error(std::string("no box of the frames can show the field ") + fieldName);
    QWidget* control = nullptr;
    // Codes are tested before `written`, so a code that is only shown still gets a drop-down.
    if (field.conversion == QLatin1String("code"))
        control = NewDropDown(name, ListEntries(field.list));
    else if (!field.written)
        control = NewReadOnlyBox(name);
    else
        control = NewTextBox(name, typingLimit);
    return BindControl(control, table, fieldName, caption);
}

QWidget* BoundControl(const QList<BoundField>& bound, const char* fieldName) {
    for (const BoundField& b : bound)
        if (b.field->name == QLatin1String(fieldName))
            return b.control;
    throw std::logic_error(std::string("no control shows the field ") + fieldName);
}

void EnableFields(const QList<BoundField>& bound, bool enabled) {
    for (const BoundField& b : bound)
        b.control->setEnabled(enabled);
}

// Filling the controls sets off their change signals, so a frame should call MarkRecordShown
// afterwards, when the fields hold the whole new record.
void ShowFields(RomFile& rom, const QList<BoundField>& bound, int record,
                const RecordValues& values) {
    for (const BoundField& b : bound) {
        Show(rom, b, record, values.at(b.index));
        b.control->setToolTip(FieldToolTip(*b.field, record));
    }
}

QString SaveFields(RomFile& rom, const RecordTable& table, const QList<BoundField>& bound,
                   int record, const RecordValues& shown) {
    FieldConversion convert;
    // Starting from the shown values lets fields without a control, or not written, keep what they
    // had.
    RecordValues values = shown;
    std::map<const Field*, QByteArray> texts;
    for (const BoundField& b : bound) {
        if (!b.field->written)
            continue;
        if (b.field->place.isText)
            texts[b.field] = convert
                                 .FixedText(qobject_cast<QLineEdit*>(b.control)->text(),
                                            b.field->place.width, b.caption)
                                 .leftJustified(b.field->place.width, ' ');
        else
            values.at(b.index) = Convert(convert, b, values.at(b.index));
    }
    // Must come before the first write, so that a failed conversion cannot leave a record half
    // saved.
    if (convert.Failed())
        return convert.Message();
    WriteRecord(rom, table, record, values);
    for (const auto& [field, text] : texts)
        rom.WriteBytes(FieldOffset(*field, record), text);
    return {};
}

} // namespace mirelle
