#include "FormHelpers.h"

#include "Messages.h"
#include "core/InputHelpers.h"

#include <WindowKeys.h>

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>

namespace halvard {

namespace {

// A child window that keeps its size has these buttons: no maximise button.
constexpr Qt::WindowFlags kFixedFrame = Qt::SubWindow | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

// The room an entry showing `text` on one line takes in `view`, as the view's style draws it.
QSize EntrySize(const QAbstractItemView* view, const QString& text) {
    QStyleOptionViewItem entry;
    entry.initFrom(view);
    entry.features = QStyleOptionViewItem::HasDisplay;
    entry.text = text;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &entry, QSize(), view);
}

// The widest of `texts` as an entry of `view`, in pixels.
int WidestEntryWidth(const QAbstractItemView* view, const QStringList& texts) {
    const QFontMetrics metrics(view->font());
    QString widest;
    int widestAdvance = 0;
    for (const QString& text : texts) {
        if (const int advance = metrics.horizontalAdvance(text); advance > widestAdvance) {
            widest = text;
            widestAdvance = advance;
        }
    }
    return EntrySize(view, widest).width();
}

// The popup's list is as wide as the widest entry beside its scroll bar.
void FitPopupToEntries(QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->view()->setMinimumWidth(WidestEntryWidth(list->view(), texts) + scrollBar +
                                  2 * list->view()->frameWidth());
}

// Adds entries with the list's signals blocked, and leaves nothing selected.
void FillQuietly(QComboBox* list, const std::function<void()>& addEntries) {
    const QSignalBlocker blocker(list);
    addEntries();
    list->setCurrentIndex(-1);
    FitPopupToEntries(list);
}

} // namespace

void ShowRows(QAbstractItemView* list, int rows) {
    const int rowHeight =
        std::max(list->fontMetrics().lineSpacing(), EntrySize(list, QStringLiteral("Xg")).height());
    list->setFixedHeight(rows * rowHeight + 2 * list->frameWidth());
    list->setSizePolicy(list->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void ShowWidestEntry(QAbstractItemView* list, const QStringList& texts) {
    list->setMinimumWidth(WidestEntryWidth(list, texts) + 2 * list->frameWidth());
}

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

// The style is asked for the title's room in a wide title bar: the rest is the buttons'.
int TitleBarWidth(const QWidget* window) {
    constexpr int kWideBar = 1000;
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.titleBarFlags = kFixedFrame;
    bar.rect = QRect(0, 0, kWideBar,
                     window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const QRect title = window->style()->subControlRect(QStyle::CC_TitleBar, &bar,
                                                        QStyle::SC_TitleBarLabel, window);
    return kWideBar - title.width() + bar.fontMetrics.horizontalAdvance(bar.text);
}

bool KeepsFixedSize(const QWidget* window) {
    return window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize;
}

// A window of fixed size is as wide as its controls, which in a wide font may be less than
// its title needs: the last column then gets the room that is missing.
static void MakeRoomForTitle(QWidget* window) {
    auto* columns = qobject_cast<QBoxLayout*>(window->layout());
    if (!columns)
        return;
    const int missing = TitleBarWidth(window) - window->sizeHint().width();
    if (missing > 0)
        columns->addSpacing(missing);
}

// A window of fixed size has nothing to show in more room: its frame keeps its size and offers
// no maximise button.
// Escape closes the window as Ctrl+W does.
void ShowEditorWindow(QWidget* from, QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(w)) {
            if (!KeepsFixedSize(window)) {
                QMdiSubWindow* frame = area->addSubWindow(window);
                desktop::CloseOnEscape(frame);
                frame->show();
                return;
            }
            MakeRoomForTitle(window);
            QMdiSubWindow* frame = area->addSubWindow(window, kFixedFrame);
            frame->layout()->setSizeConstraint(QLayout::SetFixedSize);
            desktop::CloseOnEscape(frame);
            frame->show();
            return;
        }
    }
    desktop::CloseOnEscape(window);
    window->show();
}

// Inside the frame, window() is the main window: the child window is the window's parent.
void CloseEditorWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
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
