#include "EnemyFrame.h"

#include "core/RomFile.h"
#include "core/RomLayout.h"
#include "forms/FrameControls.h"
#include "forms/LoadingDisplay.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace mirelle {

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

} // namespace

EnemyFrame::EnemyFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "EnemyFRA", parent) {
    BuildFields();
    connect(EnemyLST, &QListWidget::currentRowChanged, this, [this] { EnemyLST_Click(); });
}

void EnemyFrame::BuildFields() {
    EnemyLST = NewListBox("EnemyLST");
    EnemyLST->setEnabled(false);
    EnemyLST->setFixedWidth(kRecordListWidth);
    // Edited, never written.
    EnemyNameTXT = NewTextBox("EnemyNameTXT", layout::kNameLength);
    MarkNeverSaved(EnemyNameTXT);
    EnemyHPTXT = NewTextBox("EnemyHPTXT", 5);
    EnemyLevelTXT = NewTextBox("EnemyLevelTXT", 3);
    EnemyAttackTXT = NewTextBox("EnemyAttackTXT", 3);
    EnemyDefenseTXT = NewTextBox("EnemyDefenseTXT", 3);
    EnemySpeedTXT = NewTextBox("EnemySpeedTXT", 3);
    EnemyMagicTXT = NewTextBox("EnemyMagicTXT", 3);
    EnemyEvadeTXT = NewTextBox("EnemyEvadeTXT", 3);
    EnemyBoltDefTXT = NewTextBox("EnemyBoltDefTXT", 3);
    EnemyFireDefTXT = NewTextBox("EnemyFireDefTXT", 3);
    EnemyWaterDefTXT = NewTextBox("EnemyWaterDefTXT", 3);
    EnemyDarkDefTXT = NewTextBox("EnemyDarkDefTXT", 3);
    EnemyEXPTXT = NewTextBox("EnemyEXPTXT", 5);
    EnemyGilTXT = NewTextBox("EnemyGilTXT", 5);
    EnemyTechTXT = NewTextBox("EnemyTechTXT", 3);
    EnemyItemDropCBO = NewDropDown("EnemyItemDropCBO");
    EnemyItemCharmCBO = NewDropDown("EnemyItemCharmCBO");
    // The first two are never read into.
    EnemyUnknown1TXT = NewReadOnlyBox("EnemyUnknown1TXT");
    EnemyUnknown1TXT->setText(kNotAvailable);
    EnemyUnknown2TXT = NewReadOnlyBox("EnemyUnknown2TXT");
    EnemyUnknown2TXT->setText(kNotAvailable);
    EnemyUnknown3TXT = NewReadOnlyBox("EnemyUnknown3TXT");
    auto* comingSoon = Named(new QLabel(tr("Enemy AI editor possibly coming soon...as long as "
                                           "Dravik doesn't code one first.")),
                             "EnemyAILBL");
    comingSoon->setWordWrap(true);

    auto* stats = new QFormLayout;
    stats->addRow(tr("Name:"), EnemyNameTXT);
    stats->addRow(tr("HP:"), EnemyHPTXT);
    stats->addRow(tr("Level:"), EnemyLevelTXT);
    stats->addRow(tr("Attack:"), EnemyAttackTXT);
    stats->addRow(tr("Defense:"), EnemyDefenseTXT);
    stats->addRow(tr("Speed:"), EnemySpeedTXT);
    stats->addRow(tr("Magic:"), EnemyMagicTXT);
    stats->addRow(tr("Evade:"), EnemyEvadeTXT);
    stats->addRow(tr("Lightning Defense:"), EnemyBoltDefTXT);
    stats->addRow(tr("Fire Defense:"), EnemyFireDefTXT);
    stats->addRow(tr("Water Defense:"), EnemyWaterDefTXT);
    stats->addRow(tr("Shadow Defense:"), EnemyDarkDefTXT);

    auto* rewards = new QFormLayout;
    rewards->addRow(tr("Experience:"), EnemyEXPTXT);
    rewards->addRow(tr("Gil:"), EnemyGilTXT);
    rewards->addRow(tr("Tech Points:"), EnemyTechTXT);
    rewards->addRow(tr("Item Dropped:"), EnemyItemDropCBO);
    rewards->addRow(tr("Item Charmed:"), EnemyItemCharmCBO);
    rewards->addRow(tr("Unknown 1:"), EnemyUnknown1TXT);
    rewards->addRow(tr("Unknown 2:"), EnemyUnknown2TXT);
    rewards->addRow(tr("Unknown 3:"), EnemyUnknown3TXT);
    rewards->addRow(comingSoon);

    auto* grid = new QGridLayout(this);
    grid->addWidget(EnemyLST, 0, 0);
    grid->addLayout(stats, 0, 1);
    grid->addLayout(rewards, 0, 2);

    SetReadingOrder({EnemyLST,         EnemyNameTXT,      EnemyHPTXT,       EnemyLevelTXT,
                     EnemyAttackTXT,   EnemyDefenseTXT,   EnemySpeedTXT,    EnemyMagicTXT,
                     EnemyEvadeTXT,    EnemyBoltDefTXT,   EnemyFireDefTXT,  EnemyWaterDefTXT,
                     EnemyDarkDefTXT,  EnemyEXPTXT,       EnemyGilTXT,      EnemyTechTXT,
                     EnemyItemDropCBO, EnemyItemCharmCBO, EnemyUnknown1TXT, EnemyUnknown2TXT,
                     EnemyUnknown3TXT});
}

