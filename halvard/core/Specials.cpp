/*
 * Maps each special field to a fixed offset and reads or writes the single byte there. Reads and
 * writes, including those of the weapon switch, go through SpecialOffset and a check against the
 * image size, so a short image yields no value or a refused write.
 */
#include "Specials.h"

namespace halvard {

std::uint32_t SpecialOffset(SpecialByte field) {
    switch (field) {
    case SpecialByte::BreathOwner:
        return 0x240E1;
    case SpecialByte::BreathChance:
        return 0x240A7;
    case SpecialByte::BreathLevel2:
        return 0x240C7;
    case SpecialByte::BreathLevel3:
        return 0x240CF;
    case SpecialByte::BreathLevel4:
        return 0x240D7;
    case SpecialByte::BasicSpell:
        return 0x2114D;
    case SpecialByte::Spellpower:
        return 0xBB75;
    case SpecialByte::SuperAttack:
        return 0x1B15EB;
    case SpecialByte::CurseChance:
        return 0x9FBF;
    case SpecialByte::StunChance:
        return 0x9FD9;
    case SpecialByte::WeaponSwitch:
        return 0x9F14;
    }
    // Reached only by a value that is none of the enumerators.
    return 0;
}

bool ComplainsWhenLeft(SpecialByte field) {
    return field == SpecialByte::BreathChance;
}

std::optional<std::uint8_t> ReadSpecial(const RomImage& image, SpecialByte field) {
    const std::uint32_t offset = SpecialOffset(field);
    if (offset >= image.size())
        return std::nullopt;
    return image[offset];
}

bool WriteSpecial(RomImage& image, SpecialByte field, int value) {
    const std::uint32_t offset = SpecialOffset(field);
    // The range is tested while the value is still an int; the cast below would turn 256 into 0.
    if (value < 0 || value > 255 || offset >= image.size())
        return false;
    WriteImageByte(image, offset, static_cast<std::uint8_t>(value));
    return true;
}

bool WeaponSwitchTicked(const RomImage& image) {
    // An empty optional never equals a value, so a missing byte needs no test of its own.
    return ReadSpecial(image, SpecialByte::WeaponSwitch) == kWeaponSwitchOn;
}

bool WriteWeaponSwitch(RomImage& image, bool ticked) {
    return WriteSpecial(image, SpecialByte::WeaponSwitch,
                        ticked ? kWeaponSwitchOn : kWeaponSwitchOff);
}

} // namespace halvard
