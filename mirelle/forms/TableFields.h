#pragma once

// Controls bound to the fields of a record table: a text box shows a number or a text, a
// drop-down or a list box the entry its code stands for. A frame lists its controls once, as
// rows of caption, control and field; building, showing, converting, writing, enabling and the
// tooltips all follow that list.

#include "FieldConversion.h"
#include "core/FieldTables.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace mirelle {

class RomFile;

struct BoundField {
    QWidget* control; // a QLineEdit, a QComboBox or QListWidget for a code, or the frame's own
    const Field* field;
    int index;       // the field's place in the table's values
    QString caption; // as the screen and the messages name the field
    // For a control of the frame's own making: how it shows the stored value, and the value it
    // gives back to write (`stored` is the value it showed). Empty for the controls above.
    std::function<void(qint64 value)> show;
    std::function<qint64(FieldConversion& convert, qint64 stored)> convert;
};

// Binds `control` to `fieldName` of `table`: its accessible name becomes `caption` and its
// tooltip describes the field (see ShowFields).
BoundField BindControl(QWidget* control, const RecordTable& table, const char* fieldName,
                       const QString& caption);

// The control for `field` of `table`: a drop-down holding the field's list for a code (entry n
// standing for the code n), a read-only box for a field that is shown only, else a text box that
// takes `typingLimit` typed characters; bound as BindControl binds.
BoundField BindNewControl(const RecordTable& table, const char* fieldName, const char* name,
                          const QString& caption, int typingLimit);

// The control bound to `fieldName`; a name bound to none is a programming error.
QWidget* BoundControl(const QList<BoundField>& bound, const char* fieldName);

void EnableFields(const QList<BoundField>& bound, bool enabled);

// Shows record `record`, whose fields hold `values` (a text is read from the file), and names
// its bytes in the controls' tooltips.
void ShowFields(RomFile& rom, const QList<BoundField>& bound, int record,
                const RecordValues& values);

// Converts every control that writes its field, then writes record `record`: the values of its
// table's written fields (`shown` for a field without a control, and for a list showing no
// entry) and its texts, spaces behind a shorter one. When a control does not convert nothing is
// written and the result is the message naming it; else it is empty.
QString SaveFields(RomFile& rom, const RecordTable& table, const QList<BoundField>& bound,
                   int record, const RecordValues& shown);

} // namespace mirelle
