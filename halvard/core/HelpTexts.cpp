/*
 * Finds a help text in two steps: a title selects a document, and the document selects the file
 * read from the Data folder.
 */
#include "HelpTexts.h"

#include <HelpFile.h>

#include <QDir>

namespace halvard {

// The comparison is exact and case-sensitive, so "users" selects nothing.
std::optional<HelpDocument> HelpDocumentForTitle(const QString& title) {
    if (title == QStringLiteral("Users"))
        return HelpDocument::Users;
    if (title == QStringLiteral("About"))
        return HelpDocument::About;
    if (title == QStringLiteral("Developers"))
        return HelpDocument::Developers;
    return std::nullopt;
}

QString HelpFileName(HelpDocument document) {
    switch (document) {
    case HelpDocument::Users:
        return QStringLiteral("Users.txt");
    case HelpDocument::Developers:
        return QStringLiteral("DevNotes.txt");
    case HelpDocument::About:
        return QStringLiteral("About.txt");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

QString ReadHelpText(const QString& dataFolder, HelpDocument document) {
    return desktop::ReadHelpFile(QDir(dataFolder).filePath(HelpFileName(document)));
}

} // namespace halvard
