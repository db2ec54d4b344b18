#pragma once

#include "SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <ostream>

// A failed check shows texts as text, not as the bytes of their characters.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Files, folders and settings for the Mirelle tests. Every test executable that links this
// points the per-user settings at a temporary folder before the first test, so no test ever
// reads or writes the real user's settings.
namespace mirelle::testing {

// A temporary folder that lives as long as the object.
class TempFolder {
public:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Root() const { return dir.path(); }
    // Writes `bytes` to a file of that name in the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir;
};

// Puts the file `fresh` in the place of `target`, as an editor's save replaces a file, also
// while `target` is open: in one rename, or where the system refuses to rename over an open file
// (Windows), after moving `target` aside to `target` + ".replaced".
void ReplaceByRename(const QString& fresh, const QString& target);

// Makes a file or a folder unwritable while the guard lives: the write permissions are
// removed and, for root (whom permissions do not stop), the file system's immutable flag is
// set. Active() tells whether writing is really refused now; tests skip when it is not.
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(const QString& path);
    ~ReadOnlyGuard();
    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;
    bool Active() const { return active; }

private:
    QString path;
    bool immutable = false;
    bool active = false;
};

// Gives the test a fresh, empty settings store and reads or writes Mirelle's values in it.
class SettingsSandbox {
public:
    SettingsSandbox();
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value) const;
    bool Contains(const QString& key) const;

private:
    testing_common::FreshSettingsStore store;
};

} // namespace mirelle::testing
