#pragma once
// The reference lists of the Data folder: the names and codes the editors show, read once at
// start-up, and the folder the open dialog starts in.
//
// File format of every list file: a sequence of fields separated by commas or line ends. A text
// field is either enclosed in double quotes (and may then hold commas) or runs to the next comma
// or line end; leading spaces are skipped. Number fields are whole decimal numbers, byte fields
// lie in 0 to 255. Records are read one after another, field by field, so a record may spread
// over several lines. Blank lines are skipped.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvard {

// One entry of a code list: the byte stored in the ROM and the name the editors show.
struct CodeEntry {
    std::uint8_t code = 0;
    QString name;
};

// An ordered list read from one Data file, indexed from 0 in file order.
using CodeList = std::vector<CodeEntry>;

// Where a class's flag sits in an item's 4-byte equip field (Data/ItemEquipCodes.txt).
struct EquipFlag {
    std::uint8_t bit = 0;          // the bit value, e.g. 0x20
    std::uint8_t bytePosition = 1; // which of the 4 bytes, counted from 1
};

// Everything the Data folder provides. The four name lists are refreshed from the image's name
// tables when a file is opened or converted; everything else is read-only after start-up.
struct ReferenceLists {
    // Data/ItemEquipCodes.txt: 32 classes, their equip flag and their names.
    std::vector<EquipFlag> equipFlags;
    QStringList classNames;
    // Data/ItemOffsets.txt: 128 items; the record offsets seed EditorState::itemOffsets.
    QStringList itemNames;
    std::vector<std::uint32_t> itemRecordOffsets;
    CodeList attributeCodes;  // Data/AttributeCodes.txt
    CodeList itemTypeCodes;   // Data/ItemTypeCodes.txt (name first in the file)
    CodeList spellCodes;      // Data/SpellCodes.txt
    CodeList itemCodes;       // Data/ItemCodes.txt, entry j = item code j for j = 0 to 128
    CodeList personCodes;     // Data/PersonCodes.txt (name first in the file): 30 heroes
    QStringList heroNames;    // the names of personCodes
    CodeList statGrowthCodes; // Data/StatGrowthCodes.txt
    QStringList monsterNames; // Data/MonsterCodes.txt: 103 monsters
    CodeList spellTypes;      // Data/SpellTypes.txt
    CodeList moveCodes;       // Data/MoveCodes.txt
    // Data/Stores.txt
    std::uint32_t storeTableOffset = 0;
    QStringList storeNames; // exactly 31
};

// The name of the first entry of `codes` with `code`, or "(unknown NN)" with the code in
// decimal when no entry has it.
QString CodeName(const CodeList& codes, std::uint8_t code);

// Record counts the name tables fix; the shops read Data/ItemCodes.txt by position up to 128.
namespace datafile {
constexpr int kClassCount = 32;
constexpr int kItemCount = 128;
constexpr int kHeroCount = 30;
constexpr int kMonsterCount = 103;
constexpr int kMinimumItemCodes = 129;
constexpr int kStoreCount = 31;
constexpr int kMaximumRecords = 256;
} // namespace datafile

// Splits the text of a Data file into its fields. Returns nothing and sets `error` when a quoted
// field is not closed or is followed by anything but a separator.
std::optional<QStringList> SplitDataFields(const QString& text, QString* error);

// Reads the eleven list files and Data/Stores.txt from `dataFolder`, in the program's fixed
// order. On any missing file, malformed field, byte out of range or wrong record count it
// returns false and sets `error` to a message naming the file, the record and the problem;
// `lists` is then left unchanged.
bool LoadReferenceLists(const QString& dataFolder, ReferenceLists& lists, QString* error);

// Where Defaultpath.txt may lie: the Data folder, or the user's own data folder, which takes
// over when the Data folder cannot be written (as after installation).
struct DefaultPathFiles {
    QString dataFolder;
    QString userFolder;
};

// The file the default folder is read from: the user's copy when there is one, else the Data
// folder's.
QString DefaultPathFileToRead(const DefaultPathFiles& files);

// The file the default folder is written to: the user's copy when there is one or the Data
// folder is not writable, else the Data folder's; so the next start reads what was written.
QString DefaultPathFileToWrite(const DefaultPathFiles& files, bool dataFolderWritable);

// The default folder of the open dialog: the first line of the file DefaultPathFileToRead
// names; empty when that file cannot be read.
QString ReadDefaultPath(const DefaultPathFiles& files);

// Replaces the file DefaultPathFileToWrite names with `folder` and a line end, creating the
// user's data folder when needed. Returns false and sets `error` (naming the file and the
// reason) when the file cannot be written.
bool WriteDefaultPath(const DefaultPathFiles& files, const QString& folder, QString* error);

} // namespace halvard
