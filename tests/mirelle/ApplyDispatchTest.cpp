#include "core/ApplyDispatch.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

TEST(ApplyDispatch, TheFirstSaverWhoseConditionHoldsRuns) {
    using F = VisibleFrame;
    using S = Saver;
    const struct {
        VisibleFrame frame;
        int item;
        Saver saver;
    } cases[] = {
        // The character, header and enemy frames win whatever item is selected.
        {F::Character, 100, S::Character},
        {F::Miscellaneous, 0, S::Miscellaneous},
        {F::Enemy, 160, S::Enemy},
        {F::Enemy, -1, S::Enemy},
        // Items by kind on the item tab.
        {F::Item, 0, S::Weapon},
        {F::Item, 85, S::Weapon},
        {F::Item, 86, S::None},
        {F::Item, 87, S::Armor},
        {F::Item, 147, S::Armor},
        {F::Item, 148, S::None},
        {F::Item, 149, S::Accessory},
        {F::Item, 187, S::Accessory},
        {F::Item, 188, S::None},
        {F::Item, 189, S::NormalItem},
        {F::Item, 240, S::NormalItem},
        {F::Item, -1, S::None},
        // With no frame shown, armor and accessories still save; weapons and normal items not.
        {F::None, 100, S::Armor},
        {F::None, 150, S::Accessory},
        {F::None, 10, S::None},
        {F::None, 200, S::None},
        {F::None, -1, S::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSaver(c.frame, c.item), c.saver)
            << "frame " << static_cast<int>(c.frame) << " item " << c.item;
}

TEST(ApplyDispatch, AnElementWithoutItsAmountStopsTheApply) {
    for (const char* text : {"16", "32", "64", "128", "32.0"})
        EXPECT_TRUE(ResistanceLacksAmount(QLatin1String(text))) << text;
    for (const char* text : {"0", "21", "48", "80", "144", "", "abc", "-16"})
        EXPECT_FALSE(ResistanceLacksAmount(QLatin1String(text))) << text;
}

} // namespace
} // namespace mirelle
