/*
 * Shows one stat block in a form and writes each accepted change back into the image. The form
 * remembers only a block number; reads and writes turn it into offsets at the moment of use, since
 * adding or removing a spell slot moves the blocks. Controls are laid out, then bound, then
 * filled, and the handler for choosing a block is connected last. The free functions at the end
 * manage one shared window, which the calculator also uses, next to independent ones, and pass
 * renumbering on to the open windows through StateEvents.
 */
#include "CharacterStats.h"

#include "core/StatBlockMoves.h"
#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/RowBuilder.h"
#include "forms/StateEvents.h"

#include <QCloseEvent>
#include <QLabel>

namespace halvard {

using statblock::Stat;
using statblock::StatBlockOffsets;
using statblock::StatByte;

namespace {

// Stats and spell levels stay at 253 or below, so that no byte of a block reads as a
// terminator (0xFE, 0xFF).
constexpr int kBlockByteReserve = 2;
// Most blocks' spell pairs fit in view; a longer list scrolls.
constexpr int kSpellRowsShown = 6;

// The order here has to match the Stat values, because one index picks the caption, the label name
// and the controls, and is cast to Stat when a byte is written.
const std::array<QString, statblock::kStatCount> kStatCaptions = {
    QStringLiteral("HP"), QStringLiteral("MP"), QStringLiteral("ATK"), QStringLiteral("DEF"),
    QStringLiteral("AGI")};
const std::array<const char*, statblock::kStatCount> kStatLabelNames = {"lblHp", "lblMp", "lblAtk",
                                                                        "lblDef", "lblAgi"};

} // namespace

CharacterStats::CharacterStats(EditorState& editorState, QWidget* parent)
    : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("CharacterStats"));
    setWindowTitle(QStringLiteral("Character Stats"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    chkUsePrevious->setEnabled(false);
    fillLists();

    // Connected after fillLists, so signals raised while the name list is being filled cannot
    // select a block.
    whenSelected(cboName, [this](int block) { selectBlock(block); });
    // Passing this window as receiver lets Qt drop the connection when the window is destroyed, so
    // no renumbering reaches a dead window.
    connect(&StateEvents::of(state), &StateEvents::statBlocksRenumbered, this,
            &CharacterStats::followBlockRenumbering);
    connect(lstSpells, &QListWidget::currentRowChanged, this, &CharacterStats::showPair);
    connect(cmdAddSpell, &QPushButton::clicked, this, &CharacterStats::addSpellSlot);
    connect(cmdRemoveSpell, &QPushButton::clicked, this, &CharacterStats::removeSpellSlot);
    connect(cmdShow, &QPushButton::clicked, this, &CharacterStats::toggleSpellList);
}

void CharacterStats::layOutControls() {
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName});
    rows.frame(QStringLiteral("For Class...")).row({cboClass});

    RowBuilder stats = rows.frame(QStringLiteral("Stats"));
    stats.row("lblStatColumns", QString(),
              {Named<QLabel>(this, "lblBase", QStringLiteral("Base")),
               Named<QLabel>(this, "lblProjected", QStringLiteral("Lv.30 Projected")),
               Named<QLabel>(this, "lblGrowth", QStringLiteral("Growth"))});
    for (std::size_t s = 0; s < statblock::kStatCount; ++s)
        stats.row(kStatLabelNames[s], kStatCaptions[s],
                  {txtBase[s], txtProjected[s], cboGrowth[s]});

    RowBuilder sprite = rows.frame(QStringLiteral("Battle Sprite"));
    sprite.row("lblModel", QStringLiteral("Model"), {txtBattleModel});
    sprite.row("lblPalette", QStringLiteral("Palette"), {txtBattlePalette});
    rows.row({cmdShow});

    // The spell list stands to the right, so that hiding it leaves the left-hand part.
    rows.nextColumn();
    RowBuilder spells = rows.frame(QStringLiteral("Spells"));
    spells.row({lstSpells});
    ShowRows(lstSpells, kSpellRowsShown);
    spells.row({cboSpell});
    spells.row("lblSpellLevel", QStringLiteral("@ Level"), {txtSpellLevel});
    spells.row({chkUsePrevious});
    spells.row({cmdAddSpell, cmdRemoveSpell});
    // Taken only after the list has been placed in its frame, because toggleSpellList hides
    // whatever widget is the list's parent at this point.
    spellsFrame = lstSpells->parentWidget();
}

