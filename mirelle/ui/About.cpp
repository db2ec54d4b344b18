/*
 * Builds the About dialog, paints its logo and opens the makers' page when the address is clicked.
 * The constructor stacks the logo, the disclaimer, the program text and the address in a group box
 * with the Close button below it. The address is a plain label, so the dialog installs itself as
 * the label's event filter and handles the click in eventFilter. The label's text and the page
 * opened come from the same constant and cannot drift apart.
 */
#include "About.h"

#include "core/Version.h"
#include "forms/Seams.h"
#include "forms/WebPages.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirelle {

namespace {

const QString kDisclaimer = QStringLiteral(
    "Mirelle is made by fans. Its makers are not affiliated with the publisher of the game it "
    "edits, and the game's names and marks belong to that publisher.");

} // namespace

About::About(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About this Program..."));
    // Closing destroys the dialog, so it has to be created with new, and a pointer to it must not
    // be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    column->addWidget(Frame1);
    auto* contents = new QVBoxLayout(Frame1);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Logo and ProgramInfo are static and use no member, so they can be called here while the
    // dialog is still being built, or without any dialog.
    Image1->setPixmap(Logo());
    contents->addWidget(Image1, 0, Qt::AlignHCenter);

    WarningLBL = new QLabel(kDisclaimer, Frame1);
    WarningLBL->setObjectName(QStringLiteral("WarningLBL"));
    WarningLBL->setWordWrap(true);
    contents->addWidget(WarningLBL);

    ProgramInfoLBL = new QLabel(ProgramInfo(), Frame1);
    ProgramInfoLBL->setObjectName(QStringLiteral("ProgramInfoLBL"));
    ProgramInfoLBL->setWordWrap(true);
    contents->addWidget(ProgramInfoLBL);

    URLLBL = new QLabel(web::kMakersPage.toString(), Frame1);
    URLLBL->setObjectName(QStringLiteral("URLLBL"));
    URLLBL->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    URLLBL->setCursor(Qt::PointingHandCursor);
    // QLabel has no signal for a plain click; without this filter the address would only look like
    // a link.
    URLLBL->installEventFilter(this);
    contents->addWidget(URLLBL);

    CloseCMD = new QPushButton(QStringLiteral("&Close"), this);
    CloseCMD->setObjectName(QStringLiteral("CloseCMD"));
    CloseCMD->setDefault(true);
    // The button goes through close(), which is what triggers the deletion set by
    // WA_DeleteOnClose.
    connect(CloseCMD, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(CloseCMD, 0, Qt::AlignRight);

    setFixedWidth(460);
    // The layout holds the dialog at its size hint, so the user cannot drag it to another size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString About::ProgramInfo() {
    const QStringList lines = {
        QStringLiteral("Mirelle (MRL), released December 2026"),
        QStringLiteral("Version: ") + VersionText(),
        QString(),
        QStringLiteral("Mirelle goes along with Quillon, the other editor for this game: Quillon "
                       "does not yet edit the stats of enemies and items, the shops and some "
                       "other data, and Mirelle covers them until it does."),
        QString(),
        QStringLiteral("Many thanks to everyone who answered our programming questions and "
                       "shared their code and advice along the way."),
        QString(),
        QStringLiteral("Thanks to our testers, and for the help with the accessory and usable "
                       "and key item data."),
    };
    // An empty entry in the list becomes a blank line between two paragraphs.
    return lines.join(QStringLiteral("\r\n"));
}

QPixmap About::Logo() {
    // The size is repeated in the numbers below: the gradient ends at 160, the hills close at 400
    // and 160, and both text boxes are 400 wide. A new size means changing them together.
    QPixmap logo(400, 160);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 160);
    sky.setColorAt(0, QColor(24, 38, 82));
    sky.setColorAt(1, QColor(92, 54, 120));
    // A new pixmap has undefined content, so this fill has to cover all of it, before the other
    // shapes are painted on top.
    painter.fillRect(logo.rect(), sky);

    // Rolling hills along the bottom.
    QPainterPath hills(QPointF(0, 160));
    // Each call takes two control points and then the end point: the first curve climbs from the
    // lower left corner to (250, 118), the second runs on to the right edge at (400, 104). The
    // line down to the corner and the closing edge along the bottom make the shape fillable.
    hills.cubicTo(90, 96, 170, 150, 250, 118);
    hills.cubicTo(310, 96, 360, 118, 400, 104);
    hills.lineTo(400, 160);
    hills.closeSubpath();
    painter.fillPath(hills, QColor(34, 96, 78));

    // A few stars.
    painter.setPen(Qt::NoPen);
    // With the pen off the stars are filled without an outline; text is drawn with the pen, so one
    // is set again before the title.
    painter.setBrush(QColor(255, 244, 200));
    const QPointF stars[] = {{40, 24}, {92, 50}, {150, 18}, {232, 38}, {300, 16}, {362, 46}};
    for (const QPointF& star : stars)
        painter.drawEllipse(star, 2.2, 2.2);

    QFont title = painter.font();
    // Sizes in pixels keep the lettering in proportion to the fixed pixmap, whatever the screen's
    // resolution in dots per inch.
    title.setPixelSize(58);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(250, 232, 170));
    painter.drawText(QRect(0, 20, 400, 90), Qt::AlignCenter, QStringLiteral("Mirelle"));

    // This copy starts from the title's font, which the painter now holds, so bold has to be
    // switched off again.
    QFont subtitle = painter.font();
    subtitle.setPixelSize(15);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(230, 230, 240));
    painter.drawText(QRect(0, 98, 400, 24), Qt::AlignCenter,
                     QStringLiteral("Item, character and enemy editor"));
    return logo;
}

bool About::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid only for a mouse event. Just a left
    // button release on the address is taken; returning true keeps it from the label, and
    // everything else goes to QDialog.
    if (watched == URLLBL && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenWebPage(web::kMakersPage);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirelle
