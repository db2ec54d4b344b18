/*
 * Turns a help text into one CR LF string, with failures returned as displayable text too.
 */
#include "HelpFile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace desktop {

namespace {

QString MissingFileLine(const QString& path) {
    return QStringLiteral("The help file %1 is missing or cannot be read.\r\n")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QString ReadHelpFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return MissingFileLine(path);
    QTextStream lines(&file);
    QString text;
    QString line;
    // Strips LF or CR LF alike, so "a\nb" becomes "a\r\nb\r\n".
    while (lines.readLineInto(&line))
        text += line + QStringLiteral("\r\n");
    // The loop also ends on a read error; text read so far is then dropped.
    if (lines.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
        return MissingFileLine(path);
    return text;
}

} // namespace desktop
