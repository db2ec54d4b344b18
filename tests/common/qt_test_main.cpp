#include "SettingsStore.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test reads or writes the user's own settings or folders: the per-user settings live in
    // a folder that goes with the run.
    QStandardPaths::setTestModeEnabled(true);
    const testing_common::FreshSettingsStore settings;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
