#pragma once
// What the tests of the typed-number rule share: a default locale for the length of a test, the
// locales to try, and the texts every window field and every import cell of both programs read
// alike, whatever the locale.

#include <QList>
#include <QLocale>

#include <optional>

namespace testing_common {

class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale before;
};

// The locales every such test runs under: C, and one that writes "2,5" and "1.000".
inline QList<QLocale> LocalesToTry() {
    return {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};
}

// Each text with the one thing it says in a field that takes 0 to 255: a number, or none when it
// is refused.
struct TypedNumber {
    const char* text;
    std::optional<int> value;
};
inline constexpr TypedNumber kTypedNumbers[] = {
    {"2.5", 2},
    {"2,5", std::nullopt},
    {"1,000", std::nullopt},
    {"1e2", std::nullopt},
    {" 7 ", 7},
    {".5", 0},
    {"+3", 3},
    {"-0", 0},
};

} // namespace testing_common
