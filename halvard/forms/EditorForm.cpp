#include "EditorForm.h"

#include "EditHistory.h"
#include "FormHelpers.h"
#include "Messages.h"
#include "NamedControls.h"
#include "RowBuilder.h"
#include "StateEvents.h"
#include "core/InputHelpers.h"
#include "core/RecordFields.h"

#include <Rounding.h>
#include <Typing.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <utility>
#include <vector>

namespace halvard {

EditorForm::EditorForm(EditorState& editorState, QWidget* parent, WhileShowing whileShowing)
    : QWidget(parent), state(editorState), whileShowing_(whileShowing) {
    connect(&StateEvents::of(state), &StateEvents::shownAgain, this, &EditorForm::showAgain);
}

void EditorForm::setRecords(std::uint32_t size, RecordLocator locate) {
    recordSize_ = size;
    locate_ = std::move(locate);
}

void EditorForm::setRecords(const fields::RecordTable& table) {
    setRecords(static_cast<std::uint32_t>(table.recordSize),
               [this, &table](int number) { return fields::RecordStart(state, table, number); });
}

bool EditorForm::showRecord(int number) {
    const auto record = locate_ ? locate_(number) : std::nullopt;
    if (!record || !RecordFits(state.image, *record, recordSize_))
        return false;
    // Number and offset are set before filling because the field callbacks read recordNumber_, not
    // the offset they are passed.
    recordNumber_ = number;
    record_ = record;
    fillFrom(*record);
    return true;
}

void EditorForm::showFixedFields() {
    recordNumber_.reset();
    record_ = 0;
    fillFrom(0);
}

// If the number is no longer found, showRecord returns false and the controls keep their contents.
void EditorForm::showAgain() {
    if (recordNumber_)
        showRecord(*recordNumber_);
    else if (record_)
        fillFrom(*record_);
}

void EditorForm::fillFrom(std::uint32_t record) {
    // In a StoreNothing form Filling raises the count a second time. That does no harm: steps
    // compare it only for equality, and any change keeps typing before and after a fill from
    // merging.
    ++showings_;
    std::optional<Filling> filling;
    if (whileShowing_ == WhileShowing::StoreNothing)
        filling.emplace(*this);
    for (const Show& show : shows_)
        show(state.image, record);
}

// With a number and a locator, a failed lookup gives nothing; it does not fall back on the old
// offset in record_.
std::optional<std::uint32_t> EditorForm::shownRecord() const {
    // A record is found again from its number each time: stat blocks, start data and class
    // records move when another window grows or shrinks the stat-block area, and a kept offset
    // would then point into the wrong bytes.
    const auto record = recordNumber_ && locate_ ? locate_(*recordNumber_) : record_;
    if (!record || !RecordFits(state.image, *record, recordSize_))
        return std::nullopt;
    return record;
}

void EditorForm::renumberShownRecord(std::optional<int> number) {
    recordNumber_ = number;
    // An offset left behind without a number would look like a form with fixed fields, and stores
    // would go on writing there.
    if (!number)
        record_.reset();
}

void EditorForm::bindShownField(QList<QWidget*> controls, const fields::RecordTable& table,
                                const fields::Field& field,
                                std::function<void(std::uint32_t)> show) {
    // The callback reads through the record number and ignores the offset. When no value can be
    // read, the tooltips are renewed but the controls keep what they showed.
    bindShown([this, controls, &table, &field, show](const RomImage&, std::uint32_t) {
        const int number = recordNumber_.value_or(0);
        const QString tip = fields::FieldTip(state, table, field, number);
        for (QWidget* control : controls)
            control->setToolTip(tip);
        if (const auto value = fields::ReadValue(state, table, field, number))
            show(*value);
    });
}

void EditorForm::bind(QLineEdit* control, const fields::RecordTable& table, const QString& name,
                      NumericRule rule) {
    const fields::Field& field = fields::FieldNamed(table, name);
    rule.wordWidth = field.place.width == 2;
    bindShownField({control}, table, field,
                   [control](std::uint32_t value) { control->setText(QString::number(value)); });
    bindNumericField(control, rule, [this, &table, name](int value) {
        storeInField(table, name, static_cast<std::uint32_t>(value));
    });
}

QLineEdit* EditorForm::numberRow(RowBuilder& rows, const QString& name, const QString& caption,
                                 const fields::RecordTable& table, const QString& field,
                                 NumericRule rule) {
    const auto largest = fields::Highest(fields::FieldNamed(table, field));
    QLineEdit* control =
        textField(QStringLiteral("txt") + name, static_cast<int>(QString::number(largest).size()));
    rows.row(QStringLiteral("lbl") + name, caption, {control});
    bind(control, table, field, rule);
    return control;
}

void EditorForm::bind(QComboBox* list, const fields::RecordTable& table, const QString& name) {
    bindShownField({list}, table, fields::FieldNamed(table, name),
                   [list](std::uint32_t code) { SelectByCode(list, static_cast<int>(code)); });
    whenPicked(list, [this, list, &table, name](int index) {
        storeInField(table, name, static_cast<std::uint32_t>(CodeAt(list, index)));
    });
}

void EditorForm::bind(const QList<QCheckBox*>& boxes, const fields::RecordTable& table,
                      const QString& name) {
    const fields::Field& field = fields::FieldNamed(table, name);
    for (QCheckBox* box : boxes)
        box->setAccessibleName(box->text());
    bindShownField({boxes.begin(), boxes.end()}, table, field,
                   [this, boxes, &field](std::uint32_t value) {
                       const std::vector<bool> ticks = fields::Ticks(state, field, value);
                       // Boxes beyond the ticks are cleared: with five ticks and eight boxes,
                       // boxes 5 to 7 end up unticked.
                       for (qsizetype k = 0; k < boxes.size(); ++k)
                           boxes[k]->setChecked(k < std::ssize(ticks) && ticks[k]);
                   });
    for (QCheckBox* box : boxes) {
        connect(box, &QCheckBox::toggled, this, [this, boxes, &table, &field] {
            // The field holds one value for the whole group, so a change to one box reads them all
            // again.
            std::vector<bool> ticks;
            for (const QCheckBox* each : boxes)
                ticks.push_back(each->isChecked());
            storeInField(table, field.name, fields::TickedValue(state, field, ticks));
        });
    }
}

void EditorForm::bind(QCheckBox* box, const fields::RecordTable& table, const QString& name) {
    bind(QList<QCheckBox*>{box}, table, name);
}

void EditorForm::bind(const QList<QRadioButton*>& options, const fields::RecordTable& table,
                      const QString& name) {
    for (QRadioButton* option : options)
        option->setAccessibleName(option->text());
    bindShownField({options.begin(), options.end()}, table, fields::FieldNamed(table, name),
                   [options](std::uint32_t value) {
                       // A value without an option, such as 4 with three options, leaves the
                       // selection as it was.
                       if (value < static_cast<std::uint32_t>(options.size()))
                           options[static_cast<qsizetype>(value)]->setChecked(true);
                       for (QRadioButton* option : options)
                           option->setEnabled(true);
                   });
    for (qsizetype k = 0; k < options.size(); ++k) {
        // Unlike toggled, clicked is not emitted by setChecked, so filling the group does not
        // reach this store.
        connect(options[k], &QRadioButton::clicked, this, [this, &table, name, k] {
            storeInField(table, name, static_cast<std::uint32_t>(k));
        });
    }
}

void EditorForm::storeInField(const fields::RecordTable& table, const QString& name,
                              std::uint32_t value) {
    const fields::Field& field = fields::FieldNamed(table, name);
    // The offset is ignored here; storeInRecord serves to refuse the store while filling or when
    // the record is gone, and WriteValue works from the number.
    storeInRecord([this, &table, &field, value](RomImage&, std::uint32_t) {
        fields::WriteValue(state, table, field, recordNumber_.value_or(0), value);
    });
}

EditorForm::Slots EditorForm::slotFields(const fields::RecordTable& table, const QString& name,
                                         int count) {
    Slots found;
    for (int k = 1; k <= count; ++k)
        found.push_back(&fields::FieldNamed(table, QStringLiteral("%1 %2").arg(name).arg(k)));
    return found;
}

std::optional<std::vector<std::uint32_t>> EditorForm::shownValues(const fields::RecordTable& table,
                                                                  const Slots& fieldSlots) const {
    std::vector<std::uint32_t> values;
    for (const fields::Field* field : fieldSlots) {
        const auto value = fields::ReadValue(state, table, *field, recordNumber_.value_or(0));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

void EditorForm::bindShown(Show show) {
    shows_.append(std::move(show));
}

void EditorForm::storeInRecord(const Write& write) {
    if (filling_)
        return;
    // The step has to be alive during the write, since its end is what pushes the command. If no
    // record is found it ends unchanged and leaves no command.
    const UserStep step(state);
    if (const auto record = shownRecord())
        write(state.image, *record);
}

void EditorForm::bindNumericField(QLineEdit* field, const NumericRule& rule, Store store) {
    numericFields_.insert(field, NumericBinding{rule, std::move(store)});
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        // A text the window puts there, rather than the user's typing, shows what the image
        // holds: typing that ends refused goes back to it.
        if (filling_ || !field->isModified())
            shownTexts_.insert(field, field->text());
        if (!filling_)
            storeIfAccepted(field, true);
    });
}

// The one check behind both the silent store on every change and the check on leaving: the
// text is read once; a value outside the width's limit or above the rule's maximum is refused,
// and a loud check answers it with its message and takes the focus back.
std::optional<int> EditorForm::acceptedValue(QLineEdit* field, bool silent) {
    const NumericRule& rule = numericFields_.constFind(field)->rule;
    const auto value = CheckNumericField(field, rule.wordWidth, silent, rule.reserve);
    if (!value)
        return std::nullopt;
    const auto whole = static_cast<int>(desktop::RoundHalfEven(*value));
    if (rule.maxValue >= 0 && whole > rule.maxValue) {
        if (!silent) {
            ShowMessage(rule.overMaxMessage);
            field->setFocus();
        }
        return std::nullopt;
    }
    return whole;
}

std::optional<int> EditorForm::storeIfAccepted(QLineEdit* field, bool silent) {
    const auto whole = acceptedValue(field, silent);
    if (whole)
        storeTyped(field, *whole);
    return whole;
}

void EditorForm::storeTyped(QLineEdit* field, int value) {
    const UserStep step(state, field, showings_);
    numericFields_.constFind(field)->store(value);
}

// The field shows again what it showed before the typing began, and the image holds it again.
// The store joins the typing's own step, so typing that ends where it began leaves no step.
void EditorForm::returnToShownText(QLineEdit* field) {
    const QString shown = shownTexts_.value(field);
    {
        const QScopedValueRollback keep(filling_, true);
        field->setText(shown);
    }
    // The text came from the image, so it is stored as it stands, whatever the rule's reserve
    // and maximum.
    const bool wordWidth = numericFields_.constFind(field)->rule.wordWidth;
    if (const auto value = AcceptableFieldValue(shown, wordWidth, 0))
        storeTyped(field, static_cast<int>(desktop::RoundHalfEven(*value)));
}

// Leaving a field settles it: an accepted value is stored and shown as stored ("2.5" reads "2"),
// and anything else goes back to what the field showed before the typing began, once its message
// has been dismissed.
void EditorForm::onFieldLeft(QLineEdit* field) {
    // A field hidden by its window closing is not being left for another control.
    if (filling_ || checkingFocus_ || !field->isVisible())
        return;
    const QScopedValueRollback checking(checkingFocus_, true);
    const bool loud = numericFields_.constFind(field)->rule.messageOnFocusOut;
    if (const auto stored = storeIfAccepted(field, !loud)) {
        if (field->text() != QString::number(*stored)) {
            const QScopedValueRollback keep(filling_, true);
            field->setText(QString::number(*stored));
        }
        shownTexts_.insert(field, field->text());
        return;
    }
    returnToShownText(field);
}

// A window closed while one of its fields holds typing that leaving it would refuse takes that
// typing back without a word: there is no field left to return to. Accepted typing is stored
// already.
void EditorForm::closeEvent(QCloseEvent* event) {
    for (auto field = numericFields_.keyBegin(); field != numericFields_.keyEnd(); ++field) {
        if ((*field)->text() != shownTexts_.value(*field) && !acceptedValue(*field, true))
            returnToShownText(*field);
    }
    QWidget::closeEvent(event);
}

QLineEdit* EditorForm::textField(const QString& name, int typedLength) {
    auto* field = Named<QLineEdit>(this, name);
    // The limit is kept here and applied to key presses in eventFilter, because QLineEdit's
    // maxLength would also cut text set by the window.
    typedLengths_.insert(field, typedLength);
    field->installEventFilter(this);
    return field;
}

void EditorForm::whenSelected(QComboBox* list, std::function<void(int code)> select) {
    connect(list, &QComboBox::currentIndexChanged, this,
            [list, select = std::move(select)](int index) {
                // The index is -1 when the list is emptied or its selection cleared; there is no
                // code to look up then.
                if (index >= 0)
                    select(CodeAt(list, index));
            });
}

void EditorForm::whenPicked(QComboBox* list, std::function<void(int index)> pick) {
    const auto run = [pick = std::move(pick)](int index) {
        if (index >= 0)
            pick(index);
    };
    connect(list, &QComboBox::currentIndexChanged, this, run);
    connect(list, &QComboBox::activated, this, run);
}

bool EditorForm::typingBlocked(QLineEdit* field, const QKeyEvent& key) const {
    // Selected text will be replaced by the key, so it does not count. In a three-character field
    // holding "255", typing is blocked with nothing selected, but with "55" selected only one
    // character is kept and the key passes.
    const qsizetype kept = field->text().size() - field->selectedText().size();
    return desktop::IsTyping(key) && kept >= typedLengths_.value(field);
}

// A blocked key is swallowed by returning true. Focus events are passed on after the check,
// because the line edit must still handle losing the focus itself.
bool EditorForm::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusOut && numericFields_.contains(field)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A drop-down opening, the menu bar taking the keyboard (Alt) or another application
        // taking over is not leaving the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            onFieldLeft(field);
    }
    if (field && event->type() == QEvent::KeyPress && typedLengths_.contains(field) &&
        typingBlocked(field, *static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace halvard
