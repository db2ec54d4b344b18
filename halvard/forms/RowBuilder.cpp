#include "RowBuilder.h"

#include "NamedControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace halvard {

namespace {
// A column span that reaches the row's end.
constexpr int kRestOfRow = -1;

void NameFirstControl(std::initializer_list<QWidget*> controls, const QString& caption) {
    if (caption.isEmpty())
        return;
    for (QWidget* control : controls) {
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(caption);
        return;
    }
}
} // namespace

RowBuilder::RowBuilder(QWidget* area) : RowBuilder(area, std::make_shared<TabChain>(), QString()) {
    // A window of rows has nothing to show in more room, and less would cut its rows off.
    columns_->setSizeConstraint(QLayout::SetFixedSize);
}

RowBuilder::RowBuilder(QWidget* area, std::shared_ptr<TabChain> chain, QString frameCaption)
    : area_(area), frameCaption_(std::move(frameCaption)), columns_(new QHBoxLayout(area)),
      chain_(std::move(chain)) {
    nextColumn();
}

QLabel* RowBuilder::row(const QString& labelName, const QString& caption,
                        std::initializer_list<QWidget*> controls) {
    const int row = nextRow_++;
    auto* label = Named<QLabel>(area_, labelName, caption);
    layout_->addWidget(label, row, 0);
    addControls(row, 1, controls);
    NameFirstControl(controls, caption);
    return label;
}

void RowBuilder::row(std::initializer_list<QWidget*> controls) {
    addControls(nextRow_++, 0, controls);
    NameFirstControl(controls, frameCaption_);
}

RowBuilder RowBuilder::frame(const QString& caption) {
    auto* frame = new QGroupBox(caption, area_);
    layout_->addWidget(frame, nextRow_++, 0, 1, kRestOfRow);
    return RowBuilder(frame, chain_, caption);
}

// A column shorter than its neighbour keeps its rows at the top, the room below them empty.
void RowBuilder::nextColumn() {
    column_ = new QVBoxLayout;
    layout_ = new QGridLayout;
    nextRow_ = 0;
    column_->addLayout(layout_);
    column_->addStretch();
    columns_->addLayout(column_);
}

// A control that grows (a text area, a chart) takes the room instead.
void RowBuilder::growWith(const QWidget* control) {
    if (!(control->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag))
        return;
    column_->setStretch(0, 1);
    column_->setStretch(1, 0);
}

void RowBuilder::addControls(int row, int column, std::initializer_list<QWidget*> controls) {
    int c = column;
    for (QWidget* control : controls) {
        const bool last = c == column + static_cast<int>(controls.size()) - 1;
        layout_->addWidget(control, row, c++, 1, last ? kRestOfRow : 1);
        growWith(control);
        followInTabOrder(control);
    }
}

void RowBuilder::addGrid(const QList<QWidget*>& controls, int columns) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < controls.size(); ++i) {
        grid->addWidget(controls[i], i / columns, i % columns);
        followInTabOrder(controls[i]);
    }
    layout_->addLayout(grid, nextRow_++, 0, 1, kRestOfRow);
}

// Controls that never take the focus (labels) stay out of the chain: Qt would not link them.
void RowBuilder::followInTabOrder(QWidget* control) {
    if (control->focusPolicy() == Qt::NoFocus)
        return;
    if (chain_->last)
        QWidget::setTabOrder(chain_->last, control);
    chain_->last = control;
}

} // namespace halvard
