// Mirelle: edits the item, character, enemy and header data of a Super Famicom RPG's ROM file
// in place. `Mirelle [ROM]` opens the ROM at start, as "&Open ROM" does, without the dialog.
#include "core/Version.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(mirelle::kApplicationTitle);

    mirelle::Form1 form;
    if (!form.Start(QCoreApplication::applicationDirPath()))
        return 1;
    form.show();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const QString rom = QFileInfo(arguments.at(1)).absoluteFilePath();
        // Once the window is on screen, so that the loading display shows.
        QTimer::singleShot(0, &form, [&form, rom] { form.OpenRomAt(rom); });
    }
    return app.exec();
}
