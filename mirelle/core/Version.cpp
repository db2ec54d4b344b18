/*
 * Builds the window titles around one version text, so that a changed version constant reaches
 * every title through VersionText.
 */
#include "Version.h"

namespace mirelle {

QString VersionText() {
    return QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionRevision);
}

QString DesignTitle() {
    return QStringLiteral("Mirelle v") + VersionText();
}

QString NoRomTitle() {
    return RomTitle(QStringLiteral("No ROM Loaded"));
}

QString RomTitle(const QString& internalName) {
    return QStringLiteral("Mirelle - Version ") + VersionText() + QStringLiteral(" - ") +
           internalName;
}

} // namespace mirelle
