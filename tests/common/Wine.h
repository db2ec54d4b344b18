#pragma once
// Tells whether the tests run on Wine rather than on Windows itself, for the few cases where
// Wine does what no Windows does.

#include <QLibrary>
#include <QString>

namespace testing_common {

// Wine's ntdll names its version; Windows' has no such entry, and elsewhere there is no ntdll.
inline bool RunsUnderWine() {
    return QLibrary::resolve(QStringLiteral("ntdll"), "wine_get_version") != nullptr;
}

} // namespace testing_common
