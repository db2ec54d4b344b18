#include "core/LevelCaps.h"
#include "editors/Levels.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

namespace halvard {
namespace {

using namespace testing_support;

TEST(LevelsWindow, OpeningShowsTheBytesAndCopiesThePromotionLevel) {
    EditorState state = OpenedFixtureState();
    state.image[levels::kMaxLevel.offset] = 40;
    state.image[levels::kMaxLevelPromoted.offset] = 99;
    state.image[levels::kPromotionLevel.offset] = 20;
    state.image[levels::kPromotionLevel.twin] = 7;
    RomImage expected = state.image;
    expected[levels::kPromotionLevel.twin] = 20;

    Levels window(state);
    EXPECT_EQ(Control<QLineEdit>(&window, "txtMaxLevel")->text(), "40");
    EXPECT_EQ(Control<QLineEdit>(&window, "txtMaxLevelPro")->text(), "99");
    EXPECT_EQ(Control<QLineEdit>(&window, "txtProLevel")->text(), "20");
    EXPECT_TRUE(Control<QLineEdit>(&window, "txtProLevel")->isEnabled());
    EXPECT_TRUE(state.image == expected);
}

TEST(LevelsWindow, FieldsStoreAcceptedValuesAndRefuseOthersOnLeaving) {
    EditorState state = OpenedFixtureState();
    Levels window(state);
    window.show();
    auto* proLevel = Control<QLineEdit>(&window, "txtProLevel");
    auto* maxLevel = Control<QLineEdit>(&window, "txtMaxLevel");
    auto* maxPro = Control<QLineEdit>(&window, "txtMaxLevelPro");

    TypeInto(proLevel, "20");
    EXPECT_EQ(state.image[levels::kPromotionLevel.offset], 20);
    EXPECT_EQ(state.image[levels::kPromotionLevel.twin], 20);

    Leave(proLevel);
    TypeInto(maxLevel, "2.5");
    EXPECT_EQ(state.image[levels::kMaxLevel.offset], 2);
    Leave(maxLevel);
    EXPECT_EQ(maxLevel->text(), "2");
    TypeInto(maxPro, "3.5");
    EXPECT_EQ(state.image[levels::kMaxLevelPromoted.offset], 4);
    Leave(maxPro);

    // Refused typing goes back, field and image, to what the field showed before it.
    const RomImage before = state.image;
    MessageRecorder messages;
    TypeInto(proLevel, "256"); // "25" is accepted on the way
    EXPECT_EQ(state.image[levels::kPromotionLevel.offset], 25);
    EXPECT_EQ(state.image[levels::kPromotionLevel.twin], 25);
    Leave(proLevel);
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(proLevel->text(), "20");

    messages.texts.clear();
    TypeInto(maxLevel, "");
    Leave(maxLevel);
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(maxLevel->text(), "2");
}

} // namespace
} // namespace halvard
