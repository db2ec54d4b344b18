#pragma once

#include "core/FieldTables.h"
#include "forms/RecordFrame.h"
#include "forms/TableFields.h"

#include <QList>

class QPushButton;

namespace mirelle {

// The "Miscellaneous" frame (`MiscFRA`): the cartridge header at 0xFFC0. The header is read
// at every open and every click on the tab; "Apply Changes" writes the internal name, the SRAM
// size, the region and the version, and leaves the checksum pair as it is. The checksum box
// says whether the pair is correct; "Update Checksum" writes the correct pair at once.
class MiscFrame : public RecordFrame {
    Q_OBJECT
public:
    MiscFrame(RomFile& rom, QWidget* parent);

    // Reads the header; it has no list to fill.
    void Load(LoadingDisplay& loading) override;
    bool ShowsRecordsOf(const RecordTable& table) const override;

    void ShowFirstRecord() override;
    void ShowRecordAgain() override;
    // SaveMiscellaneous: converts every field first; a field that does not convert is reported
    // and nothing is written. The fields are not shown again.
    void SaveShownRecord() override;
    // The header has no list; it is named as what it is.
    QString ShownRecordName() const override;

private:
    void BuildFields();
    void LoadMiscellaneous();
    void ShowChecksum();
    void UpdateChecksum();

    QPushButton* ROMChecksumCMD = nullptr;
    QList<BoundField> bound;

    // The header as read (and as last written): what a list without an entry for its byte
    // keeps.
    RecordValues shown;
};

} // namespace mirelle
