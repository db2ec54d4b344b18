#pragma once
// One field model for both games: a field's name, where its bytes lie in its record, how its
// value reads (a conversion picked by name) and what it accepts. A game's field tables are
// declarations of these; every service (values, texts, export, import, compare, tooltips, the
// grid) is written once on them in FieldTable.h.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace recordkit {

class Context;

enum class ByteOrder { HighFirst, LowFirst };

struct Place {
    // From the start of the record, or of the field's own entry (Field::apart).
    qint64 offset = 0;
    // Bytes: 1 to 4 for a number, the length of a text.
    int width = 1;
    ByteOrder order = ByteOrder::HighFirst;
    // 0: the value fills its bytes. Else the bits of the (width-byte) value that hold it, shifted
    // down to bit 0; writing it leaves every other bit as it is.
    std::uint32_t mask = 0;
    // A byte the game keeps twice: read from `offset`, written to `offset` and here.
    std::optional<qint64> twin;
    bool isSigned = false; // two's complement
    bool isText = false;   // one Latin-1 character per byte
};

// The values a field takes: minimum to maximum, less `reserve` values kept back from the top
// (a field that shares its room with a terminator). No minimum or maximum: as far as its bits
// go (0 for an unsigned place, -128 for a signed byte).
struct Accepts {
    std::optional<qint64> minimum;
    std::optional<qint64> maximum;
    qint64 reserve = 0;
};

// Which cells a field has in the export: its value as the editors show it, the stored number
// under "<name> (raw)", or both.
enum class Columns { Value, Raw, ValueAndRaw };

// Where a field kept apart from its record starts for record `number`; nothing when there is
// no such entry. The context is the game's own (see Context).
using Locator = std::optional<qint64> (*)(const Context& context, int number);

struct Field {
    QString name; // its column in the export, its name in tooltips and in the windows' bindings
    Place place;
    // The conversion that turns its stored value into text and back: "number", "code",
    // "position", "flags", "option", "text", or one the game registers ("equip", "resistance").
    QString conversion = QStringLiteral("number");
    // The list a code, position, flags or option field names entries of, as the context knows
    // it ("spells", "items").
    QString list;
    Accepts accepts;
    Columns columns = Columns::Value;
    // False for a field that is shown only: the import does not write it, the grid does not
    // edit it.
    bool written = true;
    Locator apart = nullptr;
};

} // namespace recordkit
