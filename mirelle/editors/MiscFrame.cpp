#include "MiscFrame.h"

#include <QGridLayout>

namespace mirelle {

MiscFrame::MiscFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "MiscFRA", parent) {
    new QGridLayout(this);
}

void MiscFrame::LoadMiscellaneous() {}

void MiscFrame::ShowFirstRecord() {
    LoadMiscellaneous();
}

void MiscFrame::SaveShownRecord() {}

} // namespace mirelle
