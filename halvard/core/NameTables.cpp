/*
 * Converts between length-prefixed name tables in the image and lists of Latin-1 text, guided by a
 * layout that gives the entry count, separator and pointers. Decoding walks the entries in order,
 * since an entry's start depends on the lengths before it. Encoding first checks everything in
 * CanEncode, then builds the table in a buffer while rewriting the pointers, and writes the buffer
 * last. EncodeNameTable does not apply the size limit, so callers that need it must call
 * PassesSizeCheck first.
 */
#include "NameTables.h"

#include <vector>

namespace halvard {

namespace {

constexpr std::uint8_t kSeparator = 0xFF;

// Bytes the encoded table takes, separator included.
std::uint64_t EncodedLength(const NameTable& table, const NameTableLayout& layout) {
    // Unlike NameTableSize, this counts the separator, because it bounds the bytes actually
    // written.
    std::uint64_t length = layout.separatorAfter >= 0 ? 1 : 0;
    for (const QString& name : table.names)
        length += 1 + static_cast<std::uint64_t>(name.size());
    return length;
}

bool CanEncode(const RomImage& image, std::uint32_t offset, const NameTable& table,
               const NameTableLayout& layout) {
    if (table.names.size() != layout.entryCount)
        return false;
    for (const QString& name : table.names) {
        // The length prefix is one byte: 256 characters would be stored as length 0 and misplace
        // the entries after it.
        if (name.size() > kMaxNameLength)
            return false;
    }
    const std::uint64_t end = offset + EncodedLength(table, layout);
    // The pointers hold 24 bits, so every entry start must stay within their range.
    if (end > image.size() || end > kRomPointerMax + 1ull)
        return false;
    // Every pointer is tested before the first write, because encoding changes them one by one and
    // cannot undo that.
    for (const auto& pointer : layout.pointers) {
        if (!PointerFits(image, pointer.pointerOffset))
            return false;
    }
    return true;
}

} // namespace

QString NameText(QByteArrayView name) {
    return QString::fromLatin1(name);
}

QByteArray NameBytes(const QString& text) {
    return text.toLatin1();
}

const NameTableLayout& ItemClassNameLayout() {
    static const NameTableLayout layout{
        .entryCount = kItemNameCount + kClassNameCount,
        .separatorAfter = kItemNameCount - 1,
        .maxSize = 1680,
        .pointers = {{kFirstClassEntry, rom::kClassNamesPointer}},
    };
    return layout;
}

const NameTableLayout& SpellHeroMonsterNameLayout() {
    static const NameTableLayout layout{
        .entryCount = kFirstMonsterEntry + kMonsterNameCount,
        .separatorAfter = -1,
        .maxSize = 1594,
        .pointers = {{kFirstHeroEntry, rom::kHeroNamesPointer},
                     {kFirstMonsterEntry, rom::kMonsterNamesPointer}},
    };
    return layout;
}

int NameTableSize(const NameTable& table) {
    // Starts at the entry count for the length bytes: names of 3 and 5 characters give 2 + 8 = 10.
    qsizetype size = table.names.size();
    for (const QString& name : table.names)
        size += name.size();
    return static_cast<int>(size);
}

bool PassesSizeCheck(const NameTable& table, const NameTableLayout& layout, bool tablesRelocated) {
    return tablesRelocated || NameTableSize(table) <= layout.maxSize;
}

std::optional<NameTable> DecodeNameTable(const RomImage& image, std::uint32_t offset,
                                         const NameTableLayout& layout) {
    NameTable table;
    table.names.reserve(layout.entryCount);
    std::uint64_t p = offset;
    for (int i = 0; i < layout.entryCount; ++i) {
        // Also catches a position that skipping the separator moved past the end.
        if (p >= image.size())
            return std::nullopt;
        const std::uint8_t length = image[p];
        // A name may end exactly at the image's end: in 100 bytes, p = 95 allows length 4 but not
        // 5.
        if (p + 1 + length > image.size())
            return std::nullopt;
        table.names.append(
            NameText(QByteArrayView(reinterpret_cast<const char*>(image.data() + p + 1), length)));
        p += 1 + length;
        // The separator is skipped whatever its value; encode writes it back as 0xFF.
        if (i == layout.separatorAfter)
            ++p;
    }
    return table;
}

bool EncodeNameTable(RomImage& image, std::uint32_t offset, const NameTable& table,
                     const NameTableLayout& layout) {
    if (!CanEncode(image, offset, table, layout))
        return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(EncodedLength(table, layout));
    for (int i = 0; i < layout.entryCount; ++i) {
        for (const auto& pointer : layout.pointers) {
            // Must run before the length byte is pushed, while the buffer's size is still this
            // entry's start: 300 bytes built for a table at 0x1000 give 0x112C.
            if (pointer.entry == i)
                WriteRomPointer(image, pointer.pointerOffset,
                                offset + static_cast<std::uint32_t>(bytes.size()));
        }
        // The name's bytes as NameBytes gives them, without an array per name.
        const QString& name = table.names[i];
        bytes.push_back(static_cast<std::uint8_t>(name.size()));
        // The cast keeps the low eight bits, so this relies on held names staying within 0-255.
        for (const QChar c : name)
            bytes.push_back(static_cast<std::uint8_t>(c.unicode()));
        if (i == layout.separatorAfter)
            bytes.push_back(kSeparator);
    }
    WriteImage(image, offset, bytes);
    return true;
}

} // namespace halvard
