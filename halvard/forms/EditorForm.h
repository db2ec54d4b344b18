#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace halvard {

// Base of every editor window over the image. It carries the `filling` flag that blocks every
// store while the window shows a record, and the validation of its numeric fields: a silent
// check that stores the value on every change, and a loud check when the field loses the focus.
class EditorForm : public QWidget {
    Q_OBJECT

public:
    explicit EditorForm(QWidget* parent = nullptr);

    bool filling() const { return filling_; }

protected:
    // Sets `filling` for its lifetime and then restores the previous state.
    class Filling {
    public:
        explicit Filling(EditorForm& form) : form_(form), previous_(form.filling_) {
            form.filling_ = true;
        }
        ~Filling() { form_.filling_ = previous_; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        EditorForm& form_;
        bool previous_;
    };

    struct NumericRule {
        bool wordWidth = false;
        int reserve = 0;
        // A value that passes the width check but lies above maxValue is not stored; on focus
        // loss it brings overMaxMessage. A negative maxValue leaves the width as the only limit.
        int maxValue = -1;
        QString overMaxMessage;
        // When false, leaving the field only stores an acceptable value and never complains.
        bool messageOnFocusOut = true;
    };
    // Receives the accepted value, rounded to a whole number (halves to even).
    using Store = std::function<void(int value)>;

    void bindNumericField(QLineEdit* field, const NumericRule& rule, Store store);

    // Typing stops at `length` characters; text shown by the window is never cut.
    void limitTypedLength(QLineEdit* field, int length);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        NumericRule rule;
        Store store;
    };

    void onFieldChanged(QLineEdit* field);
    void onFieldLeft(QLineEdit* field);
    void refuse(QLineEdit* field, const QString& message);
    static std::optional<int> valueWithinRule(const QLineEdit* field, const NumericRule& rule);

    bool filling_ = false;
    // Set while a focus-loss check runs: the message and the return of the focus move the
    // focus again, which must not start a second check.
    bool checkingFocus_ = false;
    QHash<QLineEdit*, Binding> numericFields_;
    QHash<QLineEdit*, int> typedLengths_;
};

} // namespace halvard
