#pragma once
// Opening a file into the editor state and saving the image back over it.

#include "EditorState.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace halvard {

// True when a file name ends in the three letters "smd" in any letter case (ROM.SMD, rom.smd
// and romsmd all count): such a file is an SMD copier dump.
bool IsSmdFileName(const QString& fileName);

// Opens `path` into `state`. The new state is built apart from the current one and handed over
// only when every step has passed, so a failed open leaves path, image, offsets and names as
// they were.
//
// A raw image is read whole and resolved (ResolveTableOffsets); an SMD dump is read as its
// first 0x200000 bytes (a dump shorter than that fails) and left unresolved, keeping the
// previous offsets and names. For both, the store layout is read; then the name tables are
// decoded (raw images only) and romPath is set. Returns false on any failure: the file cannot
// be opened or read, is not a regular file (a folder, a FIFO, a device), is empty or larger
// than rom::kLargestImageSize (4 MiB; an SMD dump may have its 512-byte header more), is too
// short for the fixed pointer locations, or names tables outside the image.
bool OpenRom(EditorState& state, const QString& path);

// OpenRom for a command without a window, which has to say why it failed: empty when `path` is
// now open as an image the editors can work on, else the reason naming the file (missing or
// unreadable, not an image the editors open, an SMD dump not yet converted). A failed open
// leaves `state` as OpenRom does.
QString OpenEditableRom(EditorState& state, const QString& path);

// The state that opening a raw image gives: a copy of `state` (Data lists, default folder) with
// `image` as the open image at `path`, its tables resolved, its store layout read and its name
// tables decoded into the name lists. `fileBytes` is what the file at `path` holds, which the
// save's changed-on-disk check compares the file with (FileBytes of `image` when the image is
// what was read from the file). Nothing, and `state` left as it was, when the tables cannot be
// resolved or the stores or name tables lie outside the image. The open and the SMD converter
// both make a raw image the open one through here.
std::optional<EditorState> StateForRawImage(EditorState& state, RomImage image, const QString& path,
                                            FileBytes fileBytes);

enum class SaveOutcome {
    NothingOpen,    // romPath is empty: nothing done, nothing to show
    Saved,          // the whole image was written over romPath
    UnconvertedSmd, // an SMD dump must be converted before it can be saved: nothing written
    WriteFailed,    // the file was left as it was; see SaveResult::error
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NothingOpen;
    QString error; // for WriteFailed: the file and the reason
    // For Saved: the name tables left out because they would run past the image's end.
    QStringList namesNotSaved = {};
};

// Writes the whole image to `path` through desktop::ReplaceFile: a temporary file that replaces
// the file there only once complete and on the disk. Returns false, with `error` naming the
// path and the system's reason, leaving the disk as it was, when the path is empty, is not a
// regular file or cannot be written.
bool SaveImageFile(const RomImage& image, const QString& path, QString* error);

// Encodes the name tables that pass their size checks and writes the whole image over romPath
// from offset 0, through a temporary file that replaces the old one only once complete.
// After a save the saved image is the reference the next save compares with.
SaveResult SaveRom(EditorState& state);

// SaveRom for a command that opened the file itself and asks no one: when the file no longer
// holds what was read (ChangedOnDisk: another program rewrote, replaced or deleted it), nothing is
// written and the outcome is WriteFailed, saying so. The check is made just before the new file
// takes the old one's place, while no other such save of the file can come in between.
SaveResult SaveRomIfUnchanged(EditorState& state);

// The message when a save failed (`error` as in SaveResult::error).
QString SaveFailedMessage(const QString& error);
// The warning when a save left out a name table (`names` as in SaveResult::namesNotSaved).
QString NamesNotSavedMessage(const QString& names);

// True when a raw image is open and the file at romPath no longer holds what was read at open
// or written by the last save: another program changed, replaced or deleted it. The file is
// compared byte for byte with those bytes, so a change that keeps the size and the modification
// time is seen too. When those bytes are no longer known (the image was replaced other than
// through WriteImage), the file counts as changed, so that the user is asked.
bool ChangedOnDisk(const EditorState& state);

// True when opening `path` failed because its name was not valid in the system's encoding: the
// name reached the program with its undecodable bytes replaced by U+FFFD, so no such file exists.
bool NameNotInSystemEncoding(const QString& path);

} // namespace halvard
