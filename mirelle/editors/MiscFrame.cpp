#include "MiscFrame.h"

#include "core/RomFile.h"

#include <QGridLayout>

namespace mirelle {

MiscFrame::MiscFrame(RomFile& rom, QWidget* parent) : QGroupBox(parent), rom(rom) {
    setObjectName(QStringLiteral("MiscFRA"));
    new QGridLayout(this);
}

void MiscFrame::LoadMiscellaneous() {}

void MiscFrame::SaveMiscellaneous() {}

} // namespace mirelle
