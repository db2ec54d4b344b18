#pragma once
// The character stats editor: one stat block at a time, with its battle sprite and its spell
// list, every accepted change written into the image at once. Adding or removing a spell slot
// moves the stat-block area; every open window keeps the block number it shows and finds the
// block and its sprite slot again from it before each write.

#include "core/EditorState.h"
#include "core/StatBlockRecord.h"
#include "core/StatProjection.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace halvard {

class CharacterStats : public EditorForm {
    Q_OBJECT

public:
    explicit CharacterStats(EditorState& state, QWidget* parent = nullptr);

    // "1" while the window has just been opened; the command that opened it sets "0".
    QString openMarker = QStringLiteral("1");

    // Blocks of the window's state were added (delta 1) or taken away (delta -1) at global
    // block `at`: a window showing a later block now shows it under its new number; one showing
    // the block taken away shows nothing any more. The lists keep what they showed when the
    // window opened.
    void followBlockRenumbering(unsigned at, int delta);

    // What the stat calculator reads: selects the first entry when none is selected yet, then
    // gives the selected entry's text and the stats, projections and growth positions shown.
    std::pair<QString, StatSheet> readForCalculator();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using BlockWrite = std::function<void(RomImage&, const statblock::StatBlockOffsets&)>;

    void layOutControls();
    void bindFields();
    void fillLists();
    void selectBlock(int block);
    void showBlock(const RomImage& image);
    // Writes through the offsets of the shown block and its sprite slot as they lie now.
    void storeInBlock(const BlockWrite& write);
    void showPair(int pair);
    void choosePairSpell(int entry);
    void addSpellSlot();
    void removeSpellSlot();
    void toggleSpellList();

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QComboBox* cboClass = Named<QComboBox>(this, "cboClass");
    std::array<QLineEdit*, statblock::kStatCount> txtBase = {
        textField("txtHp", 3), textField("txtMp", 3), textField("txtAtk", 3),
        textField("txtDef", 3), textField("txtAgi", 3)};
    std::array<QLineEdit*, statblock::kStatCount> txtProjected = {
        textField("txtHpProjected", 3), textField("txtMpProjected", 3),
        textField("txtAtkProjected", 3), textField("txtDefProjected", 3),
        textField("txtAgiProjected", 3)};
    std::array<QComboBox*, statblock::kStatCount> cboGrowth = {
        Named<QComboBox>(this, "cboHpGrowth"), Named<QComboBox>(this, "cboMpGrowth"),
        Named<QComboBox>(this, "cboAtkGrowth"), Named<QComboBox>(this, "cboDefGrowth"),
        Named<QComboBox>(this, "cboAgiGrowth")};
    QLineEdit* txtBattleModel = textField("txtBattleModel", 3);
    QLineEdit* txtBattlePalette = textField("txtBattlePalette", 3);
    QListWidget* lstSpells = Named<QListWidget>(this, "lstSpells");
    QComboBox* cboSpell = Named<QComboBox>(this, "cboSpell");
    QLineEdit* txtSpellLevel = textField("txtSpellLevel", 3);
    QCheckBox* chkUsePrevious =
        Named<QCheckBox>(this, "chkUsePrevious", QStringLiteral("Use Base Class List"));
    QPushButton* cmdAddSpell =
        Named<QPushButton>(this, "cmdAddSpell", QStringLiteral("Add Spell Slot"));
    QPushButton* cmdRemoveSpell =
        Named<QPushButton>(this, "cmdRemoveSpell", QStringLiteral("Remove Spell Slot"));
    QPushButton* cmdShow = Named<QPushButton>(this, "cmdShow", QStringLiteral("Hide Spell List"));
    QWidget* spellsFrame = nullptr;
};

// The "Character Stats" command: makes sure the shared window is open, opening it beside
// `from` when it is not. When the shared window has just been opened that is all; otherwise an
// independent window is opened as well. Returns the window the command opened, if any.
// The shared window for the stat calculator: opened when it is not open, its marker set to "0".
CharacterStats& SharedCharacterStats(QWidget* from, EditorState& state,
                                     QPointer<CharacterStats>& shared);

CharacterStats* OpenCharacterStats(QWidget* from, EditorState& state,
                                   QPointer<CharacterStats>& shared);

// Tells every open Character Stats window over `state` that blocks were added or taken away at
// global block `at` (see CharacterStats::followBlockRenumbering).
void RenumberOpenStatWindows(const EditorState& state, unsigned at, int delta);

} // namespace halvard
