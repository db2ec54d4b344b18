/*
 * Checks the field types that read and write a value inside a record: a byte, a word, a single bit
 * and a byte kept in two places. A value's place is the record's offset plus the field's own.
 * ReadField and WriteField throw when that place reaches past the image, and a refused write
 * changes no byte.
 */
#include "core/RecordFields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace halvard {
namespace {

using AnyField = std::variant<ByteField, WordField, BitField, TwinByteField>;

// Each kind of field read and written inside an image of the eight bytes 0x10 to 0x17.
TEST(RecordFields, EachKindReadsAndWritesOnlyItsOwnBytes) {
    // The values are plain ints so that one table serves every kind of field; the visitor casts
    // them to the type ReadField returns for it.
    struct Case {
        const char* name;
        std::uint32_t record;
        AnyField field;
        int read;
        int written;
        RomImage afterWrite;
    };
    // The word at 2 + 4 takes bytes 6 and 7, high byte first: 300 is stored as 0x01, 0x2C. The
    // bits lie in byte 3, where 0x13 becomes 0x12 or 0x93. The twin is read from 6 and written to
    // 6 and 1.
    const Case cases[] = {
        {"byte", 2, ByteField{3}, 0x15, 0xAB, {0x10, 0x11, 0x12, 0x13, 0x14, 0xAB, 0x16, 0x17}},
        {"word", 2, WordField{4}, 0x1617, 300, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x01, 0x2C}},
        {"set bit cleared",
         2,
         BitField{1, 0x01},
         1,
         0,
         {0x10, 0x11, 0x12, 0x12, 0x14, 0x15, 0x16, 0x17}},
        {"clear bit set",
         2,
         BitField{1, 0x80},
         0,
         1,
         {0x10, 0x11, 0x12, 0x93, 0x14, 0x15, 0x16, 0x17}},
        {"twin",
         0,
         TwinByteField{6, 1},
         0x16,
         0x42,
         {0x10, 0x42, 0x12, 0x13, 0x14, 0x15, 0x42, 0x17}},
    };
    for (const Case& c : cases) {
        RomImage image{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
        std::visit(
            [&](auto field) {
                using Value = decltype(ReadField(image, c.record, field));
                EXPECT_EQ(ReadField(image, c.record, field), static_cast<Value>(c.read)) << c.name;
                WriteField(image, c.record, field, static_cast<Value>(c.written));
            },
            c.field);
        EXPECT_EQ(image, c.afterWrite) << c.name;
    }
}

TEST(RecordFields, FieldsReachingPastTheImageAreRefusedWhole) {
    const RomImage original(6, 0x5A);
    RomImage image = original;
    EXPECT_TRUE(FieldFits(image, 4, WordField{0}));
    EXPECT_FALSE(FieldFits(image, 4, WordField{1}));
    EXPECT_FALSE(FieldFits(image, 6, ByteField{0}));
    EXPECT_FALSE(FieldFits(image, 0, TwinByteField{1, 6}));
    // In 32 bits 0xFFFFFFFF + 1 wraps to 0, which would seem to fit.
    EXPECT_FALSE(FieldFits(image, 0xFFFFFFFF, BitField{1, 1}));
    EXPECT_THROW(ReadField(image, 4, WordField{1}), std::out_of_range);
    // Byte 5 is inside the image and byte 6 is not, so the bounds must be checked before the first
    // half is written.
    EXPECT_THROW(WriteField(image, 4, WordField{1}, 0x1234), std::out_of_range);
    EXPECT_THROW(WriteField(image, 0, TwinByteField{1, 6}, 1), std::out_of_range);
    EXPECT_THROW(WriteField(image, 3, BitField{3, 1}, true), std::out_of_range);
    EXPECT_EQ(image, original);

    // 2 + 4 is exactly the image's size. An empty record may even start at the end.
    EXPECT_TRUE(RecordFits(image, 2, 4));
    EXPECT_FALSE(RecordFits(image, 3, 4));
    EXPECT_TRUE(RecordFits(image, 6, 0));
}

} // namespace
} // namespace halvard
