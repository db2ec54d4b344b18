#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace halvard {

namespace {
QString& OverriddenFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    const QString& folder = OverriddenFolder();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder) {
    OverriddenFolder() = folder;
}

QString DataFolder() {
    return QDir::toNativeSeparators(QDir(ProgramFolder()).filePath(QStringLiteral("Data")));
}

} // namespace halvard
