/*
 * Checks the PixKit bitmaps: memory bitmaps pad each row to a multiple of four pixels and have no
 * device context, and system bitmaps use their width as row span. Sizes that are empty or beyond
 * kPixKitMaxSide leave an empty bitmap. Fill and Copy are checked for touching only visible pixels
 * and for giving the destination the source's size.
 */
#include <gtest/gtest.h>

#include "PixKit.h"

namespace {

TEST(PixKitBitmap, MemoryBitmapRowsArePaddedToFourPixels) {
    struct Case {
        int width, height, span;
    };
    // Spans round the width up to a multiple of four: 1 goes to 4, 5 to 8, 69 to 72, and 700
    // stays.
    for (const Case c : {Case{1, 1, 4}, Case{4, 2, 4}, Case{5, 3, 8}, Case{700, 600, 700}, Case{69, 69, 72}}) {
        PixKit_MemBitmap bitmap(c.width, c.height);
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
        EXPECT_EQ(bitmap.RowSpan(), c.span) << "width " << c.width;
        ASSERT_NE(bitmap.Bits(), nullptr);
        // The last index of the allocation, padding included, must be zero.
        EXPECT_EQ(bitmap.Bits()[c.span * c.height - 1], 0u) << "new pixels start at 0";
        EXPECT_EQ(bitmap.GetDC(), nullptr);
    }
}

TEST(PixKitBitmap, SystemBitmapRowSpanIsItsWidth) {
    PixKit_SysBitmap bitmap(7, 3);
    EXPECT_EQ(bitmap.RowSpan(), 7);
    ASSERT_TRUE(bitmap.Resize(701, 2));
    EXPECT_EQ(bitmap.Width(), 701);
    EXPECT_EQ(bitmap.RowSpan(), 701);
}

// Empty sizes succeed and free the pixels; an oversized side fails and also leaves the bitmap
// empty.
TEST(PixKitBitmap, EmptyAndRefusedSizesLeaveAnEmptyBitmap) {
    PixKit_MemBitmap bitmap(5, 5);
    EXPECT_TRUE(bitmap.Resize(0, 10));
    EXPECT_EQ(bitmap.Bits(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Resize(-3, -3));
    EXPECT_EQ(bitmap.RowSpan(), 0);
    EXPECT_FALSE(bitmap.Resize(kPixKitMaxSide + 1, 1));
    EXPECT_EQ(bitmap.Bits(), nullptr);
    PixKit_SysBitmap system(1, kPixKitMaxSide + 1);
    EXPECT_EQ(system.Width(), 0);
    EXPECT_EQ(system.Bits(), nullptr);
}

TEST(PixKitBitmap, ResizeClearsAndFillLeavesRowPadding) {
    PixKit_MemBitmap bitmap(3, 2);
    // Width 3 gives span 4, so index 3 is row 0's padding, which Fill must not touch.
    bitmap.Bits()[3] = 0xDEADBEEFu; // padding of row 0
    PixKit_Fill(&bitmap, 0x80112233u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.Bits()[y * 4 + x], 0x80112233u);
    EXPECT_EQ(bitmap.Bits()[3], 0xDEADBEEFu);
    ASSERT_TRUE(bitmap.Resize(3, 2));
    EXPECT_EQ(bitmap.Bits()[0], 0u);
    PixKit_Fill(nullptr, 1u); // no bitmap: nothing happens
}

TEST(PixKitBitmap, CopyGivesTheDestinationTheSourcesSizeAndPixels) {
    PixKit_MemBitmap source(3, 2);
    for (int i = 0; i < 8; ++i)
        source.Bits()[i] = 0xFF000000u + static_cast<PixKit_Pixel>(i);
    PixKit_SysBitmap system(10, 10);
    ASSERT_TRUE(PixKit_Copy(&system, &source));
    EXPECT_EQ(system.Width(), 3);
    EXPECT_EQ(system.Height(), 2);
    EXPECT_EQ(system.RowSpan(), 3);
    const PixKit_Pixel expected[] = {0xFF000000u, 0xFF000001u, 0xFF000002u, 0xFF000004u, 0xFF000005u, 0xFF000006u};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(system.Bits()[i], expected[i]) << i;

    PixKit_MemBitmap back(1, 1);
    ASSERT_TRUE(PixKit_Copy(&back, &system));
    // Back in a memory bitmap the span is 4 again, so pixel (0, 1) sits at index 4.
    EXPECT_EQ(back.RowSpan(), 4);
    EXPECT_EQ(back.Bits()[4], 0xFF000004u);

    PixKit_MemBitmap empty;
    // Copying an empty bitmap empties the destination.
    ASSERT_TRUE(PixKit_Copy(&back, &empty));
    EXPECT_EQ(back.Width(), 0);
    EXPECT_FALSE(PixKit_Copy(nullptr, &source));
    EXPECT_FALSE(PixKit_Copy(&back, nullptr));
}

} // namespace
