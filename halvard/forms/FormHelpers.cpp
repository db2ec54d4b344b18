#include "FormHelpers.h"

#include "Messages.h"
#include "core/InputHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>

#include <functional>

namespace halvard {

namespace {

// Adds entries with the list's signals blocked, and leaves nothing selected.
void FillQuietly(QComboBox* list, const std::function<void()>& addEntries) {
    const QSignalBlocker blocker(list);
    addEntries();
    list->setCurrentIndex(-1);
}

} // namespace

void AddCodeEntry(QComboBox* list, const QString& name, int code) {
    list->addItem(name, code);
}

int CodeAt(const QComboBox* list, int index) {
    return list->itemData(index).toInt();
}

void FillCodeList(QComboBox* list, const CodeList& codes) {
    FillQuietly(list, [&] {
        for (const CodeEntry& entry : codes)
            AddCodeEntry(list, entry.name, entry.code);
    });
}

void FillCodeList(QComboBox* list, const QStringList& names, const std::vector<int>& positions) {
    FillQuietly(list, [&] {
        if (positions.empty()) {
            for (int i = 0; i < names.size(); ++i)
                AddCodeEntry(list, names[i], i);
        }
        for (int i : positions)
            AddCodeEntry(list, names[i], i);
    });
}

void SelectByCode(QComboBox* list, int code) {
    if (list->count() == 0) {
        list->setCurrentIndex(-1);
        return;
    }
    // Entry 0 is tried like every other entry: its handler runs even when it is already the
    // selection, which Qt would not report by itself.
    if (list->currentIndex() == 0)
        emit list->currentIndexChanged(0);
    else
        list->setCurrentIndex(0);
    while (list->currentIndex() < list->count() - 1 && CodeAt(list, list->currentIndex()) != code)
        list->setCurrentIndex(list->currentIndex() + 1);
    if (CodeAt(list, list->currentIndex()) != code)
        list->setCurrentIndex(-1);
}

std::optional<double> CheckNumericField(QLineEdit* field, bool wordWidth, bool silent,
                                        int reserve) {
    const auto value = AcceptableFieldValue(field->text(), wordWidth, reserve);
    if (!value && !silent) {
        ShowMessage(QStringLiteral("Invalid Input"));
        field->setFocus();
    }
    return value;
}

void EnableTextFields(QWidget* window, bool enabled) {
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->objectName().startsWith(QLatin1String("txt")))
            control->setEnabled(enabled);
    }
}

void ShowEditorWindow(QWidget* from, QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(w)) {
            area->addSubWindow(window)->show();
            return;
        }
    }
    window->show();
}

void BringForward(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (sub && sub->mdiArea()) {
        sub->show();
        sub->mdiArea()->setActiveSubWindow(sub);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace halvard
