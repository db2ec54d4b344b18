#include "forms/EditorForm.h"
#include "forms/FormHelpers.h"
#include "forms/NamedControls.h"
#include "forms/RowBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace halvard {
namespace {

// Where record n lies in the test's image.
std::vector<std::uint32_t> recordOffsets;

// `width` bytes at `offset`, or the bits of `mask` in one byte.
fields::Place At(std::uint32_t offset, int width = 1, std::uint32_t mask = 0) {
    fields::Place place;
    place.offset = offset;
    place.width = width;
    place.mask = mask;
    return place;
}

// The default maximum is the largest value of a byte. Word and bit fields pass their own, such as
// 3 for a field of two bits.
fields::Field TestField(const char* name, fields::Place place, std::uint32_t maximum = 255) {
    fields::Field field;
    field.name = QLatin1String(name);
    field.place = place;
    field.accepts.maximum = maximum;
    return field;
}

// Records of six bytes:  +0 byte   +1, +2 word   +3 code   +4 eight resistance boxes
//                        +5 bits 5-4 four options, bit 0 one box.
const fields::RecordTable& TestRecords() {
    static const fields::RecordTable table = [] {
        fields::RecordTable t;
        t.recordSize = 6;
        t.count = [](const recordkit::Context&) { return static_cast<int>(recordOffsets.size()); };
        t.locate = [](const recordkit::Context&, int n) -> std::optional<qint64> {
            return recordOffsets.at(static_cast<std::size_t>(n));
        };
        t.fields = {TestField("Byte", At(0)),
                    TestField("Word", At(1, 2), 65535),
                    TestField("Code", At(3)),
                    TestField("Boxes", At(4)),
                    TestField("Options", At(5, 1, 0x30), 3),
                    TestField("Box", At(5, 1, 0x01), 1)};
        t.fields[3].conversion = QStringLiteral("resistance");
        return t;
    }();
    return table;
}

// A window over those records, built as every editor window is.
class RecordForm : public EditorForm {
public:
    // The controls are made by the member initializers below, so they already exist when this body
    // lays them out, fills them and binds them.
    explicit RecordForm(EditorState& state) : EditorForm(state, nullptr) {
        RowBuilder rows(this);
        rows.row("lblByte", "Byte", {txtByte});
        rows.row("lblWord", "Word", {txtWord});
        rows.row("lblCode", "Code", {cboCode});
        rows.grid(chkBoxes, 4);
        rows.grid(optOptions, 4);
        rows.row({chkBox});
        // An entry's index is not its code: the codes 3, 7 and 9 are the entries 0, 1 and 2, and
        // the binding has to translate in both directions.
        FillCodeList(cboCode, CodeList{{3, "three"}, {7, "seven"}, {9, "nine"}});
        for (int k = 0; k < 8; ++k)
            chkBoxes[k]->setText(QStringLiteral("Box %1").arg(k));
        for (int k = 0; k < 4; ++k)
            optOptions[k]->setText(QStringLiteral("Option %1").arg(k));

        const fields::RecordTable& records = TestRecords();
        setRecords(records);
        bind(txtByte, records, QStringLiteral("Byte"));
        bind(txtWord, records, QStringLiteral("Word"));
        bind(cboCode, records, QStringLiteral("Code"));
        // Eight boxes share one byte, and four options share two bits, so each array is bound as a
        // unit.
        bind(chkBoxes, records, QStringLiteral("Boxes"));
        bind(optOptions, records, QStringLiteral("Options"));
        bind(chkBox, records, QStringLiteral("Box"));
    }
    using EditorForm::showRecord;

