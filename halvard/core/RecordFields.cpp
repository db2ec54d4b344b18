/*
 * Reads and writes record fields through one overload per kind of field, each adding the field's
 * distance to the start of its record. Callers can ask RecordFits or FieldFits first; otherwise a
 * read outside the image ends in an exception.
 */
#include "RecordFields.h"

#include <array>
#include <stdexcept>

namespace halvard {

namespace {

// Whether the byte `distance` bytes into the record lies inside the image.
bool ByteFits(const RomImage& image, std::uint32_t record, std::uint32_t distance) {
    // Widened before adding: in 32 bits, 0xFFFFFFFF + 1 would wrap to 0 and pass as inside.
    return std::uint64_t{record} + distance < image.size();
}

// Checks nothing itself, so indexing with plain brackets needs a FieldFits test first.
std::size_t At(std::uint32_t record, std::uint32_t distance) {
    return std::size_t{record} + distance;
}

} // namespace

// The sum is one past the record's last byte, hence <=: 20 bytes at 80 just fit an image of 100.
bool RecordFits(const RomImage& image, std::uint32_t record, std::uint32_t size) {
    return std::uint64_t{record} + size <= image.size();
}

bool FieldFits(const RomImage& image, std::uint32_t record, ByteField field) {
    return ByteFits(image, record, field.offset);
}

bool FieldFits(const RomImage& image, std::uint32_t record, WordField field) {
    // Both tests count: for an offset of 0xFFFFFFFF the + 1 wraps to 0, and only the first test
    // refuses it.
    return ByteFits(image, record, field.offset) && ByteFits(image, record, field.offset + 1);
}

bool FieldFits(const RomImage& image, std::uint32_t record, BitField field) {
    return ByteFits(image, record, field.offset);
}

bool FieldFits(const RomImage& image, std::uint32_t record, TwinByteField field) {
    return ByteFits(image, record, field.offset) && ByteFits(image, record, field.twin);
}

std::uint8_t ReadField(const RomImage& image, std::uint32_t record, ByteField field) {
    return image.at(At(record, field.offset));
}

std::uint16_t ReadField(const RomImage& image, std::uint32_t record, WordField field) {
    // Tested here because the brackets below, unlike at(), do not check the index.
    if (!FieldFits(image, record, field))
        throw std::out_of_range("ReadField: word outside the image");
    return static_cast<std::uint16_t>(image[At(record, field.offset)] << 8 |
                                      image[At(record, field.offset + 1)]);
}

bool ReadField(const RomImage& image, std::uint32_t record, BitField field) {
    return (image.at(At(record, field.offset)) & field.bit) != 0;
}

// A twin that differs goes unnoticed here; the next WriteField makes the two equal again.
std::uint8_t ReadField(const RomImage& image, std::uint32_t record, TwinByteField field) {
    return image.at(At(record, field.offset));
}

void WriteField(RomImage& image, std::uint32_t record, ByteField field, std::uint8_t value) {
    WriteImageByte(image, At(record, field.offset), value);
}

void WriteField(RomImage& image, std::uint32_t record, WordField field, std::uint16_t value) {
    // High byte first: 0x12AB is stored as 0x12, 0xAB.
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(value >> 8),
                                            static_cast<std::uint8_t>(value)};
    WriteImage(image, At(record, field.offset), bytes);
}

// Reads the byte, changes one bit and writes it back: with bit 4, a byte of 0x05 becomes 0x01 when
// cleared and stays 0x05 when set. A field outside the image throws at the read, before any write.
void WriteField(RomImage& image, std::uint32_t record, BitField field, bool set) {
    const std::uint8_t byte = ReadField(image, record, ByteField{field.offset});
    WriteImageByte(image, At(record, field.offset),
                   static_cast<std::uint8_t>(set ? byte | field.bit : byte & ~field.bit));
}

// If the twin's place were found bad only after the first write, the two copies would be left
// different.
void WriteField(RomImage& image, std::uint32_t record, TwinByteField field, std::uint8_t value) {
    // Both places are checked before either is written.
    if (!FieldFits(image, record, field))
        throw std::out_of_range("WriteField: byte outside the image");
    WriteImageByte(image, At(record, field.offset), value);
    WriteImageByte(image, At(record, field.twin), value);
}

} // namespace halvard
