#include "RecordFrame.h"

#include "FrameControls.h"
#include "Seams.h"
#include "core/RomFile.h"
#include "core/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

namespace mirelle {

namespace {

// The selection of a list of records: one entry at most, the current one. Before the current
// entry moves to another, it asks `mayLeave`; refused, neither the current entry nor the
// selection changes. A mouse press selects the entry under it once it has moved the current
// entry there, so a selection of an entry that is not the current one is refused too.
class RecordSelection : public QItemSelectionModel {
public:
    RecordSelection(QAbstractItemModel* model, QObject* parent, std::function<bool()> mayLeave)
        : QItemSelectionModel(model, parent), mayLeave(std::move(mayLeave)) {}

    using QItemSelectionModel::select; // the one-entry form selects through the one below

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        if (index.row() != currentIndex().row() && !mayLeave())
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection& selection, SelectionFlags command) override {
        if (command & (Select | Toggle)) {
            for (const QModelIndex& index : selection.indexes()) {
                if (index.row() != currentIndex().row())
                    return;
            }
        }
        QItemSelectionModel::select(selection, command);
    }

private:
    std::function<bool()> mayLeave;
};

} // namespace

RecordFrame::RecordFrame(RomFile& rom, const char* name, QWidget* parent)
    : QGroupBox(parent), rom(rom) {
    setObjectName(QLatin1String(name));
}

void RecordFrame::Load(LoadingDisplay&) {}

bool RecordFrame::CheckBeforeApply(const RecordFrame*) {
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
    emit EditsChanged();
}

bool RecordFrame::ShowsRecordOfOpenRom() const {
    return rom.IsOpen() && shownFromOpen == rom.OpenSerial();
}

void RecordFrame::SetEditsQuestion(std::function<bool()> question) {
    editsQuestion = std::move(question);
}

void RecordFrame::AskBeforeLeaving(QListWidget* records) {
    QItemSelectionModel* previous = records->selectionModel();
    records->setSelectionModel(
        new RecordSelection(records->model(), records, [this] { return MayLeaveShownRecord(); }));
    delete previous;
}

bool RecordFrame::MayLeaveShownRecord() {
    return !HasUnappliedEdits() || !editsQuestion || editsQuestion();
}

void RecordFrame::SetReadingOrder(const QList<QWidget*>& controls) {
    readingOrder = controls;
    SetTabOrder(readingOrder);
    WatchFields();
}

// Every change of a field EditableFieldValues reads may add or take away an edit.
void RecordFrame::WatchFields() {
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &RecordFrame::EditsChanged);
    for (const QComboBox* list : findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, &RecordFrame::EditsChanged);
    for (const QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::stateChanged, this, &RecordFrame::EditsChanged);
    for (const QListWidget* list : findChildren<QListWidget*>()) {
        connect(list, &QListWidget::itemChanged, this, &RecordFrame::EditsChanged);
        connect(list, &QListWidget::currentRowChanged, this, &RecordFrame::EditsChanged);
    }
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
