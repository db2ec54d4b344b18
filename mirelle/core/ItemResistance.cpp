/*
 * Ties the nine resistance bytes the editor can show to the look of its check boxes. One constexpr
 * table, indexed by ResistanceDisplay, keeps box states and holder value together, so a display is
 * looked up by index and a stored byte by searching the holder values. The check for a missing
 * amount uses the holder's text instead.
 */
#include "ItemResistance.h"

#include "NumberText.h"

namespace mirelle {

bool HolderLacksAmount(const QString& holderText) {
    const auto value = ByteFromText(holderText);
    return value && (*value == FireValue || *value == WaterValue || *value == ShadowValue ||
                     *value == BoltValue);
}

namespace {

constexpr BoxLook Off{false, true};      // unchecked, enabled
constexpr BoxLook Blocked{false, false}; // unchecked, disabled
constexpr BoxLook On{true, true};        // checked, enabled

constexpr ResistanceLook ElementLook(int element, bool eighty) {
    ResistanceLook look{{Blocked, Blocked, Blocked, Blocked}, On, Blocked, 0};
    look.elements[element] = On;
    if (eighty) {
        look.fifty = Blocked;
        look.eighty = On;
    }
    constexpr int values[] = {FireValue, WaterValue, ShadowValue, BoltValue};
    // Element 2 gives 64 + 5 = 69 at 50% and 64 + 15 = 79 at 80%.
    look.holder = values[element] + (eighty ? EightyValue : FiftyValue);
    return look;
}

// Indexed by ResistanceDisplay.
constexpr std::array<ResistanceLook, 9> Looks{{
    {{Off, Off, Off, Off}, Blocked, Blocked, 0},
    ElementLook(0, false),
    ElementLook(0, true),
    ElementLook(1, false),
    ElementLook(1, true),
    ElementLook(2, false),
    ElementLook(2, true),
    ElementLook(3, false),
    ElementLook(3, true),
}};

} // namespace

const ResistanceLook& LookOf(ResistanceDisplay display) {
    return Looks[static_cast<std::size_t>(display)];
}

std::optional<ResistanceDisplay> DisplayForByte(quint8 value) {
    for (std::size_t n = 0; n < Looks.size(); ++n)
        if (Looks[n].holder == value)
            return static_cast<ResistanceDisplay>(n);
    return std::nullopt;
}

} // namespace mirelle
