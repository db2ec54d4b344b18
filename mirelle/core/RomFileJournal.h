#pragma once
// The rollback journal of the ROM's in-place writes. Before a step writes into the ROM, the old
// bytes of every range it will write are kept beside it in "<rom>.mirelle-journal", made durable
// before the first byte of the ROM changes; the journal is removed once the ROM's new bytes are
// durable. A journal found later means a step was cut off: playing it back puts the old bytes
// back, so the ROM holds either the bytes before the step or those after it.
//
// A journal names the ROM's size and ends with a digest of its own content. A journal cut short
// or damaged was never complete, so the ROM was not touched yet: it is removed and not played
// back. Neither is a journal for a ROM of another size, whose file is no longer the one written.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace mirelle::journal {

struct Range {
    qint64 offset = 0;
    QByteArray bytes;
    bool operator==(const Range&) const = default;
};

struct Content {
    qint64 romSize = 0;
    QList<Range> ranges;
};

QString JournalPath(const QString& romPath);

QByteArray Encode(const Content& content);
// Nothing when the bytes are not a whole journal.
std::optional<Content> Decode(const QByteArray& bytes);

// Writes the journal for `romPath` and makes it durable, folder entry included.
bool Write(const QString& romPath, const Content& content, QString* reason);
// Removes the journal of `romPath` (if any) and makes that durable.
bool Remove(const QString& romPath, QString* reason);

enum class Playback {
    NoJournal,  // nothing to do
    RolledBack, // the old bytes are back and durable, the journal is gone
    Discarded,  // a torn journal, or one for another size: removed, the ROM left alone
    Failed,     // the journal could not be read or played back: `reason` says why; it is kept
};

// Plays the journal of `romPath` back into the ROM open for writing on `romHandle`.
Playback PlayBack(const QString& romPath, int romHandle, QString* reason);

// Said once to the user when a cut-off write was rolled back.
QString RolledBackNotice(const QString& romPath);

} // namespace mirelle::journal
