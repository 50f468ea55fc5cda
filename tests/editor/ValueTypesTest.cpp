// Rectangles, colours and menus.
#include <gtest/gtest.h>

#include "IBounds.h"
#include "IMenuList.h"
#include "IRgba.h"
#include "PictureCaches.h"

TEST(IBoundsTest, MeetsIsOneSidedAtTouchingEdges) {
    const IBounds area{100, 100, 200, 200};
    struct Case {
        IBounds other;
        bool areaMeetsOther;
    };
    const Case cases[] = {
        {{200, 120, 250, 150}, true},  // other's left edge on area's right edge
        {{50, 120, 100, 150}, false},  // other's right edge on area's left edge
        {{120, 200, 150, 250}, true},  // other's top on area's bottom
        {{120, 50, 150, 100}, false},  // other's bottom on area's top
        {{150, 150, 160, 160}, true},  // inside
        {{0, 0, 0, 0}, false},         // empty
        {{300, 300, 310, 310}, false}, // apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area.Meets(c.other), c.areaMeetsOther) << c.other.left << "," << c.other.top;
    }
    // The reverse pairs of the touching cases.
    EXPECT_FALSE((IBounds{200, 120, 250, 150}.Meets(area)));
    EXPECT_TRUE((IBounds{50, 120, 100, 150}.Meets(area)));
    EXPECT_FALSE(IBounds{}.Meets(IBounds{}));
}

TEST(IBoundsTest, EmptyMeansAllFourZero) {
    EXPECT_TRUE(IBounds{}.IsEmpty());
    EXPECT_FALSE((IBounds{5, 5, 5, 5}.IsEmpty())); // zero size but not empty
    EXPECT_TRUE((IBounds{5, 5, 5, 5}.Meets(IBounds{0, 0, 10, 10})));
}

TEST(IBoundsTest, OverlapAndUnion) {
    const IBounds a{0, 0, 100, 50};
    const IBounds b{50, 25, 150, 75};
    EXPECT_EQ(a.Overlap(b), (IBounds{50, 25, 100, 50}));
    EXPECT_EQ(a.Overlap(IBounds{200, 200, 300, 300}), IBounds{});
    // Touching rectangles overlap in a zero-width strip when the first meets.
    EXPECT_EQ(a.Overlap(IBounds{100, 10, 120, 20}), (IBounds{100, 10, 100, 20}));
    EXPECT_EQ(a.Union(b), (IBounds{0, 0, 150, 75}));
    EXPECT_EQ(IBounds{}.Union(b), b);
    EXPECT_EQ(a.Union(IBounds{}), a);
}

TEST(IBoundsTest, ForFrameDividesAlongTheFrameLayout) {
    IBitmapRef stacked{nullptr, 56, 112, 2, false};
    EXPECT_EQ(IBounds::ForFrame(10, 20, &stacked), (IBounds{10, 20, 66, 76}));
    IBitmapRef sideBySide{nullptr, 100, 30, 3, true};
    EXPECT_EQ(IBounds::ForFrame(0, 0, &sideBySide), (IBounds{0, 0, 33, 30}));
    // Safe outcomes for what a caller must not pass.
    IBitmapRef noFrames{nullptr, 40, 40, 0, false};
    EXPECT_EQ(IBounds::ForFrame(1, 2, &noFrames), (IBounds{1, 2, 41, 42}));
    EXPECT_EQ(IBounds::ForFrame(1, 2, nullptr), (IBounds{1, 2, 1, 2}));
}

TEST(IRgbaTest, SetBrightnessKeepsHueAndSaturation) {
    struct Case {
        IRgba in;
        double percent;
        IRgba out;
    };
    const Case cases[] = {
        {{255, 255, 0, 0}, 15, {255, 38, 0, 0}},
        {{255, 255, 255, 0}, 15, {255, 38, 38, 0}},
        {{255, 0, 255, 0}, 100, {255, 0, 255, 0}},
        {{128, 0, 0, 0}, 50, {128, 127, 127, 127}}, // black has no saturation: grey of that value
        {{255, 0, 0, 255}, 50, {255, 0, 0, 127}},
    };
    for (const Case& c : cases) {
        IRgba colour = c.in;
        colour.SetBrightness(c.percent);
        EXPECT_EQ(colour, c.out) << c.in.red << "," << c.in.green << "," << c.in.blue << " at " << c.percent;
    }
}

TEST(IRgbaTest, SetFromHsvSectorsAndWrap) {
    IRgba colour{10, 0, 0, 0};
    colour.SetFromHsv(120.0, 100.0, 100.0);
    EXPECT_EQ(colour, (IRgba{10, 0, 255, 0}));
    colour.SetFromHsv(360.0, 100.0, 100.0); // 360 wraps to red
    EXPECT_EQ(colour, (IRgba{10, 255, 0, 0}));
    colour.SetFromHsv(300.0, 100.0, 100.0);
    EXPECT_EQ(colour, (IRgba{10, 255, 0, 255}));
    EXPECT_EQ((IRgba{128, 1, 2, 3}.Packed()), 0x80010203u);
    EXPECT_EQ((IRgba{256 + 1, -1, 0, 0}.Packed()), 0x01FF0000u); // each channel modulo 256
}

TEST(IMenuListTest, AddEntryInsertsWithinTheListAndOwnsEntries) {
    IMenuList menu;
    menu.AddEntry(new IMenuEntry("b", nullptr, 0), -1);
    menu.AddEntry(new IMenuEntry("a", nullptr, 0), -5); // limited to 0
    menu.AddEntry(new IMenuEntry("d", nullptr, 0), 99); // limited to the count
    menu.AddEntry(new IMenuEntry("c", nullptr, IMenuEntry::Checked), 2);
    ASSERT_EQ(menu.Count(), 4);
    const char* expected[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(menu.EntryAt(i)->text.Get(), expected[i]);
    EXPECT_EQ(menu.EntryAt(2)->flags, IMenuEntry::Checked);
    EXPECT_EQ(menu.EntryAt(-1), nullptr);
    EXPECT_EQ(menu.EntryAt(4), nullptr);
    EXPECT_EQ(menu.chosenIndex, -1);
}
