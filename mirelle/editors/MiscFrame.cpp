#include "MiscFrame.h"

#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/RomHeader.h"
#include "core/RomLayout.h"
#include "forms/FrameControls.h"
#include "forms/TableFields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace mirelle {

namespace {

// The header's controls top to bottom: the caption, the control, the field of the header table
// it shows and how many characters can be typed into it.
struct Row {
    const char* caption;
    const char* control;
    const char* field;
    int typing;
};

const Row kRows[] = {
    {"Internal ROM Name:", "ROMNameTXT", "Internal name", layout::kRomNameLength},
    {"SRAM Size:", "SRAMSizeLST", "SRAM size", 0},
    {"ROM Format:", "ROMFormatLST", "ROM format", 0},
    {"ROM Version:", "ROMVersionTXT", "ROM version", 2},
    {"Checksum:", "ROMChecksumTXT", "Checksum", 0},
};

// A list box showing every code at once for a code, a read-only box for what is shown only,
// else a text box.
QWidget* NewControl(const Row& row) {
    const Field& field = FieldNamed(HeaderTable(), QLatin1String(row.field));
    if (field.conversion == QLatin1String("code")) {
        QListWidget* list = NewListBox(row.control, ListEntries(field.list));
        FitToEntries(list);
        return list;
    }
    if (!field.written)
        return NewReadOnlyBox(row.control);
    return NewTextBox(row.control, row.typing);
}

} // namespace

MiscFrame::MiscFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "MiscFRA", parent) {
    BuildFields();
}

void MiscFrame::BuildFields() {
    ROMChecksumCMD = Named(new QPushButton(tr("Update Checksum")), "ROMChecksumCMD");
    connect(ROMChecksumCMD, &QPushButton::clicked, this, &MiscFrame::UpdateChecksum);

    auto* form = new QFormLayout(this);
    QList<QWidget*> readingOrder;
    for (const Row& row : kRows) {
        const QString caption = tr(row.caption);
        bound.append(BindControl(NewControl(row), HeaderTable(), row.field, caption.chopped(1)));
        QWidget* control = bound.back().control;
        readingOrder.append(control);
        if (qstrcmp(row.field, "ROM version") == 0) {
            // Whatever the byte holds, the screen shows the version as "1." and the box's number.
            control->setMaximumWidth(control->fontMetrics().horizontalAdvance(u'0') * 6);
            auto* version = new QHBoxLayout;
            version->addWidget(Named(new QLabel(QStringLiteral("1.")), "ROMVersionLBL"));
            version->addWidget(control);
            version->addStretch();
            form->addRow(caption, version);
        } else if (qstrcmp(row.field, "Checksum") == 0) {
            // The box says whether the pair is right, not only what it holds.
            bound.back().show = [this](qint64) { ShowChecksum(); };
            auto* checksum = new QHBoxLayout;
            checksum->addWidget(control, 1);
            checksum->addWidget(ROMChecksumCMD);
            form->addRow(caption, checksum);
            readingOrder.append(ROMChecksumCMD);
        } else {
            form->addRow(caption, control);
        }
    }
    // Every field is enabled from the start; the frame is hidden until a ROM is open.
    EnableFields(bound, true);
    SetReadingOrder(readingOrder);
}

void MiscFrame::Load(LoadingDisplay&) {
    LoadMiscellaneous();
}

bool MiscFrame::ShowsRecordsOf(const RecordTable& table) const {
    return &table == &HeaderTable();
}

void MiscFrame::LoadMiscellaneous() {
    shown = ReadRecord(rom, HeaderTable(), 0);
    ShowFields(rom, bound, 0, shown);
    MarkRecordShown();
}

void MiscFrame::ShowChecksum() {
    const qint64 pair = ReadField(rom, FieldNamed(HeaderTable(), QStringLiteral("Checksum")), 0);
    qobject_cast<QLineEdit*>(BoundControl(bound, "Checksum"))
        ->setText(ChecksumStatusText(static_cast<quint16>(pair & 0xFFFF),
                                     static_cast<quint16>(pair >> 16), ExpectedChecksum(rom)));
}

// Sums the file as it stands: edits not applied yet are not part of it.
void MiscFrame::UpdateChecksum() {
    if (!rom.IsOpen())
        return;
    const RomStep step(rom); // one step the user can undo
    const QString notUpdated = mirelle::UpdateChecksum(rom);
    if (!notUpdated.isEmpty()) {
        Warn(notUpdated);
        return;
    }
    ShowChecksum();
    emit Done(tr("Checksum updated"));
}

void MiscFrame::ShowFirstRecord() {
    LoadMiscellaneous();
}

void MiscFrame::ShowRecordAgain() {
    if (ShowsRecordOfOpenRom())
        LoadMiscellaneous();
}

void MiscFrame::SaveShownRecord() {
    if (!ShowsRecordOfOpenRom())
        return;
    const QString notSaved = SaveFields(rom, HeaderTable(), bound, 0, shown);
    if (!notSaved.isEmpty()) {
        Warn(notSaved);
        return;
    }
    // The fields are not shown again; what was written is now the stored header, which a list
    // without an entry for its byte keeps.
    shown = ReadRecord(rom, HeaderTable(), 0);
    ShowChecksum(); // the new header bytes change the sum
    MarkRecordShown();
}

QString MiscFrame::ShownRecordName() const {
    return tr("the ROM header");
}

} // namespace mirelle
