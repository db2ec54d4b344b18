/*
 * Checks the core functions that read and write single special bytes in a ROM image, without any
 * window. Offsets and switch values are written out as literals, so a changed constant in the core
 * code fails here. Writes are judged by comparing whole images, and refused ones must leave the
 * image untouched.
 */
#include "core/Specials.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// Each special byte reads and writes its own fixed offset and nothing else.
TEST(Specials, EachByteLivesAtItsFixedOffset) {
    const std::pair<SpecialByte, std::uint32_t> cases[] = {
        {SpecialByte::BreathOwner, 0x240E1},  {SpecialByte::BreathChance, 0x240A7},
        {SpecialByte::BreathLevel2, 0x240C7}, {SpecialByte::BreathLevel3, 0x240CF},
        {SpecialByte::BreathLevel4, 0x240D7}, {SpecialByte::BasicSpell, 0x2114D},
        {SpecialByte::Spellpower, 0xBB75},    {SpecialByte::SuperAttack, 0x1B15EB},
        {SpecialByte::CurseChance, 0x9FBF},   {SpecialByte::StunChance, 0x9FD9},
        {SpecialByte::WeaponSwitch, 0x9F14},
    };
    const RomImage original = fixture::BuildImage();
    for (const auto& [field, offset] : cases) {
        RomImage image = original;
        image[offset] = 0xC3;
        EXPECT_EQ(ReadSpecial(image, field), 0xC3) << offset;

        RomImage expected = original;
        expected[offset] = 201;
        // Starts again from the original, so the 0xC3 poked for the read cannot affect the write
        // check.
        image = original;
        EXPECT_TRUE(WriteSpecial(image, field, 201)) << offset;
        EXPECT_TRUE(image == expected) << offset;
    }
}

TEST(Specials, RefuseValuesOutsideAByteAndOffsetsOutsideTheImage) {
    const RomImage original = fixture::BuildImage();
    RomImage image = original;
    // Cut down to a byte, 256 would become 0 and -1 would become 255; both must be refused
    // instead.
    EXPECT_FALSE(WriteSpecial(image, SpecialByte::StunChance, 256));
    EXPECT_FALSE(WriteSpecial(image, SpecialByte::StunChance, -1));
    EXPECT_TRUE(image == original);

    // The size equals the attack's offset, so the last valid index is 0x1B15EA and a bounds check
    // that is off by one fails.
    const RomImage shortImage(0x1B15EB, 0x11); // ends just before the super-mode attack
    image = shortImage;
    EXPECT_FALSE(ReadSpecial(image, SpecialByte::SuperAttack));
    EXPECT_FALSE(WriteSpecial(image, SpecialByte::SuperAttack, 4));
    EXPECT_TRUE(image == shortImage);
    // A short image blocks just the bytes it lacks: this offset, 0x240E1, is still inside and
    // holds the fill value.
    EXPECT_EQ(ReadSpecial(image, SpecialByte::BreathOwner), 0x11);
}

TEST(Specials, OnlyTheBreathChanceComplainsWhenLeft) {
    for (SpecialByte field : kSpecialNumberFields)
        EXPECT_EQ(ComplainsWhenLeft(field), field == SpecialByte::BreathChance)
            << SpecialOffset(field);
}

// The switch reads ticked only for 0x66; reading never writes, and writing gives 0x66 or 0x60.
TEST(Specials, TheWeaponSwitchIsTickedOnlyFor0x66) {
    const RomImage original = fixture::BuildImage();
    // 0x65 and 0x67 are the neighbours of 0x66, and 0xE6 differs from it in the top bit alone, so
    // the whole byte has to be compared.
    for (const std::uint8_t byte : {0x66, 0x60, 0x00, 0x65, 0x67, 0xE6, 0xFF}) {
        RomImage image = original;
        image[0x9F14] = byte;
        const RomImage before = image;
        EXPECT_EQ(WeaponSwitchTicked(image), byte == 0x66) << int{byte};
        EXPECT_TRUE(image == before) << int{byte};
    }
    for (const bool ticked : {true, false}) {
        RomImage image = original;
        // Neither switch value, so both writes have to change the byte.
        image[0x9F14] = 0x42;
        RomImage expected = image;
        expected[0x9F14] = ticked ? 0x66 : 0x60;
        EXPECT_TRUE(WriteWeaponSwitch(image, ticked));
        EXPECT_TRUE(image == expected) << ticked;
    }
    // The switch byte would be the first one past the end. It counts as unticked although every
    // byte present is 0x66.
    EXPECT_FALSE(WeaponSwitchTicked(RomImage(0x9F14, 0x66)));
}

} // namespace
} // namespace halvard
