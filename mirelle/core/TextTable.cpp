/*
 * Turns the ROM's name bytes into text: ReadText fetches them and DecodeText looks each one up in
 * a table built once, on first use.
 */
#include "TextTable.h"

#include "RomFile.h"

namespace mirelle {

namespace {

TextTable MakeTextTable() {
    TextTable table; // every entry starts empty
    for (int letter = 0; letter < 26; ++letter) {
        // A to Z fill 0xA0 to 0xB9, so the small letters follow directly, from 0xBA to 0xD3.
        table[0xA0 + letter] = QChar(u'A' + letter);
        table[0xBA + letter] = QChar(u'a' + letter);
    }
    table[0xE2] = QStringLiteral("'");
    table[0xEF] = QStringLiteral(" ");
    return table;
}

} // namespace

const TextTable& BuildTextTable() {
    static const TextTable table = MakeTextTable();
    return table;
}

QString DecodeText(const QByteArray& bytes) {
    const TextTable& table = BuildTextTable();
    QString text;
    text.reserve(bytes.size());
    // The cast matters where char is signed: 0xA0 would otherwise index the table at -96.
    for (char byte : bytes)
        text += table[static_cast<quint8>(byte)];
    return text;
}

QString ReadText(RomFile& rom, qint64 offset, int length) {
    return DecodeText(rom.ReadBytes(offset, length));
}

} // namespace mirelle
