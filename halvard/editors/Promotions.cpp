#include "Promotions.h"

#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/RowBuilder.h"

#include <QLabel>

namespace halvard {

namespace {
constexpr int kClassCount = 32;
// The game's own table has 17 pairs, all in view.
constexpr int kPairRowsShown = 17;
} // namespace

Promotions::Promotions(EditorState& editorState, QWidget* parent)
    : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Promotions"));
    setWindowTitle(QStringLiteral("Promotions"));
    layOutControls();

    // Load
    {
        const Filling filling(*this);
        readTable();
        FillCodeList(cboClass, state.lists.classNames.mid(0, kClassCount));
        FillCodeList(cboPromotion, state.lists.classNames.mid(0, kClassCount));
        FillCodeList(cboSpecial, state.lists.itemNames);
    }

    // A pair is shown when the user selects it: a list that takes the focus marks its first
    // entry as current without selecting it, and that shows nothing.
    connect(List, &QListWidget::itemSelectionChanged, this, [this] { showPair(selectedPair()); });
    for (QComboBox* list : {cboClass, cboPromotion})
        whenPicked(list, [this](int) { storePair(); });
    whenPicked(cboSpecial, [this](int index) { storeSpecialItem(index); });
    connect(cmdReallocate, &QPushButton::clicked, this, &Promotions::reallocate);
}

void Promotions::layOutControls() {
    RowBuilder rows(this);
    rows.row({List});
    ShowRows(List, kPairRowsShown);
    rows.row({cboClass, Named<QLabel>(this, "lblTo", QStringLiteral("To")), cboPromotion});
    cboClass->setEnabled(false);
    cboPromotion->setEnabled(false);
    RowBuilder special = rows.frame(QStringLiteral("Special Promotion Item"));
    special.row({cboSpecial});
    specialFrame = qobject_cast<QGroupBox*>(cboSpecial->parentWidget());
    specialFrame->hide();
    rows.frame(QStringLiteral("Number of Basic Promotions")).row({ClassNumber, cmdReallocate});
}

// Reads the table and lists its pairs, basic ones first; N goes into ClassNumber.
void Promotions::readTable() {
    List->clear();
    const promotion::PromotionTable table =
        promotion::ReadTable(state.image).value_or(promotion::PromotionTable{});
    ClassNumber->setText(QString::number(table.basicCount));
    for (const promotion::Pair& pair : table.pairs)
        List->addItem(promotion::PairText(state.lists.classNames, pair.from, pair.to));
}

// The table is read again and the pair chosen before shown again, when it is still there.
void Promotions::showAgain() {
    const int row = selectedPair();
    {
        const Filling filling(*this);
        readTable();
    }
    if (row >= 0 && row < List->count())
        List->setCurrentRow(row);
}

int Promotions::selectedPair() const {
    const QList<QListWidgetItem*> selected = List->selectedItems();
    return selected.isEmpty() ? -1 : List->row(selected.front());
}

// The pair's bytes and places are read afresh each time: another Promotions window may have
// reallocated the table since this one listed it, which moves every pair but keeps their order.
std::optional<promotion::PromotionTable> Promotions::tableWithPair(int pair) const {
    auto table = promotion::ReadTable(state.image);
    if (!table || pair < 0 || pair >= static_cast<int>(table->pairs.size()))
        return std::nullopt;
    return table;
}

void Promotions::showPair(int pair) {
    const auto table = tableWithPair(pair);
    if (!table)
        return;
    const Filling filling(*this);
    cboClass->setEnabled(true);
    cboPromotion->setEnabled(true);
    const promotion::Pair& shown = table->pairs[static_cast<std::size_t>(pair)];
    SelectByCode(cboClass, shown.from);
    SelectByCode(cboPromotion, shown.to);
    const auto item = promotion::ReadSpecialItem(state.image, *table, pair);
    if (item)
        SelectByCode(cboSpecial, *item);
    specialFrame->setVisible(item.has_value());
}

// The pair takes the two classes chosen; a list without a selection keeps its byte.
void Promotions::storePair() {
    const int i = selectedPair();
    const auto table = tableWithPair(i);
    if (filling() || !table)
        return;
    const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(i)];
    const auto chosen = [](const QComboBox* list, std::uint8_t kept) {
        const int index = list->currentIndex();
        return index >= 0 ? static_cast<std::uint8_t>(CodeAt(list, index)) : kept;
    };
    const std::uint8_t from = chosen(cboClass, pair.from);
    const std::uint8_t to = chosen(cboPromotion, pair.to);
    const UserStep step(state);
    if (promotion::WritePair(state.image, pair, from, to))
        List->item(i)->setText(promotion::PairText(state.lists.classNames, from, to));
}

void Promotions::storeSpecialItem(int index) {
    const int i = selectedPair();
    const auto table = tableWithPair(i);
    if (filling() || !table)
        return;
    const UserStep step(state);
    promotion::WriteSpecialItem(state.image, *table, i,
                                static_cast<std::uint8_t>(CodeAt(cboSpecial, index)));
}

void Promotions::reallocate() {
    const promotion::BasicCount count = promotion::ParseBasicCount(ClassNumber->text());
    if (!count.count) {
        ShowMessage(count.message);
        return;
    }
    if (const auto question = promotion::ReallocationQuestion(state.image);
        question && ShowMessage(*question, QMessageBox::Question,
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    {
        const UserStep step(state);
        if (!promotion::Reallocate(state.image, *count.count))
            return;
    }
    {
        const Filling filling(*this);
        readTable();
        cboClass->setCurrentIndex(-1);
        cboPromotion->setCurrentIndex(-1);
        cboClass->setEnabled(false);
        cboPromotion->setEnabled(false);
        specialFrame->hide();
    }
    ShowMessage(promotion::ReallocationDoneMessage());
}

} // namespace halvard
