#pragma once
// The help reader: one of the Data folder's help documents in a read-only text view, read
// again each time the window becomes the active one.

#include "forms/NamedControls.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace halvard {

class Reader : public QWidget {
    Q_OBJECT

public:
    // `title` chooses the document: "Users", "Developers" or "About"; any other shows nothing.
    explicit Reader(const QString& title, QWidget* parent = nullptr);

    // A page of text.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void showDocument();
    void followFrame();

    QPlainTextEdit* Text = Named<QPlainTextEdit>(this, "Text");
};

} // namespace halvard
