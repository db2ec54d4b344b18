// HalvardEdit [ROM]: reads the Data folder, shows the main window maximised and, when a file is
// named, opens it through the same open operation as the open dialog.

#include "MainWindow.h"
#include "core/StartUp.h"
#include "forms/Messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HalvardEdit"));

    halvard::EditorState state;
    QString error;
    if (!halvard::LoadStartUpData(state, &error)) {
        halvard::ShowMessage(error + QStringLiteral("\n\nHalvardEdit cannot start without it."),
                             QMessageBox::Critical);
        return 1;
    }

    halvard::MainWindow window(state);
    window.showMaximized();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.openRom(args[1]);
    return QApplication::exec();
}
