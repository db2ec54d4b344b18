#pragma once

// The resistance byte of weapons and armor (secondary record +5): one element value plus one
// amount value. The editor shows nine byte values through six check boxes; every other byte
// shows as "no element, no amount".

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace mirelle {

constexpr int FireValue = 16;
constexpr int WaterValue = 32;
constexpr int ShadowValue = 64;
constexpr int BoltValue = 128;
constexpr int FiftyValue = 5;
constexpr int EightyValue = 15;

// The boxes keep the byte in a hidden text, the holder; the savers store the holder's text as a
// byte field. True when that byte is an element chosen without its amount (16, 32, 64 or 128):
// nothing may be written then until 50% or 80% is ticked too.
bool HolderLacksAmount(const QString& holderText);

struct BoxLook {
    bool checked;
    bool enabled;
};

// What one display procedure leaves on screen: the element boxes in the order fire, water,
// shadow, lightning, then the 50% and 80% boxes, and the holder value.
struct ResistanceLook {
    std::array<BoxLook, 4> elements;
    BoxLook fifty;
    BoxLook eighty;
    int holder;
};

enum class ResistanceDisplay {
    Empty,
    Fire50,
    Fire80,
    Water50,
    Water80,
    Shadow50,
    Shadow80,
    Bolt50,
    Bolt80
};

const ResistanceLook& LookOf(ResistanceDisplay display);

// The display procedure that shows a stored byte, if it has one (0 has the empty display).
std::optional<ResistanceDisplay> DisplayForByte(quint8 value);

} // namespace mirelle
