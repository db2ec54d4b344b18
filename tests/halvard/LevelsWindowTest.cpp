/*
 * Checks the window that edits three level caps held as bytes in the ROM image, working on real
 * widgets found by object name. Each test opens a fixture state, builds a Levels window over it
 * and then reads or types into the fields. The window edits the image inside that state directly,
 * so the tests compare state.image with a copy taken beforehand. Comparing the whole image, not
 * just the cap's bytes, also catches a write to a wrong offset.
 */
#include "core/LevelCaps.h"
#include "editors/Levels.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QGroupBox>

#include <vector>

namespace halvard {
namespace {

using namespace testing_support;

TEST(LevelsWindow, OpeningShowsTheBytesAndCopiesThePromotionLevel) {
    EditorState state = OpenedFixtureState();
    state.image[levels::kMaxLevel.offset] = 40;
    state.image[levels::kMaxLevelPromoted.offset] = 99;
    state.image[levels::kPromotionLevel.offset] = 20;
    // The twin starts out different (7 against 20), so the copy made on opening shows up in the
    // comparison; with equal bytes a missing copy would pass.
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
    // A half rounds to the even neighbour: 2.5 is stored as 2 and 3.5 below as 4. Rounding halves
    // up would give 3 for the first, and cutting off the fraction would give 3 for the second.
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
    // The refused third digit leaves the accepted 25 in both bytes; only leaving the field brings
    // back 20.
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

// The frame captioned `caption`; the test fails when the window has none or more than one.
QGroupBox* FrameCaptioned(const QWidget* window, const QString& caption) {
    QList<QGroupBox*> found;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (frame->title() == caption)
            found.append(frame);
    }
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The caller therefore has to check for nullptr.
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    return found.size() == 1 ? found.front() : nullptr;
}

// A user finds a cap by its frame's caption: the field in that frame is the cap's field, and
// typing into it changes that cap's bytes and nothing else.
TEST(LevelsWindow, EachFrameHoldsTheFieldOfTheCapItNames) {
    struct Case {
        const char* caption;
        const char* field;
        std::vector<std::uint32_t> bytes;
    };
    const Case cases[] = {
        {"Max Level", "txtMaxLevel", {levels::kMaxLevel.offset}},
        {"Max Level Promoted", "txtMaxLevelPro", {levels::kMaxLevelPromoted.offset}},
        {"Promotion Level",
         "txtProLevel",
         {levels::kPromotionLevel.offset, levels::kPromotionLevel.twin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EditorState state = OpenedFixtureState();
        Levels window(state);
        window.show();
        QGroupBox* frame = FrameCaptioned(&window, QLatin1String(c.caption));
        ASSERT_NE(frame, nullptr);
        auto* field = Control<QLineEdit>(&window, c.field);
        EXPECT_TRUE(frame->isAncestorOf(field));
        const QList<QLineEdit*> inFrame = frame->findChildren<QLineEdit*>();
        // Fatal, since front() below needs a non-empty list.
        ASSERT_EQ(inFrame.size(), 1);

        RomImage expected = state.image; // as the window left it on opening
        for (std::uint32_t offset : c.bytes)
            expected[offset] = 37;
        // If the cap already held 37, typing that changed nothing would still pass.
        ASSERT_FALSE(state.image == expected) << "37 must be a new value for the cap";
        // Types into the field reached through the frame, not the one looked up by name.
        TypeInto(inFrame.front(), "37");
        EXPECT_TRUE(state.image == expected);
    }
}

} // namespace
} // namespace halvard
