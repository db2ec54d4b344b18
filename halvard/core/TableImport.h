#pragma once
// The table export's CSV files read back into the open image. Each file found in the folder
// replaces the fields of its table (a missing file leaves its table alone); rows are matched by
// the record number in their first column, and a record without a row is left alone. The shown
// values are read, checked as the window that edits the field checks them; the "(raw)" columns
// beside them and the records' names in the tables only show what the image holds and are not
// read. Names are changed through names.csv, with the naming windows' room checks, and the other
// tables read the names as it gives them, whether the image has them already or not. A cell that
// still reads as the export wrote it changes nothing; one of a field no import writes (a spell's
// code) that differs is left as the image holds it and named in the message. All or nothing: one
// wrong cell and nothing is written.
//
// The promotions give each pair's classes and its item (how many pairs are basic is set by the
// Promotions window's "Reallocate"); the shops give the items of each store's slots, as many as
// it has; the stat blocks give class, growths, stats, battle model and palette and the spell
// list, as many pairs as the block has (slots and spell pairs are added and removed in their
// windows, which move what lies behind).

#include "EditorState.h"

#include <TableFileReader.h>

#include <QString>

namespace halvard {

struct ImportOutcome {
    bool ok = false;
    // For the user: the files read and how many fields and names changed; or up to 20 errors,
    // one a line as "file:line: column: reason", then "Nothing was written."
    QString message;
    // Whether the import changed any name (the names reach the image when it is saved).
    bool namesChanged = false;
    // Whether it changed anything at all.
    bool changed = false;
};

// Checks the table files in `folder` against the open image and, when every cell passed,
// writes the changed fields into the image through WriteImage and the changed names into the
// state's name tables (and the name lists the editors show).
ImportOutcome ImportTables(EditorState& state, const QString& folder);
// The same for files held in memory (a merge's changes) or in a folder.
ImportOutcome ImportTables(EditorState& state, const tablefiles::TableFileSource& files);

// The import without a window: opens `romPath` into `state` (which holds the Data lists) as the
// open dialog does, imports, and saves the image over the file (SaveRomIfUnchanged: through a
// temporary file that replaces it only once complete, and only while the file still holds what
// was read) when every cell passed and anything changed.
ImportOutcome ImportRomFileTables(EditorState& state, const QString& folder,
                                  const QString& romPath);

} // namespace halvard
