#include "HelpReader.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace desktop {

HelpReader::HelpReader(const QString& title, std::function<QString()> readText, QWidget* parent)
    : QWidget(parent), read(std::move(readText)), text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Reader"));
    setWindowTitle(title);
    text->setObjectName(QStringLiteral("Text"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    showDocument();
}

void HelpReader::ShowHeading(const QString& heading) {
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() != heading)
            continue;
        QTextCursor cursor(block);
        text->moveCursor(QTextCursor::End);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
        return;
    }
}

// A page of the fixed font, as wide as the texts' longest lines, which then never wrap. The
// user can make the window larger or smaller.
QSize HelpReader::sizeHint() const {
    constexpr int kColumns = 100;
    constexpr int kLines = 32;
    const QFontMetrics metrics(text->font());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text);
    const int margins =
        2 * (text->frameWidth() + static_cast<int>(text->document()->documentMargin()));
    return {metrics.horizontalAdvance(QString(kColumns, QLatin1Char('x'))) + scrollBar + margins,
            kLines * metrics.lineSpacing() + margins};
}

// A window of its own is told it became active; inside the main window's frame it is the
// frame that becomes active, so the reader follows the frame it is put into.
bool HelpReader::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        showDocument();
    else if (event->type() == QEvent::ParentChange)
        followFrame();
    return QWidget::event(event);
}

void HelpReader::followFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        return;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    showDocument();
            });
}

// The text read again replaces the one shown only when it differs, so that the place the user
// reads at stays where it is.
void HelpReader::showDocument() {
    const QString now = read();
    if (!now.isEmpty() && now != shown) {
        shown = now;
        text->setPlainText(now);
    }
}

} // namespace desktop
