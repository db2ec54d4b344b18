/*
 * Gives tests throwaway files, files that refuse writing and a settings store of their own. A
 * global environment redirects the user-scope settings before the first test; each SettingsSandbox
 * then points the same process-wide path at its own folder, which QSettings objects created later
 * use. ReadOnlyGuard takes write access away, then tries a write to learn whether that worked.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelle::testing {

namespace {

// Points the user-scope settings at a temporary folder before any test runs.
class SettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }

private:
    QTemporaryDir dir;
};

// Registered while globals are initialised, before the tests run; googletest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const settingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

// Reads the flags first so that only the immutable bit changes. Returns false when the file cannot
// be opened or either ioctl fails.
bool SetImmutable(const QString& path, bool on) {
    // Read-only, because an immutable file cannot be opened for writing and this call must also
    // clear the flag.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool WritingIsRefused(const QString& path) {
    if (QFileInfo(path).isDir()) {
        QFile probe(QDir(path).filePath(QStringLiteral(".write-probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.close();
        probe.remove();
        return false;
    }
    // Without O_CREAT or O_TRUNC the probe leaves the content alone, and a missing file counts as
    // refused.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

} // namespace

QString TempFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    // EXPECT, since ASSERT needs a function returning void; the path comes back even after a
    // failure.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

ReadOnlyGuard::ReadOnlyGuard(const QString& path) : path(path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Mode 0644 becomes 0444. This precedes the immutable flag, under which chmod fails.
    if (::stat(name.constData(), &info) == 0)
        ::chmod(name.constData(), info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    if (::geteuid() == 0)
        immutable = SetImmutable(path, true);
    active = WritingIsRefused(path);
}

ReadOnlyGuard::~ReadOnlyGuard() {
    // The flag goes first, or the chmod below would be refused.
    if (immutable)
        SetImmutable(path, false);
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0)
        ::chmod(name.constData(), info.st_mode | S_IWUSR);
}

// On Linux the native store is a file under the path set here; the program finds its values
// there as it would in the user's configuration folder.
SettingsSandbox::SettingsSandbox() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
}

QVariant SettingsSandbox::Value(const QString& key) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    return settings.value(key);
}

void SettingsSandbox::SetValue(const QString& key, const QVariant& value) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    // The destructor of settings writes the change out, so the next QSettings object finds it.
    settings.setValue(key, value);
}

bool SettingsSandbox::Contains(const QString& key) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    return settings.contains(key);
}

} // namespace mirelle::testing
