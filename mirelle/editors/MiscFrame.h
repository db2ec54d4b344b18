#pragma once

#include "forms/RecordFrame.h"

namespace mirelle {

// The "Miscellaneous" frame (`MiscFRA`): the cartridge header at 0xFFC0.
class MiscFrame : public RecordFrame {
    Q_OBJECT
public:
    MiscFrame(RomFile& rom, QWidget* parent);

    // Reads the header into the fields: at every open and every click on the tab.
    void LoadMiscellaneous();

    void ShowFirstRecord() override;
    void SaveShownRecord() override;
};

} // namespace mirelle
