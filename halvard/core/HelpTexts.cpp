/*
 * Leads from a window title to a help document, from there to a file name, and then to the file's
 * text. A failed read also comes back as text, so what the caller gets can be shown either way.
 */
#include "HelpTexts.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace halvard {

namespace {

QString MissingFileLine(const QString& path) {
    return QStringLiteral("The help file %1 is missing or cannot be read.\r\n")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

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
    return {};
}

QString ReadHelpText(const QString& dataFolder, HelpDocument document) {
    const QString path = QDir(dataFolder).filePath(HelpFileName(document));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return MissingFileLine(path);
    QTextStream lines(&file);
    QString text;
    QString line;
    // readLineInto drops the line ending, so adding CR LF makes the endings uniform and also
    // closes a last line that had none.
    while (lines.readLineInto(&line))
        text += line + QStringLiteral("\r\n");
    // The loop ends the same way at the end of the file and on a read error; only this check tells
    // them apart.
    if (lines.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
        return MissingFileLine(path);
    return text;
}

} // namespace halvard
