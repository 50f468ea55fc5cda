/*
 * Tests HeapBlock, a growable byte block whose SetSize returns the data pointer, through its size,
 * its allocation and the static capacity rule CapacityFor. The cases show that a granularity sets
 * the spare room added on growth, that memory is given back only when allowShrink is set and the
 * new size falls below a threshold or is zero, and that growth keeps the bytes already written.
 */
#include "HeapBlock.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(HeapBlock, NegativeSizeWithoutShrinkKeepsMemory) {
    HeapBlock block(4096);
    ASSERT_NE(block.SetSize(100, false), nullptr);
    const std::int32_t allocated = block.Allocated();
    // A size of zero or less reads as zero and SetSize answers null even though the earlier
    // allocation is still held, so a null result does not mean the memory was freed.
    EXPECT_EQ(block.SetSize(-5, false), nullptr);
    EXPECT_EQ(block.Size(), 0);
    EXPECT_EQ(block.Allocated(), allocated);
    EXPECT_EQ(block.Data(), nullptr); // null while empty, memory still held
}

TEST(HeapBlock, ZeroWithShrinkFreesBlock) {
    HeapBlock block(4096);
    block.SetSize(100, false);
    // With allowShrink a size of zero releases the whole allocation, unlike the negative size
    // above without it.
    EXPECT_EQ(block.SetSize(0, true), nullptr);
    EXPECT_EQ(block.Size(), 0);
    EXPECT_EQ(block.Allocated(), 0);
}

struct GrowthCase {
    std::int32_t granularity;
    std::int32_t first;
    std::int32_t firstCapacity;
    std::int32_t second;
    std::int32_t secondCapacity;
};

class HeapBlockGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(HeapBlockGrowth, CapacityFollowsGranularityRule) {
    const GrowthCase& c = GetParam();
    HeapBlock block(c.granularity);
    block.SetSize(c.first, false);
    EXPECT_EQ(block.Allocated(), c.firstCapacity);
    block.SetSize(c.second, false);
    EXPECT_EQ(block.Allocated(), c.secondCapacity);
    EXPECT_EQ(block.Size(), c.second);
}

// Traced: with granularity 4096 sizes 1 and 10 both get 4000 bytes and 10000 gets 12192, since
// 12192 + 96 is three 4096-byte pages; with granularity 128, size 10 gets 138 and 200 gets 328,
// 128 bytes beyond each.
INSTANTIATE_TEST_SUITE_P(Cases, HeapBlockGrowth,
                         ::testing::Values(GrowthCase{4096, 1, 4000, 10000, 12192},
                                           GrowthCase{128, 10, 138, 200, 328},
                                           // growth within the allocation keeps it
                                           GrowthCase{4096, 10, 4000, 3999, 4000}));

// Every capacity plus 96 is a whole number of 4096-byte pages and is at least the size, so a size
// of 4001 cannot stay in the 4000 bytes that a size of 1 gets.
TEST(HeapBlock, LargeGranularityBlocksFillWholePages) {
    for (std::int64_t size : {1, 4000, 4001, 70000, 5000000, 20000000}) {
        const std::int64_t capacity = HeapBlock::CapacityFor(size, 4096);
        EXPECT_GE(capacity, size);
        EXPECT_EQ((capacity + 96) % 4096, 0) << size;
    }
    // the spare room is capped at 4194304 bytes
    EXPECT_EQ(HeapBlock::CapacityFor(20000000, 4096), (20000000 + 96 + 4194304) / 4096 * 4096 - 96);
}

TEST(HeapBlock, ShrinkOnlyBelowThreshold) {
    HeapBlock block(4096);
    block.SetSize(10000, false);
    ASSERT_EQ(block.Allocated(), 12192);
    // threshold max(1, min(6096, 12192 - 16384)) = 1: memory kept
    block.SetSize(5000, true);
    // 5000 is not below the threshold of 1, so the 12192 bytes stay; only the size 0 below
    // releases them.
    EXPECT_EQ(block.Allocated(), 12192);
    EXPECT_EQ(block.Size(), 5000);
    block.SetSize(0, true);
    EXPECT_EQ(block.Allocated(), 0);
}

TEST(HeapBlock, ReallocatesBelowHalfOfALargeAllocation) {
    HeapBlock block(4096);
    block.SetSize(80000, false);
    ASSERT_EQ(block.Allocated(), 114592); // ((80000 + 96 + 36864) / 4096) * 4096 - 96
    // threshold min(57296, 98208): 60000 keeps the memory, 40000 reallocates
    block.SetSize(60000, true);
    EXPECT_EQ(block.Allocated(), 114592);
    block.SetSize(40000, true);
    // 40000 is below the threshold of 57296, so the block is reallocated to 53152 bytes, which is
    // 13 pages of 4096 minus 96.
    EXPECT_EQ(block.Allocated(), 53152);
    EXPECT_EQ(block.Size(), 40000);
    // without allowShrink a smaller size never reallocates
    block.SetSize(10, false);
    EXPECT_EQ(block.Allocated(), 53152);
}

TEST(HeapBlock, GrowthKeepsContents) {
    HeapBlock block(128);
    auto* bytes = static_cast<unsigned char*>(block.SetSize(10, false));
    for (int i = 0; i < 10; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    bytes = static_cast<unsigned char*>(block.SetSize(5000, false));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes[i], i + 1);
}

TEST(HeapBlock, SameSizeChangesNothing) {
    HeapBlock block(4096);
    void* data = block.SetSize(64, false);
    // An unchanged size returns the same pointer and keeps the 4000 bytes, even with allowShrink
    // set.
    EXPECT_EQ(block.SetSize(64, true), data);
    EXPECT_EQ(block.Allocated(), 4000);
}
