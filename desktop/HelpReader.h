#pragma once
// The help reader of both programs: a help text in a read-only view of the fixed font, read
// again each time the window becomes the active one, whether it is a window of its own or a
// frame inside a main window, so that a text changed meanwhile shows as it is now.

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <functional>

namespace desktop {

class HelpReader : public QWidget {
    Q_OBJECT

public:
    // `read` gives the text to show; an empty text leaves the one shown as it is.
    HelpReader(const QString& title, std::function<QString()> read, QWidget* parent = nullptr);

    // Puts the first line that is `heading` at the top of the view; nothing when there is none.
    void ShowHeading(const QString& heading);

    // A page of text.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void showDocument();
    void followFrame();

    std::function<QString()> read;
    QString shown;
    QPlainTextEdit* text;
};

} // namespace desktop
