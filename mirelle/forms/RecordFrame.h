#pragma once

#include <QGroupBox>
#include <QStringList>

namespace mirelle {

class RomFile;

// The base of the editor frames of the main window. The window asks two things of every frame:
// to show its first record (what a click on the frame's tab does) and to write the record it
// shows into the open ROM ("Apply Changes" while the frame is visible). At every open it also
// hands each frame the item names, for the frame's lists of items.
class RecordFrame : public QGroupBox {
    Q_OBJECT
public:
    RecordFrame(RomFile& rom, const char* name, QWidget* parent);

    virtual void ShowFirstRecord() = 0;
    virtual void SaveShownRecord() = 0;
    // Entry i is item i. Frames without lists of items ignore them.
    virtual void SetItemNames(const QStringList& names);

    // The frame's controls in reading order: top to bottom, column by column. Tab follows it.
    const QList<QWidget*>& ReadingOrder() const { return readingOrder; }

protected:
    // A loader marks the record it has put on screen; a saver asks whether the fields show a
    // record of the ROM open now, since values read from an earlier file must never be
    // written into another.
    void MarkRecordShown();
    bool ShowsRecordOfOpenRom() const;
    // Sets the frame's reading order once its controls are laid out.
    void SetReadingOrder(const QList<QWidget*>& controls);

    // A saver's refusal, shown as a warning.
    void Warn(const QString& message);

    RomFile& rom;

private:
    quint64 shownFromOpen = 0; // RomFile::OpenSerial() of the shown record; 0 for none
    QList<QWidget*> readingOrder;
};

} // namespace mirelle
