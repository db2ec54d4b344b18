/*
 * Lists the enemies of the open ROM and edits the stats and rewards of the selected one.
 * BuildFields makes the controls from kRows once; Load fills the list anew for a ROM and leaves it
 * without a selection. Selecting an entry reads the record into `shown` and the bound controls,
 * and a save passes both to SaveFields and then loads the enemy again. Boxes without a table field
 * stay outside `bound`, so neither loading nor saving touches them.
 */
#include "EnemyFrame.h"

#include "core/EnemyRecord.h"
#include "core/FieldTables.h"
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

enum class Column { Stats, Rewards };

// The enemy's controls top to bottom in each column: the caption, the control, the field of
// the enemy table it shows (none for a box that always shows "N/A") and how many characters
// can be typed into it.
struct Row {
    Column column;
    const char* caption;
    const char* control;
    // Null keeps the row out of `bound`; otherwise the text has to name a field of EnemyTable().
    const char* field;
    int typing;
};

const Row kRows[] = {
    {Column::Stats, "HP:", "EnemyHPTXT", "HP", 5},
    {Column::Stats, "Level:", "EnemyLevelTXT", "Level", 3},
    {Column::Stats, "Attack:", "EnemyAttackTXT", "Attack", 3},
    {Column::Stats, "Defense:", "EnemyDefenseTXT", "Defense", 3},
    {Column::Stats, "Speed:", "EnemySpeedTXT", "Speed", 3},
    {Column::Stats, "Magic:", "EnemyMagicTXT", "Magic", 3},
    {Column::Stats, "Evade:", "EnemyEvadeTXT", "Evade", 3},
    {Column::Stats, "Lightning Defense:", "EnemyBoltDefTXT", "Bolt defense", 3},
    {Column::Stats, "Fire Defense:", "EnemyFireDefTXT", "Fire defense", 3},
    {Column::Stats, "Water Defense:", "EnemyWaterDefTXT", "Water defense", 3},
    {Column::Stats, "Shadow Defense:", "EnemyDarkDefTXT", "Dark defense", 3},
    {Column::Rewards, "Experience:", "EnemyEXPTXT", "Experience", 5},
    {Column::Rewards, "Gil:", "EnemyGilTXT", "Gil", 5},
    {Column::Rewards, "Tech Points:", "EnemyTechTXT", "Tech", 3},
    {Column::Rewards, "Item Dropped:", "EnemyItemDropCBO", "Item dropped", 0},
    {Column::Rewards, "Item Charmed:", "EnemyItemCharmCBO", "Item charmed", 0},
    // What these two hold is not known: nothing is read into them.
    {Column::Rewards, "Unknown 1:", "EnemyUnknown1TXT", nullptr, 0},
    {Column::Rewards, "Unknown 2:", "EnemyUnknown2TXT", nullptr, 0},
    {Column::Rewards, "Unknown 3:", "EnemyUnknown3TXT", "Unknown 3", 0},
};

} // namespace

EnemyFrame::EnemyFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "EnemyFRA", parent) {
    BuildFields();
    AskBeforeLeaving(EnemyLST);
    connect(EnemyLST, &QListWidget::currentRowChanged, this, [this] { EnemyLST_Click(); });
}

void EnemyFrame::BuildFields() {
    EnemyLST = NewListBox("EnemyLST");
    EnemyLST->setEnabled(false);
    EnemyLST->setFixedWidth(kRecordListWidth);
    // Names are shown, never written: the box is read-only, like the character's.
    EnemyNameTXT = NewReadOnlyBox("EnemyNameTXT");
    EnemyNameTXT->setEnabled(false);

    auto* stats = new QFormLayout;
    auto* rewards = new QFormLayout;
    stats->addRow(tr("Name:"), EnemyNameTXT);
    QList<QWidget*> readingOrder{EnemyLST, EnemyNameTXT};
    for (const Row& row : kRows) {
        const QString caption = tr(row.caption);
        QWidget* control = nullptr;
        if (row.field) {
            // The caption without its last character names the field: "HP:" gives "HP". A caption
            // of a bound row, translated or not, therefore has to end in exactly one colon.
            bound.append(BindNewControl(EnemyTable(), row.field, row.control, caption.chopped(1),
                                        row.typing));
            control = bound.back().control;
        } else {
            // Gets its text here once and is not enabled by LoadEnemy, which enables the bound
            // controls and the name box.
            QLineEdit* box = NewReadOnlyBox(row.control);
            box->setText(kNotAvailable);
            control = box;
        }
        (row.column == Column::Stats ? stats : rewards)->addRow(caption, control);
        readingOrder.append(control);
    }
    auto* comingSoon = Named(new QLabel(tr("Enemy AI editor possibly coming soon...as long as "
                                           "Dravik doesn't code one first.")),
                             "EnemyAILBL");
    // Unwrapped, the long sentence would set the least width of the whole rewards column.
    comingSoon->setWordWrap(true);
    rewards->addRow(comingSoon);

    auto* grid = new QGridLayout(this);
    grid->addWidget(EnemyLST, 0, 0);
    grid->addLayout(stats, 0, 1);
    grid->addLayout(rewards, 0, 2);
    SetReadingOrder(readingOrder);
}

