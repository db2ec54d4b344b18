#pragma once
// The three help documents of the "Help" menu, plain text files in the Data folder.

#include <QString>

#include <optional>

namespace halvard {

enum class HelpDocument { Users, Developers, About };

// The document a help reader with this title shows: "Users", "About" or "Developers";
// nothing for any other title.
std::optional<HelpDocument> HelpDocumentForTitle(const QString& title);

// The document's file name inside the Data folder: "Users.txt", "DevNotes.txt", "About.txt".
QString HelpFileName(HelpDocument document);

// The document's lines as desktop::ReadHelpFile gives them: each followed by CR LF, or one line
// naming the file when it is missing or cannot be read.
QString ReadHelpText(const QString& dataFolder, HelpDocument document);

} // namespace halvard
