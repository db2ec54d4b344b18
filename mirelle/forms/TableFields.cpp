#include "TableFields.h"

#include "FrameControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace mirelle {

namespace {

int IndexOf(const RecordTable& table, const Field& field) {
    return static_cast<int>(&field - table.fields.data());
}

// Numbers stand in text boxes and codes in drop-downs; a number that a box writes back is a
// byte or a word, as FieldConversion reads them.
bool CanBind(const Field& field) {
    if (field.encoding == FieldEncoding::Code)
        return true;
    return field.encoding == FieldEncoding::Number &&
           (!field.written || field.width == FieldWidth::Byte || field.width == FieldWidth::Word);
}

qint64 ConvertNumber(FieldConversion& convert, const Field& field, const QString& text,
                     const QString& caption) {
    if (field.width == FieldWidth::Byte)
        return convert.Byte(text, caption);
    if (field.minimum < 0)
        return static_cast<qint16>(convert.SignedWord(text, caption));
    return convert.UnsignedWord(text, caption);
}

} // namespace

BoundField BindNewControl(const RecordTable& table, const char* fieldName, const char* name,
                          const QString& caption, int typingLimit) {
    const Field& field = FieldNamed(table, fieldName);
    if (!CanBind(field))
        qFatal("no box of the frames can show the field \"%s\"", fieldName);
    QWidget* control = nullptr;
    if (field.encoding == FieldEncoding::Code)
        control = NewDropDown(name, ListEntries(field.list));
    else if (!field.written)
        control = NewReadOnlyBox(name);
    else
        control = NewTextBox(name, typingLimit);
    control->setAccessibleName(caption);
    control->setToolTip(FieldToolTip(field, std::nullopt));
    return {control, &field, IndexOf(table, field), caption};
}

QWidget* BoundControl(const QList<BoundField>& bound, const char* fieldName) {
    for (const BoundField& b : bound)
        if (qstrcmp(b.field->name, fieldName) == 0)
            return b.control;
    qFatal("no control shows the field \"%s\"", fieldName);
}

void DescribeRecord(const QList<BoundField>& bound, int record) {
    for (const BoundField& b : bound)
        b.control->setToolTip(FieldToolTip(*b.field, record));
}

void ShowFields(const QList<BoundField>& bound, const RecordValues& values) {
    for (const BoundField& b : bound) {
        const qint64 value = values.at(b.index);
        if (auto* list = qobject_cast<QComboBox*>(b.control))
            ShowEntry(list, static_cast<int>(value));
        else if (auto* box = qobject_cast<QLineEdit*>(b.control))
            box->setText(QString::number(value));
    }
}

void ConvertFields(FieldConversion& convert, const QList<BoundField>& bound, RecordValues& values) {
    for (const BoundField& b : bound) {
        if (!b.field->written)
            continue;
        qint64& value = values.at(b.index);
        if (auto* list = qobject_cast<QComboBox*>(b.control))
            value = convert.Choice(list->currentIndex(), static_cast<quint8>(value), b.caption);
        else if (auto* box = qobject_cast<QLineEdit*>(b.control))
            value = ConvertNumber(convert, *b.field, box->text(), b.caption);
    }
}

} // namespace mirelle
