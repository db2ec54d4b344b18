#pragma once
// A hack kept as a folder, for version control: DIR/patches/ holds IPS and BPS patches for what
// no table describes (code, graphics), DIR/tables/ the table export. Building it applies the
// patches in name order to the clean ROM (a BPS patch is checked against the ROM it was made
// for), imports the tables, then updates the checksum, all in memory; the built ROM is written
// once, only when every step passed. Taking a hack apart is the reverse: the tables exported from
// the hacked ROM, and one patch "rest.bps" with exactly the bytes that the tables do not rebuild.
// The steps are the same for both programs; each gives its own import, checksum and export.

#include "FileWriter.h"

#include <Romkit.h>

#include <QString>

#include <functional>
#include <vector>

namespace desktop {

// What a program does for a hack folder. A step's text is empty when it worked, else why not;
// a step that fails ends the command, and the bytes it was given are not used again.
struct HackSteps {
    QString program; // "HalvardEdit": the folder's README.txt names the command
    // Reads a ROM a command is given (the clean ROM, the hacked ROM) as the program's patch
    // commands read one; `what` names it in the message ("The clean ROM").
    std::function<bool(const QString& path, const QString& what, romkit::Bytes* rom,
                       QString* error)>
        readRom;
    // Imports the table files of `folder` into `rom`, all or nothing, through the program's own
    // import.
    std::function<QString(romkit::Bytes& rom, const QString& folder)> importTables;
    // Writes the checksum `rom` should carry into it.
    std::function<QString(romkit::Bytes& rom)> updateChecksum;
    // The table export of `rom`: its files, or false with `error`.
    std::function<bool(const romkit::Bytes& rom, std::vector<FileToWrite>* files, QString* error)>
        exportTables;
};

// What a hack command did: a text for the user either way; nothing written unless ok.
struct HackOutcome {
    bool ok = false;
    QString message;
};

// The folder's parts.
inline constexpr char kHackPatchesFolder[] = "patches";
inline constexpr char kHackTablesFolder[] = "tables";
inline constexpr char kRestPatchName[] = "rest.bps";

// The ROM the folder builds from `clean`, or in `error` the step that failed and why:
// "patches/02-font.bps: This patch was made for another ROM: ..." or "tables: enemies.csv:7: ...".
struct BuiltHack {
    romkit::Bytes rom;
    QString error;
};
BuiltHack BuildHack(romkit::Bytes clean, const QString& folder, const HackSteps& steps);

// --build-hack CLEAN DIR OUT: builds the ROM and writes it to `outPath` through ReplaceFile, so a
// failure at any step leaves OUT as it was.
HackOutcome BuildHackFile(const QString& cleanPath, const QString& folder, const QString& outPath,
                          const HackSteps& steps);

// --export-hack CLEAN HACKED DIR: writes into `folder`, which must be new or empty, the table
// export of HACKED in tables/, the patch rest.bps in patches/ (left out when the tables rebuild
// every byte) and a README.txt, so that building the folder from CLEAN gives HACKED byte for byte.
// Nothing is written when that cannot be reached.
HackOutcome ExportHackFolder(const QString& cleanPath, const QString& hackedPath,
                             const QString& folder, const HackSteps& steps);

} // namespace desktop
