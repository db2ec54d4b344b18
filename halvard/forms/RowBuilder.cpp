#include "RowBuilder.h"

#include "NamedControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace halvard {

namespace {
// A column span that reaches the row's end.
constexpr int kRestOfRow = -1;
} // namespace

RowBuilder::RowBuilder(QWidget* area) : area_(area), layout_(new QGridLayout(area)) {}

QLabel* RowBuilder::row(const QString& labelName, const QString& caption,
                        std::initializer_list<QWidget*> controls) {
    const int row = nextRow_++;
    auto* label = Named<QLabel>(area_, labelName, caption);
    layout_->addWidget(label, row, 0);
    addControls(row, 1, controls);
    return label;
}

void RowBuilder::row(std::initializer_list<QWidget*> controls) {
    addControls(nextRow_++, 0, controls);
}

RowBuilder RowBuilder::frame(const QString& caption) {
    auto* frame = new QGroupBox(caption, area_);
    layout_->addWidget(frame, nextRow_++, 0, 1, kRestOfRow);
    return RowBuilder(frame);
}

void RowBuilder::addControls(int row, int column, std::initializer_list<QWidget*> controls) {
    int c = column;
    for (QWidget* control : controls) {
        const bool last = c == column + static_cast<int>(controls.size()) - 1;
        layout_->addWidget(control, row, c++, 1, last ? kRestOfRow : 1);
    }
}

void RowBuilder::addGrid(const QList<QWidget*>& controls, int columns) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < controls.size(); ++i)
        grid->addWidget(controls[i], i / columns, i % columns);
    layout_->addLayout(grid, nextRow_++, 0, 1, kRestOfRow);
}

} // namespace halvard
