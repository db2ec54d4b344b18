#include "core/ApplyDispatch.h"
#include "core/ItemResistance.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

TEST(ApplyDispatch, TheSelectedItemIsSavedByItsKind) {
    using K = ItemKind;
    const struct {
        int item;
        bool shown;
        ItemKind saved;
    } cases[] = {
        // On the item tab, by kind; the separators and no selection save nothing.
        {0, true, K::Weapon},
        {85, true, K::Weapon},
        {86, true, K::None},
        {87, true, K::Armor},
        {147, true, K::Armor},
        {148, true, K::None},
        {149, true, K::Accessory},
        {187, true, K::Accessory},
        {188, true, K::None},
        {189, true, K::NormalItem},
        {240, true, K::NormalItem},
        {-1, true, K::None},
        // With no frame shown, armor and accessories still save; weapons and normal items not.
        {100, false, K::Armor},
        {150, false, K::Accessory},
        {10, false, K::None},
        {200, false, K::None},
        {-1, false, K::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemKindToSave(c.item, c.shown), c.saved)
            << "item " << c.item << (c.shown ? " shown" : " hidden");
}

// The check reads the holder as the savers do: the byte it would store.
TEST(ApplyDispatch, AnElementWithoutItsAmountStopsTheApply) {
    for (const char* text : {"16", "32", "64", "128", "32.0", "63.5", "16.5", " 16 "})
        EXPECT_TRUE(HolderLacksAmount(QLatin1String(text))) << text;
    for (const char* text : {"0", "21", "48", "80", "144", "", "abc", "-16", "14.5", "272"})
        EXPECT_FALSE(HolderLacksAmount(QLatin1String(text))) << text;
}

} // namespace
} // namespace mirelle
