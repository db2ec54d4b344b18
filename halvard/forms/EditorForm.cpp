#include "EditorForm.h"

#include "FormHelpers.h"
#include "Messages.h"
#include "core/InputHelpers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace halvard {

EditorForm::EditorForm(QWidget* parent) : QWidget(parent) {}

void EditorForm::bindNumericField(QLineEdit* field, const NumericRule& rule, Store store) {
    numericFields_.insert(field, Binding{rule, std::move(store)});
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] { onFieldChanged(field); });
}

void EditorForm::limitTypedLength(QLineEdit* field, int length) {
    typedLengths_.insert(field, length);
    field->installEventFilter(this);
}

std::optional<int> EditorForm::valueWithinRule(const QLineEdit* field, const NumericRule& rule) {
    const auto value = AcceptableFieldValue(field->text(), rule.wordWidth, rule.reserve);
    if (!value)
        return std::nullopt;
    return static_cast<int>(RoundHalfEven(*value));
}

void EditorForm::onFieldChanged(QLineEdit* field) {
    if (filling_)
        return;
    const Binding& binding = *numericFields_.constFind(field);
    const auto value = valueWithinRule(field, binding.rule);
    if (value && (binding.rule.maxValue < 0 || *value <= binding.rule.maxValue))
        binding.store(*value);
}

void EditorForm::onFieldLeft(QLineEdit* field) {
    // A field hidden by its window closing is not being left for another control.
    if (filling_ || checkingFocus_ || !field->isVisible())
        return;
    const Binding& binding = *numericFields_.constFind(field);
    if (!binding.rule.messageOnFocusOut) {
        onFieldChanged(field);
        return;
    }
    checkingFocus_ = true;
    if (CheckNumericField(field, binding.rule.wordWidth, false, binding.rule.reserve)) {
        const int value = *valueWithinRule(field, binding.rule);
        if (binding.rule.maxValue >= 0 && value > binding.rule.maxValue)
            refuse(field, binding.rule.overMaxMessage);
        else
            binding.store(value);
    }
    checkingFocus_ = false;
}

void EditorForm::refuse(QLineEdit* field, const QString& message) {
    ShowMessage(message);
    field->setFocus();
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
    if (field && event->type() == QEvent::KeyPress && typedLengths_.contains(field)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool printable = !key->text().isEmpty() && key->text().front().isPrint();
        const qsizetype kept = field->text().size() - field->selectedText().size();
        if (printable && kept >= typedLengths_.value(field))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvard
