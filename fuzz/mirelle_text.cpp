// Mirelle's name decoding. Any bytes decode to at most one character each, a text split anywhere
// decodes to the two halves' texts, and reading names from a file in memory gives the decoded
// bytes of the file, with zeros past its end.
#include "MirelleSupport.h"

#include "core/RomFile.h"
#include "core/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const QString text = mirelle::DecodeText(bytes);
    fuzz::Require(text.size() <= bytes.size(), "a byte decoded to more than one character");
    const qsizetype split = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    fuzz::Require(mirelle::DecodeText(bytes.left(split)) + mirelle::DecodeText(bytes.mid(split)) ==
                      text,
                  "a text decodes otherwise in two parts");

    static fuzz::MemoryFile file;
    file.Reset(size - 1, 0, {data + 1, size - 1}, size - 1);
    mirelle::RomFile rom;
    fuzz::Require(rom.Open(file.Path()), "the memory file cannot be opened");
    // A name that starts before the file's end and runs past it.
    const qint64 offset = bytes.size() - data[0] % 12;
    const int length = 11;
    QByteArray expected(length, '\0');
    for (int i = 0; i < length; ++i) {
        if (offset + i >= 0 && offset + i < bytes.size())
            expected[i] = bytes[offset + i];
    }
    fuzz::Require(mirelle::ReadText(rom, offset, length) == mirelle::DecodeText(expected),
                  "a name read from the file decodes otherwise");
    return 0;
}
