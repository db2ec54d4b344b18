/*
 * Converts field texts and list entries into the values a saver writes, collecting at most one
 * error message. A failed conversion returns zero or an empty array, which looks like real data,
 * so the caller must ask Failed() before writing. The message is never cleared, so each save needs
 * a fresh object.
 */
#include "FieldConversion.h"

#include "core/NumberText.h"

#include <algorithm>

namespace mirelle {

quint8 FieldConversion::Byte(const QString& text, const QString& label) {
    const auto value = ByteFromText(text);
    if (!value)
        Fail(label, QStringLiteral("a number from 0 to 255"));
    return value.value_or(0);
}

quint16 FieldConversion::SignedWord(const QString& text, const QString& label) {
    const auto value = SignedWordFromText(text);
    if (!value)
        Fail(label, QStringLiteral("a number from -32768 to 32767"));
    return value.value_or(0);
}

quint16 FieldConversion::UnsignedWord(const QString& text, const QString& label) {
    const auto value = UnsignedWordFromText(text);
    if (!value)
        Fail(label, QStringLiteral("a number from -32768 to 98303"));
    return value.value_or(0);
}

quint8 FieldConversion::Selection(int entry, const QString& label) {
    if (entry < 0 || entry > 255) {
        Fail(label, QStringLiteral("one of the entries 0 to 255"));
        return 0;
    }
    return static_cast<quint8>(entry);
}

quint8 FieldConversion::Choice(int entry, quint8 stored, const QString& label) {
    // With stored byte 200, entry -1 returns 200 without failing, while entry 3 returns 3.
    return entry < 0 ? stored : Selection(entry, label);
}

quint8 FieldConversion::Icon(int entry, quint8 storedCode, ItemKind kind, const QString& label) {
    // Unlike in Choice, having no entry selected (-1) is a failure here.
    if (entry < 0 || entry >= IconEntryCount) {
        Fail(label, QStringLiteral("one of its %1 entries").arg(IconEntryCount));
        return 0;
    }
    return IconCodeToSave(entry, storedCode, kind);
}

QByteArray FieldConversion::FixedText(const QString& text, int maxLength, const QString& label) {
    // Tested before toLatin1(), which would replace characters above 0xFF without reporting it.
    const bool oneByteEach =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (text.size() > maxLength || !oneByteEach) {
        Fail(label, QStringLiteral("at most %1 characters of the Latin-1 set").arg(maxLength));
        return {};
    }
    return text.toLatin1();
}

void FieldConversion::Fail(const QString& label, const QString& accepted) {
    // The message doubles as the failure flag; returning here keeps the first failing field's
    // message.
    if (Failed())
        return;
    message_ = QStringLiteral("\"%1\" accepts %2. Nothing was saved.").arg(label, accepted);
}

} // namespace mirelle
