/*
 * Drives real Qt widgets to pin how editor windows treat numeric text fields and code lists: what
 * is stored while the text changes, what happens when the focus leaves, and which messages appear.
 * A probe window appends each store to a vector, so a test changes a field and then compares the
 * recorded sequence. Values set under a Filling guard are shown without being stored, and a
 * refused entry later goes back to them. Tests about leaving a field either move the real focus,
 * which needs an active window, or send the field a focus-out event; the MessageRecorder has to
 * exist before that moment.
 */
#include "forms/FormHelpers.h"
#include "MessageRecorder.h"
#include "forms/EditorForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvard {
namespace {

using testing_support::MessageRecorder;

// Takes the focus into the field and replaces its text by typing it, key by key.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    // With the old text selected, the first key replaces it. Each key is its own text change, so
    // typing "300" passes through "3" and "30", and bound fields store both.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The probe windows below store into their own lists, not into an image.
EditorState& UnusedState() {
    // Built on the first call and shared by the windows of all tests here; being static, it
    // outlives the forms it is handed to.
    static EditorState state;
    return state;
}

// A window with two numeric fields and a code list, built on the editor base as every editor is.
class ProbeForm : public EditorForm {
public:
    ProbeForm() : EditorForm(UnusedState(), nullptr) {
        auto* layout = new QVBoxLayout(this);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one from QLineEdit and QComboBox pointers.
        for (QWidget* w : {static_cast<QWidget*>(byteField), static_cast<QWidget*>(rangeField),
                           static_cast<QWidget*>(list)})
            layout->addWidget(w);
        byteField->setObjectName("txtByte");
        rangeField->setObjectName("txtRange");
        list->setObjectName("cboList");
        // An empty rule keeps the defaults, under which 254.6 is stored as 255 and 256 is not
        // stored at all.
        bindNumericField(byteField, {}, [this](int v) { stored.push_back(v); });
        NumericRule range;
        range.maxValue = 3;
        range.overMaxMessage = "Invalid input";
        bindNumericField(rangeField, range, [this](int v) { rangeStored.push_back(v); });
        // Code 7 appears twice, at positions 1 and 2, so that a search can show which of two equal
        // codes it takes.
        for (int code : {3, 7, 7, 9})
            AddCodeEntry(list, QString::number(code), code);
        // Cleared before the handler is connected: nothing from the setup lands in the recorded
        // lists, and a search starts from no selection.
        list->setCurrentIndex(-1);
        // selections gets each index change, listStores only those made while no fill is running;
        // the difference between them shows what the filling flag holds back.
        connect(list, &QComboBox::currentIndexChanged, this, [this](int index) {
            selections.push_back(index);
            if (!filling())
                listStores.push_back(index);
        });
    }

    void fillWith(const QString& text, int code) {
        // The guard keeps filling() true until the end of this method. The change signals are
        // still sent meanwhile, so handlers run but must not store.
        const Filling filling(*this);
        byteField->setText(text);
        SelectByCode(list, code);
    }

