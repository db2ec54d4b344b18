#pragma once

#include <QGroupBox>

namespace mirelle {

class RomFile;

// The "Miscellaneous" frame (`MiscFRA`): the cartridge header at 0xFFC0.
class MiscFrame : public QGroupBox {
    Q_OBJECT
public:
    MiscFrame(RomFile& rom, QWidget* parent);

    // Reads the header into the fields: at every open and every click on the tab.
    void LoadMiscellaneous();
    // Run by "Apply Changes" while this frame is visible.
    void SaveMiscellaneous();

private:
    RomFile& rom;
};

} // namespace mirelle
