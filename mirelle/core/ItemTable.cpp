#include "ItemTable.h"

#include <QLocale>
#include <QRegularExpression>

#include <cfenv>
#include <cmath>

namespace mirelle {

ItemKind ItemKindOf(int item) {
    if (item < 0 || item >= layout::kItemCount)
        return ItemKind::None;
    if (item == 86 || item == 148 || item == 188)
        return ItemKind::Separator;
    if (item < 86)
        return ItemKind::Weapon;
    if (item < 148)
        return ItemKind::Armor;
    if (item < 188)
        return ItemKind::Accessory;
    return ItemKind::NormalItem;
}

int IconEntryForCode(quint8 code) {
    const int entry = code - FirstIconCode;
    return entry > 0 && entry < IconEntryCount ? entry : 0;
}

quint8 IconCodeToSave(int entry, quint8 storedCode, ItemKind kind) {
    const bool unchanged = entry == IconEntryForCode(storedCode);
    const bool hasNoEntry =
        storedCode < FirstIconCode || storedCode == FirstIconCode + IconEntryCount;
    if (unchanged && (hasNoEntry || kind == ItemKind::NormalItem))
        return storedCode;
    return static_cast<quint8>(FirstIconCode + entry);
}

std::optional<double> ParseDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double RoundHalfEven(double value) {
    // nearbyint rounds in the current mode; the default mode rounds halves to even.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

std::optional<quint8> ByteFromText(const QString& text) {
    const auto number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    const double rounded = RoundHalfEven(*number);
    if (rounded < 0 || rounded > 255)
        return std::nullopt;
    return static_cast<quint8>(rounded);
}

QString PriceText(quint16 word) {
    return QString::number(word);
}

std::optional<quint16> PriceFromText(const QString& text) {
    const auto number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    // Rounded before the range test: 32767.4 is the price 32767, not a word below -32768.
    // (Halves round the same either way, since 65536 is even.)
    const double rounded = RoundHalfEven(*number);
    const double stored = rounded > 32767 ? rounded - 65536 : rounded;
    if (stored < -32768 || stored > 32767)
        return std::nullopt;
    return static_cast<quint16>(static_cast<qint16>(stored));
}

BitList BitsOfByte(quint8 value) {
    BitList bits{};
    for (int n = 0; n < 8; ++n)
        bits[n] = (value >> n) & 1;
    return bits;
}

quint8 ByteOfBits(const BitList& bits) {
    int value = 0;
    for (int n = 0; n < 8; ++n)
        if (bits[n])
            value |= 1 << n;
    return static_cast<quint8>(value);
}

} // namespace mirelle
