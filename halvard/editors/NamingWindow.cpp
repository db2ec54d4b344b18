/*
 * Edits the names of one name table, each shown both as text and as a list of character codes.
 * Selecting an entry fills both views; editing either one rebuilds the other and passes the bytes
 * to storeName, which updates the table, the list and the size label. The filling flag is held
 * whenever code sets a view, since otherwise the two change handlers would call each other. The
 * two classes at the end only choose the table, its layout and the captions.
 */
#include "NamingWindow.h"

#include "core/InputHelpers.h"
#include "core/NameLists.h"

#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/NamedControls.h"
#include "forms/RowBuilder.h"

#include <NumberText.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <optional>

namespace halvard {

namespace {

// A name is bytes: typed text may hold only characters 0 to 255.
class NameCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input) {
            if (c.unicode() > 0xFF)
                return Invalid;
        }
        return Acceptable;
    }
};

// One character code per line, in decimal.
QString CodeLines(const QByteArray& name) {
    QStringList lines;
    for (char c : name)
        lines.append(QString::number(static_cast<std::uint8_t>(c)));
    return lines.join(QLatin1Char('\n'));
}

// The name the code lines spell, or nothing when a line is not a number that rounds to a code
// 0 to 255, or the name would be longer than a length byte can say.
std::optional<QByteArray> NameFromCodeLines(QString text) {
    text.remove(QLatin1Char('\r'));
    // Splitting an empty text would give one empty line, so the empty name is handled first.
    // Otherwise each line makes one byte, which is why the line count can be checked against the
    // name length before any line is read: 72 and 105 spell "Hi".
    if (text.isEmpty())
        return QByteArray();
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kMaxNameLength)
        return std::nullopt;
    QByteArray name;
    for (const QString& line : lines) {
        const auto code = recordkit::WholeNumberIn(line, 0, 255);
        if (!code)
            return std::nullopt;
        name.append(static_cast<char>(*code));
    }
    return name;
}

} // namespace

// Keeps references to the name table and to the layout that kind refers to. The Kind object may be
// a temporary, but the table and the layout must outlive the window.
NamingWindow::NamingWindow(EditorState& editorState, NameTable& names, const Kind& kind,
                           QWidget* parent)
    : EditorForm(editorState, parent), table(names), layout(kind.layout),
      cboName(Named<QComboBox>(this, "cboName")), txtName(Named<QLineEdit>(this, "txtName")),
      txtNameData(Named<QPlainTextEdit>(this, "txtNameData")),
      lblSize(Named<QLabel>(this, "lblSize")), lblMax(Named<QLabel>(this, "lblMax")) {
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(QLatin1String(kind.caption));
    buildControls();

    // Load
    lblSize->setText(QString::number(NameTableSize(table)));
    lblMax->setText(QString::number(layout.maxSize));
    FillCodeList(cboName, table.names);
    if (kind.hideSizeLabelsWhenRelocated && state.tablesRelocated) {
        // These labels are found by object name because buildControls keeps no member for them, so
        // this has to run after it.
        for (const char* name : {"lblSizeCaption", "lblMaxCaption", "lblWarning"})
            findChild<QLabel*>(QLatin1String(name))->hide();
    }

    // Connected last, so that filling the list above does not reach showEntry.
    connect(cboName, &QComboBox::currentIndexChanged, this, &NamingWindow::showEntry);
    connect(txtName, &QLineEdit::textChanged, this, &NamingWindow::onNameEdited);
    connect(txtNameData, &QPlainTextEdit::textChanged, this, &NamingWindow::onCodesEdited);
}

