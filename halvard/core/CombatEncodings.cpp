#include "CombatEncodings.h"

namespace halvard {

namespace {

// The value when it lies in 0 to count - 1, else 0 (a group without a selection).
int InRangeOrZero(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

} // namespace

ResistanceTicks DecodeResistanceMask(std::uint8_t mask) {
    ResistanceTicks ticks{};
    for (int k = 0; k < kResistanceBoxCount; ++k)
        ticks[static_cast<std::size_t>(k)] = (mask & kResistanceBoxes[k].bit) != 0;
    return ticks;
}

std::uint8_t EncodeResistanceMask(const ResistanceTicks& ticks) {
    int mask = 0;
    for (int k = 0; k < kResistanceBoxCount; ++k) {
        if (ticks[static_cast<std::size_t>(k)])
            mask += kResistanceBoxes[k].bit;
    }
    return static_cast<std::uint8_t>(mask);
}

AttackChances DecodeAttackChances(std::uint8_t byte) {
    return {byte >> 6, (byte >> 4) & 3, byte & 15};
}

std::uint8_t EncodeAttackChances(const AttackChances& chances) {
    return static_cast<std::uint8_t>(InRangeOrZero(chances.counter, kChanceOptionCount) * 64 +
                                     InRangeOrZero(chances.doubleAttack, kChanceOptionCount) * 16 +
                                     InRangeOrZero(chances.critical, kCriticalOptionCount));
}

QString ChanceCaption(int value) {
    if (value < 0 || value >= kChanceOptionCount)
        return {};
    return QStringLiteral("1 / ") + QString::number(32 >> value);
}

QString CriticalCaption(int kind) {
    // Kinds 8 to 15 in order.
    static const char* const effects[] = {"None",   "Poison", "Sleep",    "Stun",
                                          "Muddle", "Slow",   "MP Drain", "Silence"};
    if (kind >= 0 && kind < 8)
        return ChanceCaption(kind / 2);
    if (kind >= 8 && kind < kCriticalOptionCount)
        return QLatin1String(effects[kind - 8]);
    return {};
}

QString CriticalKindText(int kind) {
    if (kind < 0 || kind >= 8)
        return CriticalCaption(kind);
    // The option rows' labels tell the two kinds of one chance apart: odd kinds stand in the
    // "125% Damage" row, even ones in the "150% Damage" row.
    return CriticalCaption(kind) + QStringLiteral(" (") +
           QLatin1String(kCriticalRowLabels[kind % 2 ? 0 : 1]) + u')';
}

std::optional<int> CriticalKindOf(const QString& text) {
    for (int kind = 0; kind < kCriticalOptionCount; ++kind) {
        if (CriticalKindText(kind) == text)
            return kind;
    }
    return std::nullopt;
}

} // namespace halvard
