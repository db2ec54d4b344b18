#include "EditorForm.h"

#include "EditHistory.h"
#include "FormHelpers.h"
#include "Messages.h"
#include "NamedControls.h"
#include "core/InputHelpers.h"
#include "core/RecordFields.h"

#include <Rounding.h>
#include <Typing.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace halvard {

EditorForm::EditorForm(EditorState& editorState, QWidget* parent, WhileShowing whileShowing)
    : QWidget(parent), state(editorState), whileShowing_(whileShowing) {}

void EditorForm::setRecords(std::uint32_t size, RecordLocator locate) {
    recordSize_ = size;
    locate_ = std::move(locate);
}

void EditorForm::setRecords(const fields::RecordTable& table) {
    setRecords(table.recordSize, [this, &table](int number) -> std::optional<std::uint32_t> {
        if (number < 0 || number >= table.count(state))
            return std::nullopt;
        return table.locate(state, number);
    });
}

bool EditorForm::showRecord(int number) {
    const auto record = locate_ ? locate_(number) : std::nullopt;
    if (!record || !RecordFits(state.image, *record, recordSize_))
        return false;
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

void EditorForm::showAgain() {
    if (recordNumber_)
        showRecord(*recordNumber_);
    else if (record_)
        fillFrom(*record_);
}

void EditorForm::fillFrom(std::uint32_t record) {
    ++showings_;
    std::optional<Filling> filling;
    if (whileShowing_ == WhileShowing::StoreNothing)
        filling.emplace(*this);
    for (const Show& show : shows_)
        show(state.image, record);
}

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
    if (!number)
        record_.reset();
}

void EditorForm::bindShownField(QWidget* control, const fields::RecordTable& table,
                                const fields::Field& field,
                                std::function<void(std::uint32_t)> show) {
    bindShown([this, control, &table, &field, show](const RomImage&, std::uint32_t) {
        const int number = recordNumber_.value_or(0);
        control->setToolTip(fields::FieldTip(state, table, field, number));
        if (const auto value = fields::ReadValue(state, table, field, number))
            show(*value);
    });
}

void EditorForm::bind(QLineEdit* control, const fields::RecordTable& table, const QString& name,
                      NumericRule rule) {
    const fields::Field& field = fields::FieldNamed(table, name);
    rule.wordWidth = field.place.width == fields::Width::Word;
    bindShownField(control, table, field,
                   [control](std::uint32_t value) { control->setText(QString::number(value)); });
    bindNumericField(control, rule, [this, &table, name](int value) {
        storeInField(table, name, static_cast<std::uint32_t>(value));
    });
}

void EditorForm::bind(QComboBox* list, const fields::RecordTable& table, const QString& name) {
    bindShownField(list, table, fields::FieldNamed(table, name),
                   [list](std::uint32_t code) { SelectByCode(list, static_cast<int>(code)); });
    whenPicked(list, [this, list, &table, name](int index) {
        storeInField(table, name, static_cast<std::uint32_t>(CodeAt(list, index)));
    });
}

void EditorForm::storeInField(const fields::RecordTable& table, const QString& name,
                              std::uint32_t value) {
    const fields::Field& field = fields::FieldNamed(table, name);
    storeInRecord([this, &table, &field, value](RomImage&, std::uint32_t) {
        fields::WriteValue(state, table, field, recordNumber_.value_or(0), value);
    });
}

void EditorForm::bindShown(Show show) {
    shows_.append(std::move(show));
}

void EditorForm::storeInRecord(const Write& write) {
    if (filling_)
        return;
    const UserStep step(state);
    if (const auto record = shownRecord())
        write(state.image, *record);
}

void EditorForm::bindNumericField(QLineEdit* field, const NumericRule& rule, Store store) {
    numericFields_.insert(field, NumericBinding{rule, std::move(store)});
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        if (!filling_)
            checkAndStore(field, true);
    });
}

// The one check behind both the silent store on every change and the check on leaving: the
// text is read once; an acceptable value within the rule's maximum is stored, and a loud check
// answers a value above it with the rule's own message.
void EditorForm::checkAndStore(QLineEdit* field, bool silent) {
    const NumericBinding& binding = *numericFields_.constFind(field);
    const NumericRule& rule = binding.rule;
    const auto value = CheckNumericField(field, rule.wordWidth, silent, rule.reserve);
    if (!value)
        return;
    const auto whole = static_cast<int>(desktop::RoundHalfEven(*value));
    if (rule.maxValue >= 0 && whole > rule.maxValue) {
        if (!silent) {
            ShowMessage(rule.overMaxMessage);
            field->setFocus();
        }
        return;
    }
    const UserStep step(state, field, showings_);
    binding.store(whole);
}

void EditorForm::onFieldLeft(QLineEdit* field) {
    // A field hidden by its window closing is not being left for another control.
    if (filling_ || checkingFocus_ || !field->isVisible())
        return;
    checkingFocus_ = true;
    checkAndStore(field, !numericFields_.constFind(field)->rule.messageOnFocusOut);
    checkingFocus_ = false;
}

QLineEdit* EditorForm::textField(const QString& name, int typedLength) {
    auto* field = Named<QLineEdit>(this, name);
    typedLengths_.insert(field, typedLength);
    field->installEventFilter(this);
    return field;
}

void EditorForm::whenSelected(QComboBox* list, std::function<void(int code)> select) {
    connect(list, &QComboBox::currentIndexChanged, this,
            [list, select = std::move(select)](int index) {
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
    const qsizetype kept = field->text().size() - field->selectedText().size();
    return desktop::IsTyping(key) && kept >= typedLengths_.value(field);
}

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
