/*
 * Tests IStateChunk, a byte buffer that writes int32 values, doubles, counted strings and raw
 * bytes in little-endian order, growing by exactly what it writes. Each Read takes a position and
 * returns the position after the value, or -1 when the value does not fit, leaving the output as
 * it was; ReadString instead empties its text on failure. Chaining positions from one read into
 * the next walks the chunk in writing order.
 */
#include "IStateChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(IStateChunk, WritesLittleEndianAndGrowsExactly) {
    IStateChunk chunk;
    chunk.WriteInt32(0x01020304);
    chunk.WriteDouble(1.0);
    ASSERT_EQ(chunk.Length(), 12);
    // 0x01020304 is written lowest byte first, and 1.0 as its IEEE 754 bits, whose last two bytes
    // are F0 3F.
    const std::uint8_t expected[12] = {4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(std::memcmp(chunk.Bytes(), expected, sizeof expected), 0);
    chunk.WriteString("abc");
    // 12 bytes, plus a 4-byte count and 3 characters, is 19.
    EXPECT_EQ(chunk.Length(), 19); // count, then the bytes without terminator
    chunk.WriteBytes("xy", 2);
    EXPECT_EQ(chunk.Length(), 21);
}

TEST(IStateChunk, EmptyChunkHasNoBytes) {
    IStateChunk chunk;
    EXPECT_EQ(chunk.Bytes(), nullptr);
    std::int32_t value = 17;
    EXPECT_EQ(chunk.ReadInt32(value, 0), -1);
    EXPECT_EQ(value, 17);
}

TEST(IStateChunk, ReadsStopAtTheEnd) {
    IStateChunk chunk;
    chunk.WriteInt32(5);
    chunk.WriteInt32(-7);
    std::int32_t value = 0;
    // Reading the last 4 bytes ends exactly at the length; starting 3 bytes before the end, a
    // position of -1, or the int32 maximum all fail without overflowing and keep the value.
    EXPECT_EQ(chunk.ReadInt32(value, chunk.Length() - 4), chunk.Length());
    EXPECT_EQ(value, -7);
    EXPECT_EQ(chunk.ReadInt32(value, chunk.Length() - 3), -1);
    EXPECT_EQ(chunk.ReadInt32(value, -1), -1);
    EXPECT_EQ(chunk.ReadInt32(value, std::numeric_limits<std::int32_t>::max()), -1);
    double d = 0.0;
    EXPECT_EQ(chunk.ReadDouble(d, 0), 8);
    // From position 1 only 7 of the 8 bytes remain.
    EXPECT_EQ(chunk.ReadDouble(d, 1), -1);
    EXPECT_EQ(value, -7);
}

TEST(IStateChunk, DoublesRoundTripBitForBit) {
    IStateChunk chunk;
    // -0.0 and the smallest denormal survive bit for bit, which a comparison by value would not
    // prove for -0.0.
    const double values[] = {0.30000000000000004, -0.0, 1e300, std::numeric_limits<double>::denorm_min()};
    for (double v : values)
        chunk.WriteDouble(v);
    std::int32_t position = 0;
    for (double v : values) {
        double read = 0.0;
        position = chunk.ReadDouble(read, position);
        EXPECT_EQ(std::memcmp(&read, &v, sizeof v), 0);
    }
    EXPECT_EQ(position, chunk.Length());
}

TEST(IStateChunk, ReadStringCases) {
    IStateChunk chunk;
    chunk.WriteString("name");
    GrowString text;
    EXPECT_EQ(chunk.ReadString(text, 0), 8);
    EXPECT_STREQ(text.Get(), "name");

    // a count of 100 with only 10 bytes after it: empty text, position + 104
    IStateChunk shortChunk;
    shortChunk.WriteInt32(100);
    shortChunk.WriteBytes("0123456789", 10);
    text.Assign("stale");
    // The returned position is 0 + 4 + 100 even though only 10 bytes follow, and the text is
    // emptied rather than filled from the short data.
    EXPECT_EQ(shortChunk.ReadString(text, 0), 104);
    EXPECT_STREQ(text.Get(), "");

    IStateChunk zero;
    zero.WriteInt32(0);
    text.Assign("stale");
    EXPECT_EQ(zero.ReadString(text, 0), 4);
    EXPECT_STREQ(text.Get(), "");

    text.Assign("stale");
    // A failed read still empties the text.
    EXPECT_EQ(zero.ReadString(text, 1), -1);
    EXPECT_STREQ(text.Get(), "");
}

TEST(IStateChunk, ReadStringStopsAtEmbeddedZero) {
    IStateChunk chunk;
    chunk.WriteInt32(5);
    chunk.WriteBytes("ab\0cd", 5);
    GrowString text;
    // The text stops at the zero, but the position still moves past all 5 counted bytes, to 4 + 5
    // = 9.
    EXPECT_EQ(chunk.ReadString(text, 0), 9);
    EXPECT_STREQ(text.Get(), "ab");
}

TEST(IStateChunk, HostileStringCountsNeverMoveBackOrOverflow) {
    for (std::int32_t count : {-1, -8, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
        IStateChunk chunk;
        chunk.WriteInt32(count);
        GrowString text;
        text.Assign("stale");
        // A negative count would move the position back and the int32 maximum would overflow it,
        // so all of these fail with -1.
        EXPECT_EQ(chunk.ReadString(text, 0), -1) << count;
        EXPECT_STREQ(text.Get(), "");
    }
}

TEST(IStateChunk, ResizeSetsLength) {
    IStateChunk chunk;
    chunk.Resize(188);
    EXPECT_EQ(chunk.Length(), 188);
    // A negative length is taken as 0, and an empty chunk has no bytes.
    chunk.Resize(-3);
    EXPECT_EQ(chunk.Length(), 0);
    EXPECT_EQ(chunk.Bytes(), nullptr);
}