    QLineEdit* txtByte = textField("txtByte", 3);
    QLineEdit* txtWord = textField("txtWord", 5);
    QComboBox* cboCode = Named<QComboBox>(this, "cboCode");
    QList<QCheckBox*> chkBoxes = NamedArray<QCheckBox>(this, "chkBoxes", 8);
    QList<QRadioButton*> optOptions = NamedArray<QRadioButton>(this, "optOptions", 4);
    QCheckBox* chkBox = Named<QCheckBox>(this, "chkBox", QStringLiteral("One box"));
};

// Presses Space on a box or an option, as a user who tabbed to it does.
void Press(QAbstractButton* button) {
    // A key press makes the button emit clicked even when it is an option already checked, which
    // setChecked would not do.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// Replaces the field's text by typing it.
void Type(QLineEdit* field, const QString& text) {
    // With everything selected, the first key replaces the old text. The text then changes with
    // each key, so typing 200 passes through 2 and 20.
    field->selectAll();
    QTest::keyClicks(field, text);
}

class RecordBindings : public ::testing::Test {
protected:
    void SetUp() override {
        // Record 1 at 8: byte 17, word 300, code 9, boxes 0, 2 and 7, option 2, box cleared.
        recordOffsets = {0, 8};
        // Words lie high byte first, so 0x01, 0x2C is 300. 0xEE is 1110 1110 in binary: bits 5-4
        // give option 2 and bit 0 leaves the box cleared. The last two bytes lie behind record 1
        // and must never change.
        state.image = {0, 0, 0, 0, 0, 0, 0, 0, 17, 0x01, 0x2C, 9, 0x85, 0xEE, 0xEE, 0xEE};
        form.show();
    }
    EditorState state;
    // Built before SetUp runs, when recordOffsets may still hold the values of an earlier test, so
    // the form must not show a record while it is constructed.
    RecordForm form{state};
};

TEST_F(RecordBindings, ShowingARecordFillsEveryBoundControlAndStoresNothing) {
    const RomImage before = state.image;
    ASSERT_TRUE(form.showRecord(1));
    EXPECT_EQ(form.txtByte->text(), "17");
    EXPECT_EQ(form.txtWord->text(), "300");
    EXPECT_EQ(form.cboCode->currentIndex(), 2);
    EXPECT_EQ(form.txtWord->toolTip(), "Word: 0x000009, 0 to 65535");
    EXPECT_EQ(state.image, before);
    EXPECT_FALSE(form.filling());

    // Record 0: byte 0, a code no entry has.
    ASSERT_TRUE(form.showRecord(0));
    EXPECT_EQ(form.txtByte->text(), "0");
    EXPECT_EQ(form.cboCode->currentIndex(), -1);
    EXPECT_EQ(form.txtWord->toolTip(), "Word: 0x000001, 0 to 65535");
    EXPECT_EQ(state.image, before);

    // A number without a record, or one reaching past the image, shows nothing new.
    recordOffsets.push_back(12);
    EXPECT_FALSE(form.showRecord(2));
    EXPECT_FALSE(form.showRecord(3));
    EXPECT_EQ(form.txtByte->text(), "0");
}

TEST_F(RecordBindings, EachChangeIsStoredAtOnceThroughItsField) {
    ASSERT_TRUE(form.showRecord(1));
    Type(form.txtByte, "200");
    Type(form.txtWord, "65535");
    form.cboCode->setFocus();
    // One step up from entry 2 is entry 1, and the byte stored is that entry's code 7, not its
    // index.
    QTest::keyClick(form.cboCode, Qt::Key_Up); // "seven"
    EXPECT_EQ(state.image,
              (RomImage{0, 0, 0, 0, 0, 0, 0, 0, 200, 0xFF, 0xFF, 7, 0x85, 0xEE, 0xEE, 0xEE}));
}

TEST_F(RecordBindings, BoxesAndOptionsShowTheirFieldAndNameItsBytes) {
    const RomImage before = state.image;
    for (QRadioButton* option : form.optOptions)
        option->setEnabled(false);
    ASSERT_TRUE(form.showRecord(1));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(form.chkBoxes[k]->isChecked(), k == 0 || k == 2 || k == 7) << k;
        EXPECT_EQ(form.chkBoxes[k]->toolTip(), "Boxes: 0x00000C, ticked or cleared");
        EXPECT_EQ(form.chkBoxes[k]->accessibleName(), QStringLiteral("Box %1").arg(k));
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(form.optOptions[k]->isChecked(), k == 2) << k;
        EXPECT_TRUE(form.optOptions[k]->isEnabled()) << k;
        EXPECT_EQ(form.optOptions[k]->toolTip(), "Options: 0x00000D, 0 to 3");
    }
    EXPECT_FALSE(form.chkBox->isChecked());
    EXPECT_EQ(form.chkBox->toolTip(), "Box: 0x00000D, 0 to 1");
    EXPECT_EQ(form.chkBox->accessibleName(), "One box");
    EXPECT_EQ(state.image, before);

    ASSERT_TRUE(form.showRecord(0));
    EXPECT_FALSE(form.chkBoxes[7]->isChecked());
    EXPECT_TRUE(form.optOptions[0]->isChecked());
    EXPECT_EQ(form.chkBoxes[7]->toolTip(), "Boxes: 0x000004, ticked or cleared");
    EXPECT_EQ(state.image, before);
}

TEST_F(RecordBindings, ABoxOrAnOptionPressedStoresItsFieldAtOnce) {
    ASSERT_TRUE(form.showRecord(1));
    RomImage expected = state.image;
    Press(form.chkBoxes[1]);
    // Box 1 adds bit 1: 0x85 becomes 0x87. Pressing box 7 below takes bit 7 away again and leaves
    // 0x07.
    expected[12] = 0x87;
    EXPECT_EQ(state.image, expected);
    Press(form.chkBoxes[7]);
    expected[12] = 0x07;
    EXPECT_EQ(state.image, expected);
    Press(form.optOptions[3]);
    // Option 3 sets bits 5-4 to 11 and keeps the rest, so 0xEE becomes 0xFE; the single box then
    // adds bit 0.
    expected[13] = 0xFE;
    EXPECT_EQ(state.image, expected);
    Press(form.chkBox);
    expected[13] = 0xFF;
    EXPECT_EQ(state.image, expected);

    // The option shown stores its value again when pressed, the byte's other bits kept: another
    // window may have changed the byte meanwhile.
    state.image[13] = 0x05;
    // Option 3 is checked already, so its state does not change and storing cannot depend on such
    // a change. The byte is read anew from the image: 0x05 with bits 5-4 set gives 0x35.
    Press(form.optOptions[3]);
    expected[13] = 0x35;
    EXPECT_EQ(state.image, expected);
}

TEST_F(RecordBindings, NothingIsStoredWithoutARecordInsideTheImage) {
    const RomImage before = state.image;
    // No record has been shown yet, so the typed text has no place to go.
    Type(form.txtByte, "5");
    EXPECT_EQ(state.image, before);

    ASSERT_TRUE(form.showRecord(1));
    // Record 1 takes the bytes 8 to 13. Its first byte still lies inside the 12 that are left, but
    // the record as a whole does not, so even that byte is not stored.
    state.image.resize(12); // another, shorter file opened meanwhile
    const RomImage shorter = state.image;
    Type(form.txtByte, "6");
    EXPECT_EQ(state.image, shorter);
}

TEST_F(RecordBindings, ARelocatedRecordIsWrittenWhereItNowLies) {
    ASSERT_TRUE(form.showRecord(1));
    // The data in front of record 1 grows by three bytes: the record now starts at 11.
    state.image.insert(state.image.begin() + 8, {0xAA, 0xAA, 0xAA});
    recordOffsets[1] = 11;
    // The store asks for the record's offset again and writes at 11. Offset 8, where the record
    // was shown, now holds 0xAA and must keep it.
    Type(form.txtByte, "42");
    EXPECT_EQ(state.image, (RomImage{0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 42, 0x01, 0x2C, 9,
                                     0x85, 0xEE, 0xEE, 0xEE}));
}

// One byte kept at 1 and again at 3.
const fields::RecordTable& FixedBytes() {
    static const fields::RecordTable table = [] {
        fields::RecordTable t;
        t.rows = fields::Rows::PerField;
        fields::Place twin = At(1);
        twin.twin = 3;
        t.fields = {TestField("Twin", twin)};
        return t;
    }();
    return table;
}

// A window without a filling flag over fixed offsets: showing stores each value back, so a
// byte kept in two places is made whole.
class FixedForm : public EditorForm {
public:
    explicit FixedForm(EditorState& state)
        : EditorForm(state, nullptr, WhileShowing::StoreShownValues) {
        // Binding comes first, so that the control is known when the values are shown.
        bind(txtTwin, FixedBytes(), QStringLiteral("Twin"));
        showFixedFields();
    }
    QLineEdit* txtTwin = Named<QLineEdit>(this, "txtTwin");
};

TEST(FixedFields, AWindowWithoutAFillingFlagStoresWhatItShows) {
    EditorState state;
    // The two copies differ on purpose. The one at 1 is shown, and storing it writes both places,
    // so the 9 at 3 becomes 5.
    state.image = {0, 5, 0, 9};
    FixedForm form(state);
    EXPECT_EQ(form.txtTwin->text(), "5");
    EXPECT_EQ(state.image, (RomImage{0, 5, 0, 5}));
}

} // namespace
} // namespace halvard
