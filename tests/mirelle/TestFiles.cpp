/*
 * Gives tests a private settings store, temporary files and paths that refuse writing. An
 * environment registered with GoogleTest during static initialization creates the store before the
 * first test and drops it after the last. The guard takes write access away in its constructor,
 * tries a real open to learn whether that worked, and undoes its steps in reverse order when
 * destroyed.
 */
#include "TestFiles.h"

#include "AdministratorLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace mirelle::testing {

namespace {

// Gives the per-user settings a fresh store before any test runs.
class SettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { store = std::make_unique<testing_common::FreshSettingsStore>(); }
    void TearDown() override { store.reset(); }

private:
    std::unique_ptr<testing_common::FreshSettingsStore> store;
};

[[maybe_unused]] ::testing::Environment* const settingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

// Tries a real open, because permission bits alone do not show whether root is stopped. A folder
// is tested by creating a file in it.
bool WritingIsRefused(const QString& path) {
    if (QFileInfo(path).isDir()) {
        QFile probe(QDir(path).filePath(QStringLiteral(".write-probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.close();
        probe.remove();
        return false;
    }
    // ReadWrite keeps the contents; WriteOnly by itself would truncate a file that turns out to be
    // writable.
    QFile file(path);
    return !file.open(QIODevice::ReadWrite);
}

// Qt on Unix turns either the owner or the user bit into the owner's write permission, so both
// have to go.
constexpr QFileDevice::Permissions kAnyoneWrites =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
    QFileDevice::WriteOther;

} // namespace

QString TempFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

void ReplaceByRename(const QString& fresh, const QString& target) {
    // std::filesystem's rename replaces an existing target (the C runtime's rename on Windows
    // refuses to). Windows still refuses to rename over a file that is open, and its programs
    // move the open file aside first; the file at the path is replaced either way.
    const std::filesystem::path from(fresh.toStdU16String()), to(target.toStdU16String());
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        std::filesystem::path aside = to;
        aside += ".replaced";
        std::filesystem::rename(to, aside, error);
        ASSERT_FALSE(error) << error.message();
        std::filesystem::rename(from, to, error);
    }
    EXPECT_FALSE(error) << error.message();
}

ReadOnlyGuard::ReadOnlyGuard(const QString& path) : path(path) {
    QFile::setPermissions(path, QFile::permissions(path) & ~kAnyoneWrites);
    // Comes after the permissions, since an immutable file refuses changes to them; the destructor
    // clears the flag first for the same reason. The result decides whether the destructor has a
    // flag to clear.
    immutable = LockAgainstAdministrator(path, true);
    active = WritingIsRefused(path);
}

ReadOnlyGuard::~ReadOnlyGuard() {
    if (immutable)
        LockAgainstAdministrator(path, false);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

SettingsSandbox::SettingsSandbox() = default;

// A key that is not stored gives an invalid QVariant.
QVariant SettingsSandbox::Value(const QString& key) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    return settings.value(key);
}

void SettingsSandbox::SetValue(const QString& key, const QVariant& value) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    settings.setValue(key, value);
}

bool SettingsSandbox::Contains(const QString& key) const {
    QSettings settings(QSettings::UserScope, QStringLiteral("Corvane"));
    settings.beginGroup(QStringLiteral("Mirelle"));
    return settings.contains(key);
}

} // namespace mirelle::testing
