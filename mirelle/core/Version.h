#pragma once

#include <QString>

namespace mirelle {

// The program's name as it titles windows and messages.
inline const QString kApplicationTitle = QStringLiteral("Mirelle");

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

// The version as titles and settings show it: major and revision, joined by "." (1.0).
QString VersionText();

// "Mirelle v1.0": the window's title as designed, kept on the first run until a ROM is open.
QString DesignTitle();
// "Mirelle - Version 1.0 - No ROM Loaded".
QString NoRomTitle();
// "Mirelle - Version 1.0 - " followed by the internal ROM name exactly as read.
QString RomTitle(const QString& internalName);

} // namespace mirelle
