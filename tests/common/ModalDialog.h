#pragma once
// Answers a modal dialog as a user would, once it is on screen: a test arms an answer, then
// runs the command that opens the dialog; the answer runs inside the dialog's own event loop.

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_common {

class ModalDialogAnswer {
public:
    // `answer` runs once, on the first modal dialog whose object name is `name`.
    ModalDialogAnswer(const QString& name, std::function<void(QDialog*)> answer)
        : timer(std::make_unique<QTimer>()) {
        timer->setInterval(5);
        QObject::connect(timer.get(), &QTimer::timeout, [this, name, answer = std::move(answer)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Keys go where the focus is, which a window has once it is active.
            if (!dialog || dialog->objectName() != name || !dialog->isActiveWindow())
                return;
            timer->stop();
            shown = true;
            answer(dialog);
        });
        timer->start();
    }
    ModalDialogAnswer(const ModalDialogAnswer&) = delete;
    ModalDialogAnswer& operator=(const ModalDialogAnswer&) = delete;

    // Whether the dialog was shown and answered.
    bool shown = false;

private:
    std::unique_ptr<QTimer> timer;
};

// The rows of the first form in `dialog`, top to bottom, as "Caption: value" where both are
// labels ("Format: BPS").
inline std::vector<std::string> FormRows(QWidget* dialog) {
    const auto text = [](QLayoutItem* item) {
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QStringLiteral("(no label)");
    };
    std::vector<std::string> rows;
    auto* form = dialog->findChild<QFormLayout*>();
    for (int row = 0; form && row < form->rowCount(); ++row)
        rows.push_back((text(form->itemAt(row, QFormLayout::LabelRole)) + u' ' +
                        text(form->itemAt(row, QFormLayout::FieldRole)))
                           .toStdString());
    return rows;
}

} // namespace testing_common