void CharacterStats::bindFields() {
    // The locator runs from the block number, so the form holds no offset that could go stale. A
    // negative number is turned away before the cast, which would make -1 a huge unsigned block
    // number.
    setRecords(statblock::kFixedSize + 1, [this](int block) -> std::optional<std::uint32_t> {
        if (block < 0)
            return std::nullopt;
        const auto at = statblock::LocateStatBlock(state, static_cast<unsigned>(block));
        return at ? std::optional(at->block) : std::nullopt;
    });
    bindShown([this](const RomImage& image, std::uint32_t) { showBlock(image); });

    NumericRule byteRule;
    byteRule.reserve = kBlockByteReserve;
    // Copied after the reserve is set, so levels share the limit of 253 and differ only in giving
    // no message on leaving the field.
    NumericRule levelRule = byteRule;
    levelRule.messageOnFocusOut = false;
    // The outer handlers run long after this loop has ended, so they capture the stat and the
    // index by value. The inner lambdas may capture by reference because the handler's own
    // variables are still alive during the store.
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const auto stat = static_cast<Stat>(s);
        for (const auto& [field, which] : {std::pair{txtBase[s], StatByte::Base},
                                           std::pair{txtProjected[s], StatByte::Projected}}) {
            // A named copy: clang 14 cannot capture a structured binding itself.
            bindNumericField(field, byteRule, [this, stat, statByte = which](int value) {
                storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
                    statblock::WriteStatByte(image, at, stat, statByte,
                                             static_cast<std::uint8_t>(value));
                });
            });
        }
        // Selection shows the growth byte as a position; choosing an entry stores its code.
        whenPicked(cboGrowth[s], [this, s, stat](int index) {
            const auto code = static_cast<std::uint8_t>(CodeAt(cboGrowth[s], index));
            storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
                statblock::WriteStatByte(image, at, stat, StatByte::Growth, code);
            });
        });
    }
    bindNumericField(txtBattleModel, byteRule, [this](int value) {
        storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
            statblock::WriteBattleModel(image, at, static_cast<std::uint8_t>(value));
        });
    });
    bindNumericField(txtBattlePalette, byteRule, [this](int value) {
        storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
            statblock::WriteBattlePalette(image, at, static_cast<std::uint8_t>(value));
        });
    });
    whenPicked(cboClass, [this](int index) {
        const auto code = static_cast<std::uint8_t>(CodeAt(cboClass, index));
        storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
            statblock::WriteStatBlockClass(image, at, code);
        });
    });

    // The spell level never complains: a value out of range is simply not stored.
    bindNumericField(txtSpellLevel, levelRule, [this](int value) {
        // The selected row serves as the index of the spell pair. With no row selected there is no
        // pair to write to, and the typed level is dropped.
        const int pair = lstSpells->currentRow();
        if (pair < 0)
            return;
        storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
            statblock::WriteSpellLevel(image, at, static_cast<std::size_t>(pair),
                                       static_cast<std::uint8_t>(value));
        });
    });
    whenPicked(cboSpell, [this](int index) { choosePairSpell(index); });
    connect(chkUsePrevious, &QCheckBox::toggled, this, [this](bool use) {
        storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
            statblock::WriteUseBaseClassList(image, at, use);
        });
    });
}

// The spell and growth lists are used by position as well as by code: showBlock selects a growth
// entry directly by the byte read from the block.
void CharacterStats::fillLists() {
    const ReferenceLists& lists = state.lists;
    FillCodeList(cboSpell, lists.spellCodes);
    FillCodeList(cboName, statblock::StatBlockLabels(state));
    FillCodeList(cboClass, lists.classNames);
    for (QComboBox* growth : cboGrowth)
        FillCodeList(growth, lists.statGrowthCodes);
}

void CharacterStats::selectBlock(int block) {
    EnableTextFields(this, true);
    showRecord(block);
}

// The offset handed to the callback is not enough here, because the battle sprite lies in a slot
// of its own. Locating the block by number gives both places. If it cannot be located, the
// controls are left as they were.
void CharacterStats::showBlock(const RomImage& image) {
    const auto number = shownNumber();
    const auto at =
        number ? statblock::LocateStatBlock(state, static_cast<unsigned>(*number)) : std::nullopt;
    if (!at)
        return;
    const statblock::StatBlockFields fields = statblock::ReadStatBlock(image, *at);

    txtBattleModel->setText(QString::number(fields.battleModel));
    txtBattlePalette->setText(QString::number(fields.battlePalette));
    // The old pairs go first, along with the spell and level shown for them, since no pair of the
    // new block is selected yet.
    lstSpells->clear();
    cboSpell->setCurrentIndex(-1);
    txtSpellLevel->clear();
    chkUsePrevious->setChecked(false);
    // Block 0 is the one block for which the box stays disabled.
    chkUsePrevious->setEnabled(*number != 0);

    SelectByCode(cboClass, fields.classCode);
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        txtBase[s]->setText(QString::number(fields.stats[s].base));
        txtProjected[s]->setText(QString::number(fields.stats[s].projected));
    }
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const int position = fields.stats[s].growth;
        // A growth byte past the end of the list shows as no selection: with 16 entries, 15
        // selects the last and 16 gives -1.
        cboGrowth[s]->setCurrentIndex(position < cboGrowth[s]->count() ? position : -1);
    }
    const CodeList& spells = state.lists.spellCodes;
    for (const statblock::SpellPair& pair : fields.spells) {
        if (const auto entry = statblock::SpellListPosition(spells, pair.spell)) {
            auto* item = new QListWidgetItem(spells[*entry].name, lstSpells);
            item->setData(Qt::UserRole, spells[*entry].code);
        }
    }
    chkUsePrevious->setChecked(fields.usesBaseClassList());
}

// Every control that changes the block writes through here. The number is checked before the store
// begins, and a block that can no longer be located leaves the image untouched.
void CharacterStats::storeInBlock(const BlockWrite& write) {
    const auto number = shownNumber();
    if (!number)
        return;
    storeInRecord([&](RomImage& image, std::uint32_t) {
        // The block and its sprite slot as they lie now: another window may have moved them.
        if (const auto at = statblock::LocateStatBlock(state, static_cast<unsigned>(*number)))
            write(image, *at);
    });
}

// Clearing the list can report row -1, and rows can change while a block is being shown; both
// cases return before anything is read. The pair is read afresh from the image, so the level shown
// is the stored one, not the one last typed.
void CharacterStats::showPair(int pair) {
    const auto number = shownNumber();
    const auto at =
        number ? statblock::LocateStatBlock(state, static_cast<unsigned>(*number)) : std::nullopt;
    if (pair < 0 || filling() || !at)
        return;
    const statblock::StatBlockFields fields = statblock::ReadStatBlock(state.image, *at);
    // The row comes from the list widget and the pairs from the image, so the row is checked
    // before it is used as an index.
    if (static_cast<std::size_t>(pair) >= fields.spells.size())
        return;
    // Marks the form as filling until the function returns, so that choosePairSpell does not take
    // the selection made here for a choice by the user.
    const Filling filling(*this);
    SelectByCode(cboSpell, fields.spells[static_cast<std::size_t>(pair)].spell);
    txtSpellLevel->setText(QString::number(fields.spells[static_cast<std::size_t>(pair)].level));
}

void CharacterStats::choosePairSpell(int entry) {
    const int pair = lstSpells->currentRow();
    if (pair < 0 || filling())
        return;
    const int code = CodeAt(cboSpell, entry);
    QListWidgetItem* item = lstSpells->item(pair);
    // Only the row's text is changed; the list is not rebuilt, so the same pair stays selected.
    item->setText(cboSpell->itemText(entry));
    // The entry keeps the code it was shown with.
    storeInBlock([&](RomImage& image, const StatBlockOffsets& at) {
        statblock::WriteSpellCode(image, at, static_cast<std::size_t>(pair),
                                  static_cast<std::uint8_t>(code));
    });
}

