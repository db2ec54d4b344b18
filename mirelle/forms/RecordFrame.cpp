#include "RecordFrame.h"

#include "FrameControls.h"
#include "Seams.h"
#include "core/RomFile.h"
#include "core/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace mirelle {

RecordFrame::RecordFrame(RomFile& rom, const char* name, QWidget* parent)
    : QGroupBox(parent), rom(rom) {
    setObjectName(QLatin1String(name));
}

void RecordFrame::Load(LoadingDisplay&) {}

bool RecordFrame::CheckBeforeApply() {
    return true;
}

void RecordFrame::SaveWhileHidden() {}

void RecordFrame::SetItemNames(const QStringList&) {}

void RecordFrame::ShowRecord(int) {
    ShowFirstRecord();
}

int RecordFrame::ShownRecord() const {
    return -1;
}

void RecordFrame::MarkRecordShown() {
    shownFromOpen = rom.OpenSerial();
    shownValues = EditableFieldValues();
}

bool RecordFrame::ShowsRecordOfOpenRom() const {
    return rom.IsOpen() && shownFromOpen == rom.OpenSerial();
}

void RecordFrame::SetReadingOrder(const QList<QWidget*>& controls) {
    readingOrder = controls;
    SetTabOrder(readingOrder);
}

bool RecordFrame::HasUnappliedEdits() const {
    return ShowsRecordOfOpenRom() && EditableFieldValues() != shownValues;
}

// Every field the user can change, in a fixed order: the texts of the text boxes that are not
// read-only, the entries chosen in drop-downs and lists, the states of check boxes, and the
// ticks of lists whose entries are check boxes (there a click that only moves the selection
// changes nothing).
QStringList RecordFrame::EditableFieldValues() const {
    QStringList values;
    for (const QLineEdit* box : findChildren<QLineEdit*>()) {
        if (!box->isReadOnly())
            values << box->text();
    }
    for (const QComboBox* list : findChildren<QComboBox*>())
        values << QString::number(list->currentIndex());
    for (const QCheckBox* box : findChildren<QCheckBox*>())
        values << QString::number(box->checkState());
    for (const QListWidget* list : findChildren<QListWidget*>()) {
        QString ticks;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* entry = list->item(row);
            if (entry->data(Qt::CheckStateRole).isValid())
                ticks += entry->checkState() == Qt::Checked ? u'1' : u'0';
        }
        values << (ticks.isEmpty() ? QString::number(list->currentRow()) : ticks);
    }
    return values;
}

void RecordFrame::Warn(const QString& message) {
    ShowMessage(window(), QMessageBox::Warning, kApplicationTitle, message);
}

} // namespace mirelle