    // Shows the window with the focus on the list, so that no empty numeric field is left.
    void showActive() {
        // Qt remembers a focus set before the window is shown and gives it once the window becomes
        // active.
        list->setFocus();
        show();
        QApplication::setActiveWindow(this);
        // A failed ASSERT returns only from this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // Initialised here so that the widgets exist before the constructor body binds them; the
    // window, as their parent, deletes them.
    QLineEdit* byteField = new QLineEdit(this);
    QLineEdit* rangeField = new QLineEdit(this);
    QComboBox* list = new QComboBox(this);
    std::vector<int> stored, rangeStored, selections, listStores;
};

// The search selects entry after entry until the code fits. Code 7 gives 0, 1 and stops at the
// first 7; the absent code 8 runs through 0 to 3 and ends with no selection, -1.
TEST(SelectByCode, FirstMatchWinsAndEveryTriedEntryIsSelected) {
    ProbeForm form;
    SelectByCode(form.list, 7);
    EXPECT_EQ(form.list->currentIndex(), 1);
    EXPECT_EQ(form.selections, (std::vector<int>{0, 1}));

    form.selections.clear();
    SelectByCode(form.list, 8);
    EXPECT_EQ(form.list->currentIndex(), -1);
    EXPECT_EQ(form.selections, (std::vector<int>{0, 1, 2, 3, -1}));
    // Two steps from the search for 7 and five from the search for 8, as only selections was
    // cleared in between.
    EXPECT_EQ(form.listStores.size(), 7u); // without the filling flag every step is a store

    // Entry 0 is tried, and its handler run, even when it is already the selection.
    form.list->setCurrentIndex(0);
    form.selections.clear();
    // Qt sends no change signal for setting the index it already has, so a recorded 0 shows that
    // the search itself makes the handler run.
    SelectByCode(form.list, 3);
    EXPECT_EQ(form.selections, (std::vector<int>{0}));
    form.selections.clear();
    SelectByCode(form.list, 8);
    EXPECT_EQ(form.selections, (std::vector<int>{0, 1, 2, 3, -1}));

    form.listStores.clear();
    // Code 9 sits at position 3, so the search passes the other entries on its way, and none of
    // these steps may count as a store.
    form.fillWith("5", 9);
    EXPECT_EQ(form.list->currentIndex(), 3);
    EXPECT_TRUE(form.listStores.empty());
    EXPECT_TRUE(form.stored.empty());
    EXPECT_FALSE(form.filling());
}

// In a style whose popups only take the box's width by themselves.
TEST(FillCodeList, ANarrowDropDownOpensWideEnoughForItsWidestEntry) {
    // setStyle does not take ownership. Declared before the window, the style is destroyed after
    // it and outlives the list that uses it.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(style, nullptr);
    QWidget window;
    auto* list = new QComboBox(&window);
    list->setStyle(style.get());
    list->setFixedWidth(60);
    const QString widest = QStringLiteral("An entry far wider than its box");
    FillCodeList(list,
                 CodeList{{1, QStringLiteral("Short")}, {2, widest}, {3, QStringLiteral("Mid")}});
    window.show();
    QTest::mouseClick(list, Qt::LeftButton);
    ASSERT_TRUE(list->view()->isVisible());
    // The viewport is the room left for the entries inside the popup's frame and scroll bar, so it
    // is what must hold the widest text.
    EXPECT_GE(list->view()->viewport()->width(),
              list->view()->fontMetrics().horizontalAdvance(widest));
    // Escape closes the popup without choosing, so the index of -1 also shows that filling the
    // list selected nothing.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->currentIndex(), -1);
}

// Which texts are acceptable is AcceptableFieldValue's table; here: what the check does with it.
TEST(CheckNumericField, ReturnsTheNumberOrComplainsAndTakesTheFocusBackUnlessSilent) {
    ProbeForm form;
    form.showActive();
    MessageRecorder messages;
    form.byteField->setText("254.6");
    // The number comes back unrounded; rounding to 255 belongs to the store, not to this check.
    EXPECT_EQ(CheckNumericField(form.byteField, false, false, 0), 254.6);
    form.byteField->setText("65535");
    // With the second argument true 65535 is accepted, with false it is refused. The third
    // argument is true in both calls, so the refusal brings no message and leaves the focus on the
    // list.
    EXPECT_EQ(CheckNumericField(form.byteField, true, true, 0), 65535.0);
    EXPECT_FALSE(CheckNumericField(form.byteField, false, true, 0));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(form.list->hasFocus());

    form.byteField->setText("254");
    // The last argument of 2 refuses 254, although 0 let 254.6 pass above. This call is not
    // silent, so the message appears and the focus moves from the list to the field.
    EXPECT_FALSE(CheckNumericField(form.byteField, false, false, 2));
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_TRUE(form.byteField->hasFocus());
}

// The name must begin with a lower-case "txt": "chkTxt" has it elsewhere and "TxtUpper" in another
// case, so both stay enabled. The search also reaches fields nested in child widgets, as txtB
// shows.
TEST(EnableTextFields, TouchesOnlyControlsNamedTxt) {
    QWidget window;
    auto* a = new QLineEdit(&window);
    a->setObjectName("txtA");
    auto* nested = new QWidget(&window);
    auto* b = new QLineEdit(nested);
    b->setObjectName("txtB");
    auto* box = new QCheckBox(&window);
    box->setObjectName("chkTxt");
    auto* upper = new QLineEdit(&window);
    upper->setObjectName("TxtUpper");

    EnableTextFields(&window, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(upper->isEnabled());
    EnableTextFields(&window, true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
}

// Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4. "12a", "256" and the empty text store
// nothing, and they do not stop the next good text from being stored.
TEST(NumericField, StoresEachAcceptableChangeRoundedHalfToEven) {
    ProbeForm form;
    form.byteField->setText("2.5");
    form.byteField->setText("3.5");
    form.byteField->setText("12a");
    form.byteField->setText("256");
    form.byteField->setText("");
    form.byteField->setText("254.6");
    EXPECT_EQ(form.stored, (std::vector<int>{2, 4, 255}));
}

// "1" and "19" are stored as they appear; "19x" is no number, so the last good value stays.
TEST(NumericField, TypingStoresEveryAcceptablePrefix) {
    ProbeForm form;
    form.showActive();
    form.byteField->setFocus();
    QTest::keyClicks(form.byteField, "19x");
    EXPECT_EQ(form.stored, (std::vector<int>{1, 19}));
}

// Typing that is refused on leaving goes back, field and store, to what the window showed.
TEST(NumericField, LeavingWithBadTextComplainsOnceTakesTheFocusBackAndReturnsToTheShownValue) {
    ProbeForm form;
    form.showActive();
    // Puts 5 in the field without storing it; this is the value a refused entry returns to.
    form.fillWith("5", 3);
    TypeInto(form.byteField, "300");
    EXPECT_EQ(form.stored, (std::vector<int>{3, 30}));
    // The message box takes the focus while it is shown; that must not start a second check.
    MessageRecorder messages([&] { form.rangeField->setFocus(); });
    form.list->setFocus();
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_TRUE(form.byteField->hasFocus());
    EXPECT_EQ(form.byteField->text(), "5");
    // The prefix 30 had already been stored, so restoring the text alone would leave the two
    // apart; the final 5 puts the store right as well.
    EXPECT_EQ(form.stored, (std::vector<int>{3, 30, 5}));

    TypeInto(form.byteField, "7");
    messages.texts.clear();
    // Typing has stored 7 once already; clearing here leaves only the store made on leaving.
    form.stored.clear();
    form.list->setFocus();
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.stored, (std::vector<int>{7})); // stored again on leaving

    // Refused again, it goes back to the value stored when the field was last left.
    TypeInto(form.byteField, "x");
    form.list->setFocus();
    EXPECT_EQ(form.byteField->text(), "7");
}

// Once left, a field shows the value it stored.
TEST(NumericField, LeavingShowsTheStoredValue) {
    ProbeForm form;
    form.showActive();
    form.fillWith("5", 3);
    // 2.5 is stored as 2, and on leaving the text follows the stored value, so the field never
    // shows a fraction that was not kept.
    TypeInto(form.byteField, "2.5");
    form.list->setFocus();
    EXPECT_EQ(form.byteField->text(), "2");
    EXPECT_EQ(form.stored.back(), 2);
}

TEST(NumericField, FocusTakenByAPopupTheMenuBarOrAnotherWindowIsNotLeaving) {
    ProbeForm form;
    form.show();
    form.byteField->setText("300");
    MessageRecorder messages;
    for (Qt::FocusReason reason :
         {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(form.byteField, &out);
    }
    EXPECT_TRUE(messages.texts.isEmpty());
    // The same field with the same text, left by Tab, does complain, which proves that the silence
    // above came from the focus reasons.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.byteField, &out);
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
}

TEST(NumericField, CappedFieldHasItsOwnSecondMessage) {
    ProbeForm form;
    form.showActive();
    struct Case {
        const char* typed;
        QStringList messages;
        bool refused; // the focus comes back and the field shows "3", the value left before
    };
    // The order matters: the first case leaves 3 as the accepted value, and the refused ones after
    // it go back to that. 3.5 already exceeds the cap of 3, while "x" and "256" fail the general
    // check first.
    const Case cases[] = {
        {"3", {}, false},
        {"4", {"Invalid input"}, true},
        {"3.5", {"Invalid input"}, true},
        {"x", {"Invalid Input"}, true},
        {"256", {"Invalid Input"}, true},
    };
    for (const Case& c : cases) {
        TypeInto(form.rangeField, c.typed);
        MessageRecorder messages;
        // Drops the prefixes stored while typing. What remains is the one store made on leaving,
        // either the accepted 3 or the 3 gone back to.
        form.rangeStored.clear();
        form.list->setFocus();
        EXPECT_EQ(messages.texts, c.messages) << c.typed;
        EXPECT_EQ(form.rangeField->hasFocus(), c.refused) << c.typed;
        EXPECT_EQ(form.rangeField->text(), "3") << c.typed;
        EXPECT_EQ(form.rangeStored, std::vector<int>{3}) << c.typed;
    }
}

TEST(NumericField, ClosingTheWindowIsNotLeavingTheField) {
    ProbeForm form;
    form.showActive();
    form.byteField->setFocus();
    form.byteField->setText("abc");
    // Stays alive for both halves of the test, so the last check covers the closing of either
    // window.
    MessageRecorder messages;
    form.close();
    EXPECT_TRUE(messages.texts.isEmpty());

    // The same inside a frame, where the focus moves on to another child window.
    QMdiArea area;
    area.addSubWindow(new QLineEdit)->show();
    // Allocated with new because the sub-window takes ownership of its widget and deletes it.
    auto* inner = new ProbeForm;
    QMdiSubWindow* sub = area.addSubWindow(inner);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    sub->show();
    area.setActiveSubWindow(sub);
    inner->byteField->setFocus();
    inner->byteField->setText("abc");
    sub->close();
    EXPECT_TRUE(messages.texts.isEmpty());
}

// A window with one field limited to a single typed character and one bound without a message on
// leaving.
class LimitedForm : public EditorForm {
public:
    LimitedForm() : EditorForm(UnusedState(), nullptr) {
        // A layout constructed with a widget installs itself there, which is why layout() finds it
        // on the next line.
        new QVBoxLayout(this);
        layout()->addWidget(field);
        layout()->addWidget(quiet);
        NumericRule rule;
        rule.messageOnFocusOut = false;
        bindNumericField(quiet, rule, [this](int v) { stored.push_back(v); });
    }
    void showValue(const QString& text) {
        const Filling filling(*this);
        quiet->setText(text);
    }

    // The 1 limits typing only; a longer text set by the program stays whole.
    QLineEdit* field = textField("txtField", 1);
    QLineEdit* quiet = new QLineEdit(this);
    std::vector<int> stored;
};

// Typing 300 over the shown 5 stores 3 and 30, and leaving puts back and stores 5, as in a field
// with messages but without one. A good 7 is stored twice, when typed and when left.
TEST(NumericField, QuietFieldStoresOnLeavingAndGoesBackWithoutAWord) {
    LimitedForm form;
    form.show();
    form.showValue("5");
    MessageRecorder messages;
    const auto typeAndLeave = [&form](const char* text) {
        TypeInto(form.quiet, text);
        // Sent straight to the field, so the test does not depend on the window being active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form.quiet, &out);
    };
    typeAndLeave("300");
    EXPECT_EQ(form.quiet->text(), "5");
    EXPECT_EQ(form.stored, (std::vector<int>{3, 30, 5}));
    form.stored.clear();
    typeAndLeave("7");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.stored, (std::vector<int>{7, 7}));
}

// QLineEdit's own maxLength would also cut text set by the program, so the limit must act on keys
// alone. Typing "12" keeps "1", but a key that replaces a selection still gets in.
TEST(NumericField, TypingLimitNeverCutsShownText) {
    LimitedForm form;
    form.show();
    form.field->setText("255");
    EXPECT_EQ(form.field->text(), "255");
    form.field->clear();
    QTest::keyClicks(form.field, "12");
    EXPECT_EQ(form.field->text(), "1");
    form.field->selectAll();
    QTest::keyClicks(form.field, "3");
    EXPECT_EQ(form.field->text(), "3");
}

// Shortcuts are not typing: they work in a field that is full.
TEST(NumericField, ShortcutsWorkInAFullField) {
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        const char* name;
        Keys keys;
        const char* clipboardBefore;
        const char* text;
        const char* clipboardAfter;
    };
    // The clipboard starts as "x" where a case does not paste, so an unwanted copy would show. The
    // last case is the counterpart: a plain 4 with nothing selected is dropped and 3 stays.
    const Case cases[] = {
        {"Ctrl+A then Delete empties it", {{Qt::Key_A, ctrl}, {Qt::Key_Delete, {}}}, "x", "", "x"},
        {"Ctrl+V replaces the selection", {{Qt::Key_A, ctrl}, {Qt::Key_V, ctrl}}, "2", "2", "2"},
        {"Ctrl+C copies", {{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}, "x", "3", "3"},
        {"Ctrl+X cuts", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, "x", "", "3"},
        {"Ctrl+Z undoes the typing", {{Qt::Key_Z, ctrl}}, "x", "", "x"},
        {"typing stays stopped", {{Qt::Key_4, {}}}, "x", "3", "x"},
    };
    LimitedForm form;
    form.show();
    for (const Case& c : cases) {
        // The form and the clipboard are shared by all cases, so both are reset here and the field
        // is filled again with a typed 3.
        QApplication::clipboard()->setText(c.clipboardBefore);
        form.field->clear();
        QTest::keyClick(form.field, Qt::Key_3);
        ASSERT_EQ(form.field->text(), "3") << c.name;
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(form.field, key, modifiers);
        EXPECT_EQ(form.field->text(), c.text) << c.name;
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter) << c.name;
    }
}

} // namespace
} // namespace halvard
