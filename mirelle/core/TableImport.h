#pragma once
// The table export's CSV files read back into the ROM. Each file found in the folder replaces
// the fields of its table (a missing file leaves its table alone); rows are matched by the
// record number in their first column, and a record without a row is left alone. The shown
// values are read, checked as the tab that edits the field checks them; the "(raw)" columns
// beside them only show the stored numbers and are not read. A cell that still reads as the
// export wrote it changes nothing, so names, fields shown only and codes without a list entry
// pass unchanged. All or nothing: one wrong cell and nothing is written.

#include <Romkit.h>

#include <QString>

namespace mirelle {

class RomFile;

struct ImportOutcome {
    bool ok = false;
    // For the user: the files read and how many fields of how many records changed; or up to
    // 20 errors, one a line as "file:line: column: reason", then "Nothing was written."
    QString message;
};

// Checks the table files in `folder` against the open ROM and, when every cell passed, writes
// the changed fields into it and flushes it. The file must still be the one opened.
ImportOutcome ImportTables(RomFile& rom, const QString& folder);

// The same import into a ROM held in memory (a hack folder's build): the cells are planned as
// for the file and the writes made in `rom`; `rom` is left as it was when a cell is refused.
// The message says nothing when it worked.
ImportOutcome ImportTablesIntoBytes(romkit::Bytes& rom, const QString& folder);

// The import without a window, into the ROM file at `romPath`. A copier header is removed from
// the file (as opening it in the window does) only once every cell has passed, and the message
// says so.
ImportOutcome ImportRomFileTables(const QString& folder, const QString& romPath);

} // namespace mirelle
