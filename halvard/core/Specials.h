#pragma once
// Single bytes of the game's code and data that govern special abilities, each at a fixed
// offset: one character's fire breath (its owner, a chance and three level thresholds), the
// basic spell of one class, two values counted in quarters, two paralysis chances, and the
// switch that makes one monster take damage from a single weapon only.

#include "RomImage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace halvard {

enum class SpecialByte {
    BreathOwner,  // index into the spell, hero and monster name table (0 to 176)
    BreathChance, // the breath is used with a chance of 1 in this
    BreathLevel2, // the level from which the breath has level 2
    BreathLevel3,
    BreathLevel4,
    BasicSpell,   // spell code (Data/SpellCodes.txt) of one class's basic spell
    Spellpower,   // spell power after promotion, in quarters
    SuperAttack,  // attack in super mode, in quarters
    CurseChance,  // paralysis by curse with a chance of 1 in this
    StunChance,   // paralysis by stun with a chance of 1 in this
    WeaponSwitch, // 0x66 when one monster can only be damaged by one weapon, else 0x60
};

// The byte fields of the window, each stored as typed: numbers 0 to 255.
constexpr std::array<SpecialByte, 8> kSpecialNumberFields = {
    SpecialByte::BreathChance, SpecialByte::BreathLevel2, SpecialByte::BreathLevel3,
    SpecialByte::BreathLevel4, SpecialByte::Spellpower,   SpecialByte::SuperAttack,
    SpecialByte::CurseChance,  SpecialByte::StunChance};

constexpr std::uint8_t kWeaponSwitchOn = 0x66;
constexpr std::uint8_t kWeaponSwitchOff = 0x60;

// The byte's fixed ROM offset.
std::uint32_t SpecialOffset(SpecialByte field);

// Whether leaving the field with a text that is not a byte says so ("Invalid Input"); every
// other field just stores nothing then. Only the breath chance complains.
bool ComplainsWhenLeft(SpecialByte field);

// The byte; nothing when its offset lies outside the image.
std::optional<std::uint8_t> ReadSpecial(const RomImage& image, SpecialByte field);

// Stores `value`. Returns false and writes nothing when it lies outside 0 to 255 or the offset
// outside the image.
bool WriteSpecial(RomImage& image, SpecialByte field, int value);

// Ticked only when the switch byte is 0x66; any other value (or an image too short to hold it)
// reads as cleared. Reading never writes.
bool WeaponSwitchTicked(const RomImage& image);

// Writes 0x66 when ticked, 0x60 when cleared. False, writing nothing, outside the image.
bool WriteWeaponSwitch(RomImage& image, bool ticked);

} // namespace halvard
