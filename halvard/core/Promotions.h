#pragma once
// The promotion table: which class promotes to which. It lies at a fixed place:
//
//   0x21046          N, the number of basic promotions
//   0x21047          N classes that promote, then N again, then the N classes they become
//   0x21048 + 2N     M, the number of special promotions, then M "from" classes, M again and
//                    the M classes they become
//   0x2104A + 2N+2M  K, the number of special promotion items, then K item codes: item j
//                    belongs to special pair j
//
// The game counts on N + M = 17. A pair's "from" byte at f has its "to" byte at f + N + 1
// (basic) or f + M + 1 (special). Class bytes are positions in classNames, item codes positions
// in itemNames.

#include "RomImage.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvard::promotion {

constexpr std::uint32_t kTableOffset = 0x21046;
constexpr int kPairCount = 17;

struct Pair {
    std::uint32_t fromOffset = 0;
    std::uint32_t toOffset = 0;
    std::uint8_t from = 0; // class bytes as read
    std::uint8_t to = 0;
};

// The table as it stands in the image. Pair i is basic for i < basicCount, special after.
struct PromotionTable {
    int basicCount = 0;   // N
    int specialCount = 0; // M, as the image holds it
    std::vector<Pair> pairs;
    int itemCount = 0;             // K
    std::uint32_t itemsOffset = 0; // the first special promotion item
};

// Reads the table; nothing when any of its bytes lies outside the image.
std::optional<PromotionTable> ReadTable(const RomImage& image);

// The list text of a pair: the "from" class name, " to ", the "to" class name.
QString PairText(const QStringList& classNames, std::uint8_t from, std::uint8_t to);

// Stores both class bytes of a pair (offsets as read by ReadTable). False, writing nothing,
// when the offsets lie outside the image.
bool WritePair(RomImage& image, const Pair& pair, std::uint8_t from, std::uint8_t to);

// Where the item of pair i lies: only special pairs with an item (i - N < K) have one.
std::optional<std::uint32_t> SpecialItemOffset(const PromotionTable& table, int pair);
// The item code of pair i, when it has one.
std::optional<std::uint8_t> ReadSpecialItem(const RomImage& image, const PromotionTable& table,
                                            int pair);
// Stores the item code of pair i; false, writing nothing, when the pair has no item.
bool WriteSpecialItem(RomImage& image, const PromotionTable& table, int pair, std::uint8_t item);

// "Reallocate": how many of the 17 pairs count as basic.

// The typed number of basic promotions, or the message that refuses it: "Requires numeric"
// when the text is no number, "Value out of range" when it does not round (halves to even) to
// 1 to 17.
struct BasicCount {
    std::optional<int> count;
    QString message;
};
BasicCount ParseBasicCount(const QString& text);

// When the image's special count M differs from 17 - N, the question to ask before
// reallocating, since the table is then rebuilt for 17 pairs; nothing for a regular table.
std::optional<QString> ReallocationQuestion(const RomImage& image);

// Writes the table again with n basic pairs (1 to 17): the 17 pairs read with the current N
// (N basic, then 17 - N special) keep their order; the first n become basic, the rest special.
// The special promotion items are not touched. False, writing nothing, when n is out of range
// or the table lies outside the image.
bool Reallocate(RomImage& image, int n);

// The message after a successful reallocation.
QString ReallocationDoneMessage();

} // namespace halvard::promotion
