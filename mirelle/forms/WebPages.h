#pragma once

#include <QString>
#include <QUrl>

// The web pages Mirelle links to: a general ROM-hacking community and its utilities section.
namespace mirelle::web {

// Caption of the Help menu item that opens the community's home page.
inline const QString kCommunityMenuCaption = QStringLiteral("&Romhacking.net");
inline const QUrl kCommunityHomePage{QStringLiteral("https://www.romhacking.net/")};
inline const QUrl kUtilitiesPage{QStringLiteral("https://www.romhacking.net/utilities/")};
// The address the About window shows for the program's makers.
inline const QUrl kMakersPage = kCommunityHomePage;

} // namespace mirelle::web
