#pragma once

#include "RomImage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace halvard {

// A table of length-prefixed names as the game stores them: each entry is one length byte n
// followed by n bytes. Each name is held as its bytes shown as text (see NameText): one
// character per byte, so a name's length is its byte count, an unedited name is written back
// byte for byte, and the name lists the editors show share these texts instead of copying them.
// Every character of a held name is 0-255.
struct NameTable {
    QStringList names;
};

// A name's bytes shown as text, one character per byte (Latin-1), and back; every byte 0-255
// survives the round trip.
QString NameText(QByteArrayView name);
QByteArray NameBytes(const QString& text);

// Where one table lives and what surrounds its entries.
struct NameTableLayout {
    int entryCount = 0;
    // Index of the entry followed by one separator byte (belonging to no entry); -1 for none.
    int separatorAfter = -1;
    // Largest size the game's space for the table holds (see NameTableSize).
    int maxSize = 0;
    // Pointers rewritten at encode: the 24-bit pointer at `pointerOffset` receives the start of
    // entry `entry`.
    struct EntryPointer {
        int entry;
        std::uint32_t pointerOffset;
    };
    QList<EntryPointer> pointers;
};

// Entries 0-127 items, a 0xFF separator, entries 128-159 classes; 0x10088 points at entry 128.
const NameTableLayout& ItemClassNameLayout();
// Entries 0-43 spells, 44-73 heroes, 74-176 monsters; 0x82C8 and 0x82CC point at 44 and 74.
const NameTableLayout& SpellHeroMonsterNameLayout();

constexpr int kItemNameCount = 128;
constexpr int kClassNameCount = 32;
constexpr int kFirstClassEntry = 128;
constexpr int kFirstHeroEntry = 44;
constexpr int kHeroNameCount = 30;
constexpr int kFirstMonsterEntry = 74;
constexpr int kMonsterNameCount = 103;
constexpr int kMaxNameLength = 255;

// Entries plus characters; the separator byte does not count.
int NameTableSize(const NameTable& table);

// A table may be written back when the tables have been relocated (their space is then the
// modder's business) or when it fits the game's original space.
bool PassesSizeCheck(const NameTable& table, const NameTableLayout& layout, bool tablesRelocated);

// Reads the table starting at `offset`; nothing when any of its bytes would lie outside the
// image.
std::optional<NameTable> DecodeNameTable(const RomImage& image, std::uint32_t offset,
                                         const NameTableLayout& layout);

// Writes the table from `offset` on, with its separator, and rewrites the layout's pointers.
// Bytes of an older, longer table beyond the new end stay as they were. Writes nothing and
// returns false when the table, its separator or a pointer would not lie wholly inside the
// image, or when the table does not have the layout's entry count or a name is too long.
bool EncodeNameTable(RomImage& image, std::uint32_t offset, const NameTable& table,
                     const NameTableLayout& layout);

} // namespace halvard
