#include "MiscFrame.h"

#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/RomHeader.h"
#include "core/RomLayout.h"
#include "forms/FieldConversion.h"
#include "forms/FrameControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace mirelle {

namespace {

// Entry n stands for the code n.
const QStringList kSramSizes = SramSizeEntries();
const QStringList kRegions = RegionEntries();

} // namespace

MiscFrame::MiscFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "MiscFRA", parent) {
    BuildFields();
}

void MiscFrame::BuildFields() {
    // Every field is enabled from the start; the frame is hidden until a ROM is open.
    ROMNameTXT = NewTextBox("ROMNameTXT", layout::kRomNameLength);
    ROMNameTXT->setEnabled(true);
    SRAMSizeLST = NewListBox("SRAMSizeLST", kSramSizes);
    ROMFormatLST = NewListBox("ROMFormatLST", kRegions);
    FitToEntries(SRAMSizeLST);
    FitToEntries(ROMFormatLST);
    ROMVersionTXT = NewTextBox("ROMVersionTXT", 2);
    ROMVersionTXT->setEnabled(true);
    ROMVersionTXT->setMaximumWidth(ROMVersionTXT->fontMetrics().horizontalAdvance(u'0') * 6);
    ROMChecksumTXT = NewReadOnlyBox("ROMChecksumTXT");
    ROMChecksumCMD = Named(new QPushButton(tr("Update Checksum")), "ROMChecksumCMD");
    connect(ROMChecksumCMD, &QPushButton::clicked, this, &MiscFrame::UpdateChecksum);

    // Whatever the byte holds, the screen shows the version as "1." and the box's number.
    auto* version = new QHBoxLayout;
    version->addWidget(Named(new QLabel(QStringLiteral("1.")), "ROMVersionLBL"));
    version->addWidget(ROMVersionTXT);
    version->addStretch();

    auto* form = new QFormLayout(this);
    form->addRow(tr("Internal ROM Name:"), ROMNameTXT);
    form->addRow(tr("SRAM Size:"), SRAMSizeLST);
    form->addRow(tr("ROM Format:"), ROMFormatLST);
    form->addRow(tr("ROM Version:"), version);
    auto* checksum = new QHBoxLayout;
    checksum->addWidget(ROMChecksumTXT, 1);
    checksum->addWidget(ROMChecksumCMD);
    form->addRow(tr("Checksum:"), checksum);

    SetReadingOrder(
        {ROMNameTXT, SRAMSizeLST, ROMFormatLST, ROMVersionTXT, ROMChecksumTXT, ROMChecksumCMD});
}

void MiscFrame::Load(LoadingDisplay&) {
    LoadMiscellaneous();
}

bool MiscFrame::ShowsRecordsOf(const RecordTable& table) const {
    return &table == &HeaderTable();
}

void MiscFrame::LoadMiscellaneous() {
    shown = ReadHeader(rom);
    ROMNameTXT->setText(QString::fromLatin1(shown.name));
    ShowEntry(ROMFormatLST, shown.region);
    ShowEntry(SRAMSizeLST, shown.sramSize);
    ROMVersionTXT->setText(QString::number(shown.version));
    ShowChecksum();
    MarkRecordShown();
}

void MiscFrame::ShowChecksum() {
    ROMChecksumTXT->setText(
        ChecksumStatusText(shown.checksumComplement, shown.checksum, ExpectedChecksum(rom)));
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
    const HeaderFields stored = ReadHeader(rom);
    shown.checksumComplement = stored.checksumComplement;
    shown.checksum = stored.checksum;
    ShowChecksum();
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
    FieldConversion convert;
    HeaderFields fields = shown;
    fields.name =
        convert.FixedText(ROMNameTXT->text(), layout::kRomNameLength, tr("Internal ROM Name"));
    fields.sramSize = convert.Choice(SRAMSizeLST->currentRow(), shown.sramSize, tr("SRAM Size"));
    fields.region = convert.Choice(ROMFormatLST->currentRow(), shown.region, tr("ROM Format"));
    fields.version = convert.Byte(ROMVersionTXT->text(), tr("ROM Version"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return;
    }
    WriteHeader(rom, fields);
    shown = fields;
    ShowChecksum(); // the new header bytes change the sum
    MarkRecordShown();
}

QString MiscFrame::ShownRecordName() const {
    return tr("the ROM header");
}

} // namespace mirelle
