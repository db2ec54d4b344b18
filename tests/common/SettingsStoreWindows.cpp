/*
 * Gives each store a registry key of its own and points HKEY_CURRENT_USER at the newest one for
 * the whole process. The live stores form a stack: the constructor pushes a key and redirects to
 * it, the destructor pops it, redirects to the one below and then closes and deletes its own.
 * Stores therefore have to end in the reverse order of their making.
 */
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

#include <windows.h>

#include <vector>

namespace testing_common {

namespace {

// The real user's key under which every store of this process is made, opened before any
// redirection, so that it keeps naming the real key.
HKEY StoresParent() {
    static HKEY parent = [] {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\RomEditTests", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
        return key;
    }();
    return parent;
}

struct Store {
    std::wstring name;
    HKEY key = nullptr;
};

std::vector<Store>& Stores() {
    static std::vector<Store> stores;
    return stores;
}

void UseCurrentStore() {
    // A null key ends the redirection, so with no store left HKEY_CURRENT_USER is the real user's
    // key again.
    RegOverridePredefKey(HKEY_CURRENT_USER, Stores().empty() ? nullptr : Stores().back().key);
}

} // namespace

FreshSettingsStore::FreshSettingsStore() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    static int made = 0;
    Store store;
    store.name =
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++made).toStdWString();
    RegCreateKeyExW(StoresParent(), store.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &store.key, nullptr);
    Stores().push_back(store);
    UseCurrentStore();
}

FreshSettingsStore::~FreshSettingsStore() {
    const Store store = Stores().back();
    Stores().pop_back();
    UseCurrentStore();
    RegCloseKey(store.key);
    RegDeleteTreeW(StoresParent(), store.name.c_str());
}

} // namespace testing_common
