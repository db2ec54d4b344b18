#include "RecordFrame.h"

#include "FrameControls.h"
#include "Seams.h"
#include "core/RomFile.h"
#include "core/Version.h"

namespace mirelle {

RecordFrame::RecordFrame(RomFile& rom, const char* name, QWidget* parent)
    : QGroupBox(parent), rom(rom) {
    setObjectName(QLatin1String(name));
}

void RecordFrame::SetItemNames(const QStringList&) {}

void RecordFrame::MarkRecordShown() {
    shownFromOpen = rom.OpenSerial();
}

bool RecordFrame::ShowsRecordOfOpenRom() const {
    return rom.IsOpen() && shownFromOpen == rom.OpenSerial();
}

void RecordFrame::SetReadingOrder(const QList<QWidget*>& controls) {
    readingOrder = controls;
    SetTabOrder(readingOrder);
}

void RecordFrame::Warn(const QString& message) {
    ShowMessage(window(), QMessageBox::Warning, kApplicationTitle, message);
}

} // namespace mirelle
