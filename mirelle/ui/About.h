#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace mirelle {

// "About this Program...": the logo, a disclaimer, the program's name, version and thanks, and
// the makers' web address. Created when shown and deleted when closed.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent);

    // The text of `ProgramInfoLBL`, lines joined by CR LF.
    static QString ProgramInfo();
    // The 400 x 160 logo, painted here rather than shipped as a file.
    static QPixmap Logo();

    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* WarningLBL;
    QLabel* ProgramInfoLBL;
    QLabel* URLLBL;
    QPushButton* CloseCMD;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mirelle
