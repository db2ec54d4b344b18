/*
 * Reads and edits the promotion table, whose parts have no fixed places: each offset follows from
 * the counts stored before it. From kTableOffset on come N, N "from" classes, N again, N "to"
 * classes, then the same four parts for the M special pairs, then K and K item bytes. ReadTable
 * turns this into a PromotionTable of offsets and values, which the item functions use to find
 * their bytes. Reallocate moves the border between basic and special pairs and can change those
 * offsets, so a table read before it must be read again.
 */
#include "Promotions.h"

#include "InputHelpers.h"
#include "NameLists.h"

#include <NumberText.h>
#include <Rounding.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace halvard::promotion {

namespace {

constexpr std::uint32_t kBasicFrom = kTableOffset + 1;
// The 17 pairs with their four counts fill the table up to here, where K follows.
constexpr std::uint32_t kRebuiltTableSize = 2 * kPairCount + 4;

struct Counts {
    int basic = 0;
    int special = 0;
};

// N, and M as the image holds it; nothing when the bytes lie outside the image.
std::optional<Counts> ReadCounts(const RomImage& image) {
    if (!BytesFit(image, kTableOffset, 1))
        return std::nullopt;
    const int basic = image[kTableOffset];
    // Skips both copies of N and both class lists. With N = 12, M lies at kTableOffset + 26.
    const std::uint32_t specialCount = kTableOffset + 2 + 2 * static_cast<std::uint32_t>(basic);
    if (!BytesFit(image, specialCount, 1))
        return std::nullopt;
    return Counts{basic, image[specialCount]};
}

// The first special "from" byte, right after M: kTableOffset + 27 when N is 12.
std::uint32_t SpecialFrom(int basicCount) {
    return kTableOffset + 3 + 2 * static_cast<std::uint32_t>(basicCount);
}

// The "from" and "to" offsets of the first `limit` pairs of a table of `basic` basic and
// `special` special pairs.
std::vector<Pair> PairPlaces(int basic, int special, int limit) {
    // Basic pairs come first, so an index below `basic` is a basic pair and the rest are special.
    // A "to" byte lies one group length plus one after its "from" byte, the extra one being the
    // repeated count between the two lists.
    std::vector<Pair> pairs;
    for (int j = 0; j < basic && j < limit; ++j) {
        const std::uint32_t f = kBasicFrom + static_cast<std::uint32_t>(j);
        pairs.push_back({f, f + static_cast<std::uint32_t>(basic) + 1});
    }
    for (int j = 0; j < special && basic + j < limit; ++j) {
        const std::uint32_t f = SpecialFrom(basic) + static_cast<std::uint32_t>(j);
        pairs.push_back({f, f + static_cast<std::uint32_t>(special) + 1});
    }
    return pairs;
}

// Fills in the class bytes of the pairs; false when one lies outside the image.
bool ReadPairBytes(const RomImage& image, std::vector<Pair>& pairs) {
    for (Pair& pair : pairs) {
        if (!BytesFit(image, pair.fromOffset, 1) || !BytesFit(image, pair.toOffset, 1))
            return false;
        pair.from = image[pair.fromOffset];
        pair.to = image[pair.toOffset];
    }
    return true;
}

// The table's bytes with `basic` of the 17 pairs basic, from 0x21046 up to K.
std::array<std::uint8_t, kRebuiltTableSize> RebuiltTable(const std::vector<Pair>& pairs,
                                                         int basic) {
    // Each group writes its count twice, once before each list. With 12 basic pairs the groups
    // take 26 and 12 bytes, 38 in all; with 17 they take 36 and 2, the special group being just
    // two zero counts. The size is therefore the same for every split, provided `pairs` holds all
    // 17.
    std::array<std::uint8_t, kRebuiltTableSize> bytes{};
    auto out = bytes.begin();
    const auto writeGroup = [&](std::size_t first, std::size_t count) {
        *out++ = static_cast<std::uint8_t>(count);
        for (std::size_t j = first; j < first + count; ++j)
            *out++ = pairs[j].from;
        *out++ = static_cast<std::uint8_t>(count);
        for (std::size_t j = first; j < first + count; ++j)
            *out++ = pairs[j].to;
    };
    writeGroup(0, static_cast<std::size_t>(basic));
    writeGroup(static_cast<std::size_t>(basic), static_cast<std::size_t>(kPairCount - basic));
    return bytes;
}

} // namespace

std::optional<PromotionTable> ReadTable(const RomImage& image) {
    const auto counts = ReadCounts(image);
    if (!counts)
        return std::nullopt;
    PromotionTable table;
    table.basicCount = counts->basic;
    table.specialCount = counts->special;
    table.pairs = PairPlaces(counts->basic, counts->special, counts->basic + counts->special);
    if (!ReadPairBytes(image, table.pairs))
        return std::nullopt;
    // K follows the special group: with N = 12 and M = 5 it lies at kTableOffset + 38.
    const std::uint32_t itemCount =
        SpecialFrom(counts->basic) + 1 + 2 * static_cast<std::uint32_t>(counts->special);
    // K itself must be inside the image before it is read as the length of the item list, so the
    // order of the two tests matters.
    if (!BytesFit(image, itemCount, 1) || !BytesFit(image, itemCount + 1, image[itemCount]))
        return std::nullopt;
    table.itemCount = image[itemCount];
    table.itemsOffset = itemCount + 1;
    return table;
}

QString PairText(const QStringList& classNames, std::uint8_t from, std::uint8_t to) {
    return ListedName(classNames, from) + QStringLiteral(" to ") + ListedName(classNames, to);
}

// Both places are tested before either is written, so a failure never leaves half a pair changed.
bool WritePair(RomImage& image, const Pair& pair, std::uint8_t from, std::uint8_t to) {
    if (!BytesFit(image, pair.fromOffset, 1) || !BytesFit(image, pair.toOffset, 1))
        return false;
    WriteImageByte(image, pair.fromOffset, from);
    WriteImageByte(image, pair.toOffset, to);
    return true;
}

// Items are counted from the first special pair: with 12 basic pairs, pair 14 uses item 2. Basic
// pairs have no item, nor do special pairs from index K on, as K may be smaller than M.
std::optional<std::uint32_t> SpecialItemOffset(const PromotionTable& table, int pair) {
    const int special = pair - table.basicCount;
    if (pair < 0 || pair >= static_cast<int>(table.pairs.size()) || special < 0 ||
        special >= table.itemCount)
        return std::nullopt;
    return table.itemsOffset + static_cast<std::uint32_t>(special);
}

// The offset comes from `table`, not from the image, so it is tested again against the image given
// here.
std::optional<std::uint8_t> ReadSpecialItem(const RomImage& image, const PromotionTable& table,
                                            int pair) {
    const auto offset = SpecialItemOffset(table, pair);
    if (!offset || !BytesFit(image, *offset, 1))
        return std::nullopt;
    return image[*offset];
}

bool WriteSpecialItem(RomImage& image, const PromotionTable& table, int pair, std::uint8_t item) {
    const auto offset = SpecialItemOffset(table, pair);
    if (!offset || !BytesFit(image, *offset, 1))
        return false;
    WriteImageByte(image, *offset, item);
    return true;
}

BasicCount ParseBasicCount(const QString& text) {
    const std::optional<double> value = recordkit::ParseDecimal(text);
    if (!value)
        return {std::nullopt, QStringLiteral("Requires numeric")};
    // Far beyond 17 the number need not be rounded to be refused.
    if (std::abs(*value) <= kPairCount + 1) {
        // Halves go to the even neighbour: 1.5 gives 2, but 0.5 gives 0 and 17.5 gives 18, which
        // are both refused. The test above also keeps the cast to long within range.
        const auto n = static_cast<long>(desktop::RoundHalfEven(*value));
        if (n >= 1 && n <= kPairCount)
            return {static_cast<int>(n), {}};
    }
    return {std::nullopt, QStringLiteral("Value out of range")};
}

// Nothing means there is no need to ask: either the counts cannot be read, or the table already
// holds 17 pairs.
std::optional<QString> ReallocationQuestion(const RomImage& image) {
    const auto counts = ReadCounts(image);
    if (!counts || counts->basic + counts->special == kPairCount)
        return std::nullopt;
    return QStringLiteral("The promotion table holds %1 basic and %2 special promotions, not %3 "
                          "in all. Reallocating rebuilds it for %3 pairs, which moves the list "
                          "of special promotion items. Rebuild the table?")
        .arg(counts->basic)
        .arg(counts->special)
        .arg(kPairCount);
}

// Makes the first `n` of the 17 pairs basic and the rest special, keeping their order. K and the
// items are not rewritten, so items shift against the pairs: going from 12 to 13 basic pairs, pair
// 13 changes from item 1 to item 0.
bool Reallocate(RomImage& image, int n) {
    const auto counts = ReadCounts(image);
    if (n < 1 || n > kPairCount || !counts || !BytesFit(image, kTableOffset, kRebuiltTableSize))
        return false;
    // The 17 pairs as the current N places them, whatever M the image holds.
    std::vector<Pair> pairs =
        PairPlaces(counts->basic, std::max(kPairCount - counts->basic, 0), kPairCount);
    // All class bytes are copied out before the write, which covers the same bytes they are read
    // from.
    if (!ReadPairBytes(image, pairs))
        return false;
    WriteImage(image, kTableOffset, RebuiltTable(pairs, n));
    return true;
}

QString ReallocationDoneMessage() {
    return QStringLiteral("Reallocation Successful");
}

} // namespace halvard::promotion