// Both conditions are needed: after its block has been taken away, the window shows no record
// although the name list still has an entry selected.
void CharacterStats::addSpellSlot() {
    const auto number = shownNumber();
    if (cboName->currentIndex() < 0 || !number)
        return;
    // The named object lives until the function returns, so the move and the redisplay after it
    // both fall within the same step.
    const UserStep step(state);
    const MoveResult result = AddSpellSlot(state, static_cast<unsigned>(*number));
    if (!result.message.isEmpty())
        ShowMessage(result.message);
    // The block is shown again from its number, because the move has changed its spell pairs. A
    // result that moved nothing leaves the controls alone.
    if (result.moved)
        selectBlock(*number);
}

// Works like addSpellSlot, but also stops when the list shows no pair, as there is then nothing to
// remove.
void CharacterStats::removeSpellSlot() {
    const auto number = shownNumber();
    if (cboName->currentIndex() < 0 || !number || lstSpells->count() == 0)
        return;
    const UserStep step(state);
    const MoveResult result = RemoveSpellSlot(state, static_cast<unsigned>(*number));
    if (!result.message.isEmpty())
        ShowMessage(result.message);
    if (result.moved)
        selectBlock(*number);
}

void CharacterStats::toggleSpellList() {
    // isHidden tells whether the frame itself was hidden, whereas isVisible would also be false
    // while the window around it is not on screen. The button text names what the next click will
    // do.
    const bool show = spellsFrame->isHidden();
    spellsFrame->setVisible(show);
    cmdShow->setText(show ? QStringLiteral("Hide Spell List") : QStringLiteral("Show Spell List"));
    adjustSize();
}

// With block 4 added, a window on 4 moves to 5 and one on 3 stays. With block 4 taken away, a
// window on 4 shows nothing and one on 5 moves to 4.
void CharacterStats::followBlockRenumbering(unsigned at, int delta) {
    const auto number = shownNumber();
    if (!number || *number < static_cast<int>(at))
        return;
    if (delta < 0 && *number == static_cast<int>(at))
        renumberShownRecord(std::nullopt);
    else
        renumberShownRecord(*number + delta);
}

void CharacterStats::closeEvent(QCloseEvent* event) {
    // Puts the marker back to its opening value, so that OpenCharacterStats treats this window as
    // just opened if the shared pointer still refers to it.
    openMarker = QStringLiteral("1");
    EditorForm::closeEvent(event);
}

// The sheet is read from the controls, not from the image, so an entry has to be selected before
// the loop. If the name list is empty, the text returned is empty too. A growth box without a
// selection gives position -1.
std::pair<QString, StatSheet> CharacterStats::readForCalculator() {
    if (cboName->currentIndex() < 0 && cboName->count() > 0)
        cboName->setCurrentIndex(0);
    StatSheet sheet;
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        sheet.base[s] = txtBase[s]->text();
        sheet.projected[s] = txtProjected[s]->text();
        sheet.growthPositions[s] = cboGrowth[s]->currentIndex();
    }
    return {cboName->currentText(), sheet};
}

// The QPointer turns null when the window is destroyed, and the next call then opens a new one.
// Setting the marker to "0" means that a later OpenCharacterStats adds an independent window.
CharacterStats& SharedCharacterStats(QWidget* from, EditorState& state,
                                     QPointer<CharacterStats>& shared) {
    if (!shared)
        shared = OpenEditorWindow<CharacterStats>(from, state);
    shared->openMarker = QStringLiteral("0");
    return *shared;
}

// On the first call the shared window is opened with marker "1", which is set to "0", and that
// window is returned. A second call finds "0" and opens an independent window, leaving the shared
// pointer as it was.
CharacterStats* OpenCharacterStats(QWidget* from, EditorState& state,
                                   QPointer<CharacterStats>& shared) {
    if (!shared)
        shared = OpenEditorWindow<CharacterStats>(from, state);
    if (shared->openMarker == QLatin1String("1")) {
        shared->openMarker = QStringLiteral("0");
        return shared;
    }
    return OpenEditorWindow<CharacterStats>(from, state);
}

// Qt signals are public members, so this function can emit one for the StateEvents object that
// each window connected to in its constructor.
void RenumberOpenStatWindows(const EditorState& state, unsigned at, int delta) {
    emit StateEvents::of(state).statBlocksRenumbered(at, delta);
}

} // namespace halvard
