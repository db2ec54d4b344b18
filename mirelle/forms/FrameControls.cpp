#include "FrameControls.h"

#include <Typing.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace mirelle {

namespace {

// Refuses typed characters the box may not take; set up by LimitTyping and AcceptOnlyDigits.
class TypingFilter : public QObject {
public:
    explicit TypingFilter(QLineEdit* box) : QObject(box), box(box) {
        box->installEventFilter(this);
    }
    // The box's filter, made on first use.
    static TypingFilter* Of(QLineEdit* box) {
        for (QObject* child : box->children()) {
            if (auto* filter = dynamic_cast<TypingFilter*>(child))
                return filter;
        }
        return new TypingFilter(box);
    }

    int maxLength = -1; // none
    bool digitsOnly = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box && event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (desktop::IsTyping(key) && !Accepts(key.text()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Accepts(const QString& typed) const {
        if (digitsOnly &&
            !std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); }))
            return false;
        // The typed text replaces the selection.
        const qsizetype kept = box->text().size() - box->selectedText().size();
        return maxLength < 0 || kept + typed.size() <= maxLength;
    }

    QLineEdit* box;
};

// Some styles open a drop-down's list no wider than the closed box, which cuts long entries
// (a status described in a sentence) short; this one opens it as wide as its widest entry.
class DropDown : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        view()->setMinimumWidth(EntriesWidth());
        QComboBox::showPopup();
    }

private:
    int EntriesWidth() const {
        const QAbstractItemView* list = view();
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, list->sizeHintForIndex(model()->index(row, 0)).width());
        return widest + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    }
};

} // namespace

QLineEdit* NewTextBox(const char* name, int typingLimit) {
    auto* box = Named(new QLineEdit, name);
    box->setEnabled(false);
    if (typingLimit >= 0)
        LimitTyping(box, typingLimit);
    return box;
}

QLineEdit* NewReadOnlyBox(const char* name) {
    auto* box = Named(new QLineEdit, name);
    box->setReadOnly(true);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    box->setPalette(grey);
    return box;
}

QComboBox* NewDropDown(const char* name, const QStringList& entries) {
    auto* list = Named(new DropDown, name);
    list->setEditable(false);
    list->setEnabled(false);
    // Some entries are long sentences; the closed list shows their start, the open one all.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    FillEntries(list, entries);
    return list;
}

QListWidget* NewListBox(const char* name, const QStringList& entries) {
    auto* list = Named(new QListWidget, name);
    // One line per entry: the view measures one entry instead of all of them again after every
    // entry added while the list fills.
    list->setUniformItemSizes(true);
    const QSignalBlocker quiet(list);
    list->addItems(entries);
    list->setCurrentRow(-1);
    return list;
}

void FitToEntries(QListWidget* list) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int height = 0;
    for (int row = 0; row < list->count(); ++row)
        height += list->sizeHintForRow(row);
    const int frame = 2 * list->frameWidth();
    // A few pixels beyond the widest entry, so that its last letter never touches the border.
    list->setFixedSize(list->sizeHintForColumn(0) + frame + 8, height + frame);
}

void LimitTyping(QLineEdit* box, int maxLength) {
    TypingFilter::Of(box)->maxLength = maxLength;
}

void AcceptOnlyDigits(QLineEdit* box) {
    TypingFilter::Of(box)->digitsOnly = true;
}

void FillEntries(QComboBox* list, const QStringList& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

void ShowEntry(QComboBox* list, int entry) {
    list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
}

void ShowEntry(QListWidget* list, int entry) {
    list->setCurrentRow(entry >= 0 && entry < list->count() ? entry : -1);
}

QString SelectedEntryName(const QListWidget* list) {
    const QListWidgetItem* entry = list->currentItem();
    if (!entry)
        return {};
    QString name = entry->text();
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

void SelectFirstEntry(QListWidget* list) {
    if (list->count() == 0)
        return;
    if (list->currentRow() == 0)
        emit list->currentRowChanged(0);
    else
        list->setCurrentRow(0);
}

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

void SetTabOrder(const QList<QWidget*>& widgets) {
    for (qsizetype n = 1; n < widgets.size(); ++n)
        QWidget::setTabOrder(widgets.at(n - 1), widgets.at(n));
}

} // namespace mirelle