void EnemyFrame::Load(LoadingDisplay& loading) {
    // Drawn once complete, as the item list is.
    setUpdatesEnabled(false);
    {
        // Clearing a list with a selected enemy changes the current row to -1. The block keeps
        // that change from everything connected to the list, and it ends with these braces.
        const QSignalBlocker quiet(EnemyLST);
        EnemyLST->clear();
    }
    // The list starts without a selection and runs no handler while it is filled.
    loading.Fill(tr(" Loading Enemies..."), layout::kEnemyCount, layout::kEnemyCount, [&](int i) {
        const QSignalBlocker quiet(EnemyLST);
        // Entries are appended, so entry i is enemy i only if the calls come with i rising from 0.
        // ReadRecord and SaveFields later take the row number as the enemy number.
        EnemyLST->addItem(ReadEnemyName(rom, i));
    });
    setUpdatesEnabled(true);
}

bool EnemyFrame::ShowsRecordsOf(const RecordTable& table) const {
    return &table == &EnemyTable();
}

void EnemyFrame::ShowFirstRecord() {
    SelectFirstEntry(EnemyLST);
}

void EnemyFrame::ShowRecord(int record) {
    ShowEntry(EnemyLST, record);
}

// -1 after Load, until an enemy is selected.
int EnemyFrame::ShownRecord() const {
    return EnemyLST->currentRow();
}

// The table's `list` decides which controls get the names, so the rows above need no mark of their
// own for item lists.
void EnemyFrame::SetItemNames(const QStringList& names) {
    for (const BoundField& b : bound)
        if (b.field->list == QLatin1String("items"))
            FillEntries(qobject_cast<QComboBox*>(b.control), names);
}

QString EnemyFrame::ShownRecordName() const {
    return SelectedEntryName(EnemyLST);
}

void EnemyFrame::EnemyLST_Click() {
    if (EnemyLST->currentRow() < 0)
        return;
    LoadEnemy();
    // Set on selection only, since the name is read by Load and does not belong to the record that
    // LoadEnemy shows.
    EnemyNameTXT->setText(EnemyLST->currentItem()->text());
}

// Expects a current row of 0 or more; the handler, ShowRecordAgain and SaveShownRecord each test
// it before calling.
void EnemyFrame::LoadEnemy() {
    const int enemy = EnemyLST->currentRow();
    shown = ReadRecord(rom, EnemyTable(), enemy);
    // BuildFields leaves the list disabled, so it is enabled together with the first record shown.
    SetEnabled({EnemyLST, EnemyNameTXT}, true);
    EnableFields(bound, true);
    ShowFields(rom, bound, enemy, shown);
    MarkRecordShown();
}

// The ROM test matters because the same row number would otherwise bring up an enemy of the newly
// opened ROM that nobody chose.
void EnemyFrame::ShowRecordAgain() {
    if (EnemyLST->currentRow() >= 0 && ShowsRecordOfOpenRom())
        LoadEnemy();
}

void EnemyFrame::SaveShownRecord() {
    // Load leaves no current row, and -1 must not reach SaveFields as an enemy number.
    if (EnemyLST->currentRow() < 0 || !ShowsRecordOfOpenRom()) {
        Warn(tr("Choose an enemy in the list first: no enemy of this ROM is shown. Nothing was "
                "saved."));
        return;
    }
    // `shown` goes along because a list with no entry for its stored byte has nothing else to give
    // back. A returned text is the reason nothing was written.
    const QString notSaved = SaveFields(rom, EnemyTable(), bound, EnemyLST->currentRow(), shown);
    if (!notSaved.isEmpty()) {
        Warn(notSaved);
        return;
    }
    // Reads the record back from the ROM, which renews `shown` for the next save and puts the
    // stored values into the controls.
    LoadEnemy();
}

} // namespace mirelle
