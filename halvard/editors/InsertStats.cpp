#include "InsertStats.h"

#include "CharacterStats.h"
#include "core/StatBlockMoves.h"
#include "core/StatBlocks.h"
#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
// Half of the 30 characters stand in view, the rest scroll.
constexpr int kCharacterRowsShown = 15;
} // namespace

InsertStats::InsertStats(EditorState& editorState, QWidget* parent)
    : QWidget(parent), state(editorState) {
    setObjectName(QStringLiteral("InsertStats"));
    setWindowTitle(QStringLiteral("Stat Block Insertion"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2->setWordWrap(true);

    RowBuilder rows(this);
    rows.row({lstBlocks});
    ShowRows(lstBlocks, kCharacterRowsShown);
    rows.row({Label1});
    rows.row({Label2});
    rows.row({cmdAdd, cmdRemove});

    // One entry per character of the stat-block index; the characters never change here, only
    // their block counts.
    const QStringList& heroes = state.lists.heroNames;
    for (std::size_t k = 0; k < state.characterBlockEnds.size(); ++k) {
        const auto position = static_cast<qsizetype>(k);
        lstBlocks->addItem(position < heroes.size() ? heroes[position] : QString());
    }

    connect(lstBlocks, &QListWidget::itemSelectionChanged, this, &InsertStats::showBlockCount);
    connect(cmdAdd, &QPushButton::clicked, this, &InsertStats::addBlock);
    connect(cmdRemove, &QPushButton::clicked, this, &InsertStats::removeBlock);
}

void InsertStats::showBlockCount() {
    if (const auto k = selectedCharacter())
        Label1->setText(QStringLiteral("Stat Blocks: %1").arg(CharacterBlockCount(state, *k)));
}

// The character the user selected: a list that takes the focus marks its first entry as current
// without selecting it, and that chooses no one. The list was filled when the window opened; the
// index may hold fewer characters now (another image was opened since), and a character it no
// longer holds is refused without a word.
std::optional<unsigned> InsertStats::selectedCharacter() const {
    const QList<QListWidgetItem*> selected = lstBlocks->selectedItems();
    const int k = selected.isEmpty() ? -1 : lstBlocks->row(selected.front());
    if (k < 0 || static_cast<std::size_t>(k) >= state.characterBlockEnds.size())
        return std::nullopt;
    return static_cast<unsigned>(k);
}

// The new block is the character's last: it takes the number behind the character's blocks,
// and every later block's number grows by one.
void InsertStats::addBlock() {
    const auto k = selectedCharacter();
    if (!k)
        return;
    const unsigned at = state.characterBlockEnds[*k];
    UserStep step(state);
    const MoveResult result = AddStatBlock(state, *k);
    if (!result.message.isEmpty())
        ShowMessage(result.message);
    if (result.moved)
        renumberStatWindows(step, at, 1);
    showBlockCount();
}

void InsertStats::removeBlock() {
    const auto k = selectedCharacter();
    if (!k)
        return;
    const unsigned at = state.characterBlockEnds[*k] - 1U;
    UserStep step(state);
    const MoveResult result = RemoveStatBlock(state, *k);
    if (!result.message.isEmpty())
        ShowMessage(result.message);
    if (result.moved)
        renumberStatWindows(step, at, -1);
    showBlockCount();
}

// The open Character Stats windows follow the blocks' new numbers now, back on an undo and
// forth again on a redo; this window shows the character's block count then too.
void InsertStats::renumberStatWindows(UserStep& step, unsigned at, int delta) {
    RenumberOpenStatWindows(state, at, delta);
    step.followUndoRedo([&state = state, at, delta, window = QPointer(this)](bool undone) {
        RenumberOpenStatWindows(state, at, undone ? -delta : delta);
        if (window)
            window->showBlockCount();
    });
}

InsertStats* OpenInsertStats(QWidget* from, EditorState& state, QPointer<InsertStats>& window) {
    if (!window) {
        window = OpenEditorWindow<InsertStats>(from, state);
        return window;
    }
    BringForward(window);
    return window;
}

} // namespace halvard
