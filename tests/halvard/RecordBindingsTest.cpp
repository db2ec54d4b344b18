#include "forms/EditorForm.h"
#include "forms/FormHelpers.h"
#include "forms/NamedControls.h"
#include "forms/RowBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace halvard {
namespace {

// A window over records of five bytes, built as every editor window is:
//   +0 byte (txtByte)   +1, +2 word (txtWord)   +3 code (cboCode)   +4 bit 0x04 (chkBit)
// Record n lies at offsets[n].
class RecordForm : public EditorForm {
public:
    explicit RecordForm(EditorState& state) : EditorForm(state, nullptr) {
        RowBuilder rows(this);
        rows.row("lblByte", "Byte", {txtByte});
        rows.row("lblWord", "Word", {txtWord});
        rows.row("lblCode", "Code", {cboCode});
        rows.row({chkBit});
        FillCodeList(cboCode, CodeList{{3, "three"}, {7, "seven"}, {9, "nine"}});

        setRecords(5, [this](int n) -> std::optional<std::uint32_t> {
            if (n < 0 || static_cast<std::size_t>(n) >= offsets.size())
                return std::nullopt;
            return offsets[static_cast<std::size_t>(n)];
        });
        bindNumber(txtByte, ByteField{0});
        bindNumber(txtWord, WordField{1});
        bindCodeList(cboCode, ByteField{3});
        bindCheckBox(chkBit, BitField{4, 0x04});
    }
    using EditorForm::showRecord;

    std::vector<std::uint32_t> offsets{0, 8};
    QLineEdit* txtByte = textField("txtByte", 3);
    QLineEdit* txtWord = textField("txtWord", 5);
    QComboBox* cboCode = Named<QComboBox>(this, "cboCode");
    QCheckBox* chkBit = Named<QCheckBox>(this, "chkBit", QStringLiteral("Bit"));
};

// Replaces the field's text by typing it.
void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

class RecordBindings : public ::testing::Test {
protected:
    void SetUp() override {
        // Record 1 at 8: byte 17, word 300, code 9, bit 0x04 set among others.
        state.image = {0, 0, 0, 0, 0, 0, 0, 0, 17, 0x01, 0x2C, 9, 0x85, 0xEE, 0xEE, 0xEE};
        form.show();
    }
    EditorState state;
    RecordForm form{state};
};

TEST_F(RecordBindings, ShowingARecordFillsEveryBoundControlAndStoresNothing) {
    const RomImage before = state.image;
    ASSERT_TRUE(form.showRecord(1));
    EXPECT_EQ(form.txtByte->text(), "17");
    EXPECT_EQ(form.txtWord->text(), "300");
    EXPECT_EQ(form.cboCode->currentIndex(), 2);
    EXPECT_TRUE(form.chkBit->isChecked());
    EXPECT_EQ(state.image, before);
    EXPECT_FALSE(form.filling());

    // Record 0: byte 0, a code no entry has, the bit clear.
    ASSERT_TRUE(form.showRecord(0));
    EXPECT_EQ(form.txtByte->text(), "0");
    EXPECT_EQ(form.cboCode->currentIndex(), -1);
    EXPECT_FALSE(form.chkBit->isChecked());
    EXPECT_EQ(state.image, before);

    // A number without a record, or one reaching past the image, shows nothing new.
    form.offsets.push_back(12);
    EXPECT_FALSE(form.showRecord(2));
    EXPECT_FALSE(form.showRecord(3));
    EXPECT_EQ(form.txtByte->text(), "0");
}

TEST_F(RecordBindings, EachChangeIsStoredAtOnceThroughItsField) {
    ASSERT_TRUE(form.showRecord(1));
    Type(form.txtByte, "200");
    Type(form.txtWord, "65535");
    form.cboCode->setFocus();
    QTest::keyClick(form.cboCode, Qt::Key_Up); // "seven"
    QTest::keyClick(form.chkBit, Qt::Key_Space);
    EXPECT_EQ(state.image,
              (RomImage{0, 0, 0, 0, 0, 0, 0, 0, 200, 0xFF, 0xFF, 7, 0x81, 0xEE, 0xEE, 0xEE}));
}

TEST_F(RecordBindings, NothingIsStoredWithoutARecordInsideTheImage) {
    const RomImage before = state.image;
    Type(form.txtByte, "5");
    QTest::keyClick(form.chkBit, Qt::Key_Space);
    EXPECT_EQ(state.image, before);

    ASSERT_TRUE(form.showRecord(1));
    state.image.resize(12); // another, shorter file opened meanwhile
    const RomImage shorter = state.image;
    Type(form.txtByte, "6");
    QTest::keyClick(form.chkBit, Qt::Key_Space);
    EXPECT_EQ(state.image, shorter);
}

TEST_F(RecordBindings, ARelocatedRecordIsWrittenWhereItNowLies) {
    ASSERT_TRUE(form.showRecord(1));
    // The data in front of record 1 grows by three bytes: the record now starts at 11.
    state.image.insert(state.image.begin() + 8, {0xAA, 0xAA, 0xAA});
    form.offsets[1] = 11;
    Type(form.txtByte, "42");
    EXPECT_EQ(state.image, (RomImage{0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 42, 0x01, 0x2C, 9,
                                     0x85, 0xEE, 0xEE, 0xEE}));
}

// A window without a filling flag over fixed offsets: showing stores each value back, so a
// byte kept in two places is made whole.
class FixedForm : public EditorForm {
public:
    explicit FixedForm(EditorState& state)
        : EditorForm(state, nullptr, WhileShowing::StoreShownValues) {
        bindNumber(txtTwin, TwinByteField{1, 3});
        showFixedFields();
    }
    QLineEdit* txtTwin = Named<QLineEdit>(this, "txtTwin");
};

TEST(FixedFields, AWindowWithoutAFillingFlagStoresWhatItShows) {
    EditorState state;
    state.image = {0, 5, 0, 9};
    FixedForm form(state);
    EXPECT_EQ(form.txtTwin->text(), "5");
    EXPECT_EQ(state.image, (RomImage{0, 5, 0, 5}));
}

} // namespace
} // namespace halvard