// In the saver's order.
QList<ByteBox<EnemyFields>> EnemyFrame::ByteBoxes() const {
    using F = EnemyFields;
    return {{EnemyLevelTXT, &F::level, tr("Level")},
            {EnemySpeedTXT, &F::speed, tr("Speed")},
            {EnemyMagicTXT, &F::magic, tr("Magic")},
            {EnemyAttackTXT, &F::attack, tr("Attack")},
            {EnemyDefenseTXT, &F::defense, tr("Defense")},
            {EnemyBoltDefTXT, &F::boltDefense, tr("Lightning Defense")},
            {EnemyFireDefTXT, &F::fireDefense, tr("Fire Defense")},
            {EnemyWaterDefTXT, &F::waterDefense, tr("Water Defense")},
            {EnemyDarkDefTXT, &F::darkDefense, tr("Shadow Defense")},
            {EnemyEvadeTXT, &F::evade, tr("Evade")},
            {EnemyTechTXT, &F::tech, tr("Tech Points")}};
}

QList<WordBox<EnemyFields>> EnemyFrame::WordBoxes() const {
    using F = EnemyFields;
    return {{EnemyHPTXT, &F::hp, WordShown::Unsigned, tr("HP")},
            {EnemyEXPTXT, &F::experience, WordShown::Unsigned, tr("Experience")},
            {EnemyGilTXT, &F::gil, WordShown::Unsigned, tr("Gil")}};
}

QList<EntryChoice<EnemyFields>> EnemyFrame::Choices() const {
    using F = EnemyFields;
    return {{EnemyItemDropCBO, &F::itemDropped, tr("Item Dropped")},
            {EnemyItemCharmCBO, &F::itemCharmed, tr("Item Charmed")}};
}

void EnemyFrame::LoadEnemyNames(LoadingDisplay& loading) {
    // Drawn once complete, as the item list is.
    setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(EnemyLST);
        EnemyLST->clear();
    }
    // The list starts without a selection and runs no handler while it is filled.
    loading.Fill(tr(" Loading Enemies..."), layout::kEnemyCount, layout::kEnemyCount, [&](int i) {
        const QSignalBlocker quiet(EnemyLST);
        EnemyLST->addItem(ReadEnemyName(rom, i));
    });
    setUpdatesEnabled(true);
}

void EnemyFrame::ShowFirstRecord() {
    SelectFirstEntry(EnemyLST);
}

void EnemyFrame::SetItemNames(const QStringList& names) {
    for (QComboBox* list : {EnemyItemDropCBO, EnemyItemCharmCBO})
        FillEntries(list, names);
}

QString EnemyFrame::ShownRecordName() const {
    return SelectedEntryText(EnemyLST);
}

void EnemyFrame::EnemyLST_Click() {
    if (EnemyLST->currentRow() < 0)
        return;
    LoadEnemy();
    EnemyNameTXT->setText(EnemyLST->currentItem()->text());
}

void EnemyFrame::LoadEnemy() {
    shown = ReadEnemy(rom, EnemyLST->currentRow());
    SetEnabled({EnemyLST, EnemyNameTXT, EnemyHPTXT, EnemyAttackTXT, EnemySpeedTXT, EnemyMagicTXT,
                EnemyDefenseTXT, EnemyEvadeTXT, EnemyBoltDefTXT, EnemyFireDefTXT, EnemyWaterDefTXT,
                EnemyDarkDefTXT, EnemyUnknown1TXT, EnemyEXPTXT, EnemyGilTXT, EnemyTechTXT,
                EnemyItemDropCBO, EnemyItemCharmCBO, EnemyLevelTXT},
               true);
    Show(ByteBoxes(), shown);
    Show(Choices(), shown);
    Show(WordBoxes(), shown);
    EnemyUnknown3TXT->setText(WordText(shown.unknown3, WordShown::Unsigned));
    MarkRecordShown();
}

void EnemyFrame::SaveShownRecord() {
    if (EnemyLST->currentRow() < 0 || !ShowsRecordOfOpenRom()) {
        Warn(tr("Choose an enemy in the list first: no enemy of this ROM is shown. Nothing was "
                "saved."));
        return;
    }
    const std::optional<EnemyFields> fields = ConvertShownFields();
    if (!fields)
        return;
    WriteEnemy(rom, EnemyLST->currentRow(), *fields);
    LoadEnemy();
}

std::optional<EnemyFields> EnemyFrame::ConvertShownFields() {
    FieldConversion convert;
    EnemyFields fields = shown;
    Convert(convert, ByteBoxes(), fields);
    Convert(convert, Choices(), fields);
    Convert(convert, WordBoxes(), fields);
    if (convert.Failed()) {
        Warn(convert.Message());
        return std::nullopt;
    }
    return fields;
}

} // namespace mirelle