void NamingWindow::buildControls() {
    txtName->setMaxLength(kMaxNameLength);
    txtName->setValidator(new NameCharacterValidator(txtName));
    txtNameData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNameData->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A code is a number on its own line: Tab moves on to the next control, as in every field.
    txtNameData->setTabChangesFocus(true);
    // Both views stay disabled until showEntry has an entry to put in them.
    txtName->setEnabled(false);
    txtNameData->setEnabled(false);

    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName});
    RowBuilder name = rows.frame(QString());
    name.row("lblName", QStringLiteral("Name"), {txtName});
    name.row("lblNumericCode", QStringLiteral("Numeric Code"), {txtNameData});
    name.row("lblSizeCaption", QStringLiteral("Size:"),
             {lblSize, Named<QLabel>(this, "lblMaxCaption", QStringLiteral("Max Size:")), lblMax});
    name.row({Named<QLabel>(this, "lblWarning",
                            QStringLiteral("Names will not be saved if Size exceeds the max."))});
}

// Relies on the list's change signal to run showEntry, which Qt sends only when the index really
// changes. An index of -1 clears the selection.
void NamingWindow::selectEntry(int index) {
    cboName->setCurrentIndex(index);
}

void NamingWindow::showAgain() {
    for (int i = 0; i < table.names.size() && i < cboName->count(); ++i)
        cboName->setItemText(i, table.names[i]);
    lblSize->setText(QString::number(NameTableSize(table)));
    // Changing item texts does not move the selection, so no signal refreshes the two views and
    // they are filled here directly.
    showEntry(cboName->currentIndex());
}

void NamingWindow::showEntry(int index) {
    if (index < 0 || index >= table.names.size())
        return;
    // Without this, setting the two views would run the edit handlers, which would store the name
    // again and note an edit the user never made.
    const Filling filling(*this);
    txtName->setEnabled(true);
    txtNameData->setEnabled(true);
    txtName->setText(table.names[index]);
    txtNameData->setPlainText(CodeLines(NameBytes(table.names[index])));
}

void NamingWindow::onNameEdited() {
    if (filling())
        return;
    const QByteArray name = NameBytes(txtName->text());
    {
        // Held only while the codes are rewritten. Otherwise onCodesEdited would run and set the
        // text field again while the user is typing in it.
        const Filling filling(*this);
        txtNameData->setPlainText(CodeLines(name));
    }
    storeName(name);
}

void NamingWindow::onCodesEdited() {
    if (filling())
        return;
    // While a line is unacceptable, the table and the text field keep the last good name; the next
    // acceptable edit brings them back in step.
    const auto name = NameFromCodeLines(txtNameData->toPlainText());
    if (!name)
        return; // an unacceptable edit changes nothing
    {
        const Filling filling(*this);
        txtName->setText(NameText(*name));
    }
    storeName(*name);
}

// Changes the name table in memory, not the image. A table that has outgrown its maximum is still
// accepted here, and the size label shows the new total. Edits made while no entry is selected are
// dropped.
void NamingWindow::storeName(const QByteArray& name) {
    const int index = cboName->currentIndex();
    if (index < 0 || index >= table.names.size())
        return;
    table.names[index] = NameText(name);
    if (EditHistory* history = EditHistory::of(state))
        history->noteNamesEdited();
    // The list shows the new name at once; changing an entry's text selects nothing, so the
    // name being edited is not shown afresh.
    cboName->setItemText(index, table.names[index]);
    lblSize->setText(QString::number(NameTableSize(table)));
}

void NamingWindow::closeEvent(QCloseEvent* event) {
    // Typing updates only the name table; this window passes the names on to the shared lists
    // once, when it closes.
    RefreshNameLists(state);
    EditorForm::closeEvent(event);
}

NameItemClass::NameItemClass(EditorState& state, QWidget* parent)
    : NamingWindow(state, state.itemClassNames,
                   {"NameItemClass", "Naming Items, Classes", ItemClassNameLayout(), true},
                   parent) {}

// One table holds all three groups, so an entry's index depends on its group: spells take 0 to 43,
// heroes 44 to 73, and monsters start at 74. Monsters::rename counts on this order.
NameSpellHeroMonster::NameSpellHeroMonster(EditorState& state, QWidget* parent)
    : NamingWindow(state, state.spellHeroMonsterNames,
                   {"NameSpellHeroMonster", "Naming Spells, Heroes, Monsters",
                    SpellHeroMonsterNameLayout(), false},
                   parent) {}

} // namespace halvard
