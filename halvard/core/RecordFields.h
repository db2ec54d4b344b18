#pragma once
// The kinds of field a record holds, each with its one reader and writer. A field is named by its
// distance from the start of its record; fields at fixed offsets of the image belong to record 0,
// so that the distance is the offset itself. Every write goes through WriteImage.

#include "RomImage.h"

#include <cstdint>

namespace halvard {

// A byte at record + offset.
struct ByteField {
    std::uint32_t offset;
};

// A 16-bit value at record + offset, high byte first.
struct WordField {
    std::uint32_t offset;
};

// One bit of the byte at record + offset, given by its value (1, 2, 4, ... 128). Writing it
// leaves the byte's other bits as they are.
struct BitField {
    std::uint32_t offset;
    std::uint8_t bit;
};

// A byte the game keeps in two places: read from the first, always written to both.
struct TwinByteField {
    std::uint32_t offset;
    std::uint32_t twin;
};

// Whether a record of `size` bytes at `record` lies wholly inside the image.
bool RecordFits(const RomImage& image, std::uint32_t record, std::uint32_t size);

// Whether every byte the field reads or writes lies inside the image.
bool FieldFits(const RomImage& image, std::uint32_t record, ByteField field);
bool FieldFits(const RomImage& image, std::uint32_t record, WordField field);
bool FieldFits(const RomImage& image, std::uint32_t record, BitField field);
bool FieldFits(const RomImage& image, std::uint32_t record, TwinByteField field);

// Readers throw std::out_of_range for a field that does not fit (check FieldFits first).
std::uint8_t ReadField(const RomImage& image, std::uint32_t record, ByteField field);
std::uint16_t ReadField(const RomImage& image, std::uint32_t record, WordField field);
bool ReadField(const RomImage& image, std::uint32_t record, BitField field);
std::uint8_t ReadField(const RomImage& image, std::uint32_t record, TwinByteField field);

// Writers throw std::out_of_range, writing nothing, for a field that does not fit.
void WriteField(RomImage& image, std::uint32_t record, ByteField field, std::uint8_t value);
void WriteField(RomImage& image, std::uint32_t record, WordField field, std::uint16_t value);
void WriteField(RomImage& image, std::uint32_t record, BitField field, bool set);
void WriteField(RomImage& image, std::uint32_t record, TwinByteField field, std::uint8_t value);

} // namespace halvard
