#include "Reader.h"

#include "core/HelpTexts.h"
#include "core/ProgramFolder.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace halvard {

Reader::Reader(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Reader"));
    setWindowTitle(title);
    Text->setReadOnly(true);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
}

// A page of the fixed font, as wide as the documents' longest lines, which then never wrap. The
// user can make the window larger or smaller.
QSize Reader::sizeHint() const {
    constexpr int kColumns = 100;
    constexpr int kLines = 32;
    const QFontMetrics metrics(Text->font());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Text);
    const int margins =
        2 * (Text->frameWidth() + static_cast<int>(Text->document()->documentMargin()));
    return {metrics.horizontalAdvance(QString(kColumns, QLatin1Char('x'))) + scrollBar + margins,
            kLines * metrics.lineSpacing() + margins};
}

// A window of its own is told it became active; inside the main window's frame it is the
// frame that becomes active, so the reader follows the frame it is put into.
bool Reader::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        showDocument();
    else if (event->type() == QEvent::ParentChange)
        followFrame();
    return QWidget::event(event);
}

void Reader::followFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        return;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    showDocument();
            });
}

// The file is read every time, so that a document changed meanwhile shows as it is now. An
// empty document leaves the text as it was.
void Reader::showDocument() {
    const std::optional<HelpDocument> document = HelpDocumentForTitle(windowTitle());
    if (!document)
        return;
    const QString text = ReadHelpText(DataFolder(), *document);
    if (!text.isEmpty())
        Text->setPlainText(text);
}

} // namespace halvard
