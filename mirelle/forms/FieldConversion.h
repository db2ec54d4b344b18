#pragma once

#include "core/ItemTable.h"

#include <QByteArray>
#include <QString>

namespace mirelle {

// Turns the texts and selections of a frame into the bytes its saver writes, before anything is
// written. The first field that does not convert is remembered with a message naming it (by
// `label`, its caption) and what it accepts; a saver writes nothing once a conversion failed.
class FieldConversion {
public:
    quint8 Byte(const QString& text, const QString& label);
    quint16 SignedWord(const QString& text, const QString& label);
    quint16 UnsignedWord(const QString& text, const QString& label);
    // The chosen entry of a list whose entry n stands for the byte n.
    quint8 Selection(int entry, const QString& label);
    // The same for a list that shows no entry (-1) when the stored byte has none: that byte is
    // kept until the user chooses an entry.
    quint8 Choice(int entry, quint8 stored, const QString& label);
    // The code to write for the chosen icon entry (see IconCodeToSave).
    quint8 Icon(int entry, quint8 storedCode, ItemKind kind, const QString& label);
    // One byte per character, at most `maxLength` characters.
    QByteArray FixedText(const QString& text, int maxLength, const QString& label);

    bool Failed() const { return !message_.isEmpty(); }
    const QString& Message() const { return message_; }

private:
    void Fail(const QString& label, const QString& accepted);

    QString message_;
};

} // namespace mirelle
