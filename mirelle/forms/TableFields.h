#pragma once

// Controls bound to the fields of a record table: a text box shows a number, a drop-down the
// entry its code stands for. A frame lists its controls once, as rows of caption, control and
// field; building, showing, converting, enabling and the tooltips all follow that list.

#include "FieldConversion.h"
#include "core/FieldTables.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace mirelle {

struct BoundField {
    QWidget* control; // a QLineEdit, or a QComboBox for a code
    const Field* field;
    int index;       // the field's place in the table's values
    QString caption; // as the screen and the messages name the field
};

// The control for `field` of `table`: a drop-down holding the field's list for a code (entry n
// standing for the code n), a read-only box for a field that is shown only, else a text box that
// takes `typingLimit` typed characters. Its accessible name is `caption`; its tooltip describes
// the field (see DescribeRecord).
BoundField BindNewControl(const RecordTable& table, const char* fieldName, const char* name,
                          const QString& caption, int typingLimit);

// The control bound to `fieldName`; a name bound to none is a programming error.
QWidget* BoundControl(const QList<BoundField>& bound, const char* fieldName);

// The controls' tooltips name the bytes of record `record`.
void DescribeRecord(const QList<BoundField>& bound, int record);

void ShowFields(const QList<BoundField>& bound, const RecordValues& values);
// Converts the texts and choices of the written fields into `values`, which hold the stored
// values before: a list showing no entry keeps its code.
void ConvertFields(FieldConversion& convert, const QList<BoundField>& bound, RecordValues& values);

} // namespace mirelle
