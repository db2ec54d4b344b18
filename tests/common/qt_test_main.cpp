#include "SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's one screen as a laptop's: 1366 x 768 pixels at 96 dots per inch, so
// that the windows are shown on the screen users have (QT_SCALE_FACTOR scales it as a desktop's
// scaling does). Its own screen is 800 x 800.
void UseLaptopScreen(const QTemporaryDir& folder) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != QLatin1String("offscreen"))
        return;
    // The platform's arguments are separated by ':', so the file is named by a path relative to
    // the current folder, which holds no drive letter on Windows.
    const QString path =
        QDir::current().relativeFilePath(folder.filePath(QStringLiteral("screen.json")));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir screenFolder(QDir::current().filePath(QStringLiteral("screen-XXXXXX")));
    UseLaptopScreen(screenFolder);
    QApplication app(argc, argv);
    // No test reads or writes the user's own settings or folders: the per-user settings live in
    // a folder that goes with the run.
    QStandardPaths::setTestModeEnabled(true);
    const testing_common::FreshSettingsStore settings;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
