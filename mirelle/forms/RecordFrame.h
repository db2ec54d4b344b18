#pragma once

#include "core/FieldTables.h"
#include <QGroupBox>
#include <QStringList>

#include <functional>

class QListWidget;

namespace mirelle {

class LoadingDisplay;
class RomFile;

// The base of the editor frames of the main window. The window asks two things of every frame:
// to show its first record (what a click on the frame's tab does) and to write the record it
// shows into the open ROM ("Apply Changes" while the frame is visible). At every open it lets
// each frame load what it lists, and hands each frame the item names, for the frame's lists of
// items. Before the program ends, and before the shown record gives way to another, it asks
// whether that record has edits not applied yet.
class RecordFrame : public QGroupBox {
    Q_OBJECT
public:
    RecordFrame(RomFile& rom, const char* name, QWidget* parent);

    // At every open, in the window's load order: fills the frame's lists from the open ROM.
    virtual void Load(LoadingDisplay& loading);
    // Asked of every frame before any saver runs. `shown` is the frame whose record is saved;
    // none while a tab without a frame shows, when each frame saves what SaveWhileHidden saves.
    // False (after telling the user why) when nothing may be applied.
    virtual bool CheckBeforeApply(const RecordFrame* shown);
    // "Apply Changes" while a tab without a frame shows.
    virtual void SaveWhileHidden();
    // Whether the frame's tab shows the records of `table`.
    virtual bool ShowsRecordsOf(const RecordTable& table) const = 0;

    virtual void ShowFirstRecord() = 0;
    // Shows record `record` as a click on its entry in the frame's list does. A frame of a
    // single record shows it as its tab does.
    virtual void ShowRecord(int record);
    // The record ShowRecord would show again; -1 for a frame of a single record or none shown.
    virtual int ShownRecord() const;
    virtual void SaveShownRecord() = 0;
    // Loads the shown record again, as its saver does, so that the fields show what the file
    // holds now (after an import). Nothing while no record of the open ROM is shown.
    virtual void ShowRecordAgain() = 0;
    // Entry i is item i. Frames without lists of items ignore them.
    virtual void SetItemNames(const QStringList& names);

    // Whether a field the user can edit differs from what the record's loader (or its last
    // save) put there, while the record shown belongs to the open ROM.
    bool HasUnappliedEdits() const;
    // The shown record's name as the user knows it, e.g. its entry in the frame's list without
    // the spaces that pad it.
    virtual QString ShownRecordName() const = 0;

    // The window's question before edits not applied yet on the shown record would be dropped
    // ("Apply the changes to ...?"), asked only while the frame shows: true when the frame may go
    // on, the edits applied or discarded; false when the user keeps the record as it stands.
    void SetEditsQuestion(std::function<bool()> question);

    // The frame's controls in reading order: top to bottom, column by column. Tab follows it.
    const QList<QWidget*>& ReadingOrder() const { return readingOrder; }

signals:
    // The names of the open ROM's items, entry i item i, once a frame's load has read them.
    void ItemNamesLoaded(const QStringList& names);
    // A command of the frame's own did its work; `result` says what, for the status bar.
    void Done(const QString& result);
    // A field changed, or the record was shown or applied: HasUnappliedEdits may say otherwise
    // now.
    void EditsChanged();

protected:
    // A loader marks the record it has put on screen, and a saver that does not load it again
    // marks what it wrote: the fields as they stand are then the record, with nothing left to
    // apply. A saver asks whether the fields show a record of the ROM open now, since values
    // read from an earlier file must never be written into another.
    void MarkRecordShown();
    bool ShowsRecordOfOpenRom() const;
    // Makes `records`, the frame's list of records, ask the window's question before another
    // entry (chosen by a click, a key or from code) replaces a shown record with edits not
    // applied yet. Kept, the list stays on the shown entry, selection included, and nothing is
    // loaded.
    void AskBeforeLeaving(QListWidget* records);
    // Sets the frame's reading order once its controls are laid out.
    void SetReadingOrder(const QList<QWidget*>& controls);

    // A saver's refusal, shown as a warning.
    void Warn(const QString& message);

    RomFile& rom;

private:
    QStringList EditableFieldValues() const;
    void WatchFields();
    bool MayLeaveShownRecord();

    quint64 shownFromOpen = 0; // RomFile::OpenSerial() of the shown record; 0 for none
    QStringList shownValues;   // EditableFieldValues() when the record was marked shown
    QList<QWidget*> readingOrder;
    std::function<bool()> editsQuestion;
};

} // namespace mirelle
