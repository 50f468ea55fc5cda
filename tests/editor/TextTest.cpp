// The editor's own text drawing: fonts pooled per (size, orientation, style,
// face), measuring with the three alignments, drawing in the committed fonts.
// Pixel results are pinned to Debian 12's FreeType.
#include <gtest/gtest.h>

#include <cstring>

#include "EditorTestSupport.h"
#include "KitFontPool.h"
#include "PixKit.h"

namespace {
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitFontPool::Instance().Clear();
        editor = new TestEditor(&effect, 200, 60);
        effect.AttachEditor(editor);
    }
    void TearDown() override { KitFontPool::Instance().Clear(); }
    static ITextStyle Style(const char* face, std::int32_t size) {
        ITextStyle style = DefaultTextStyle;
        std::strncpy(style.face, face, sizeof style.face - 1);
        style.size = size;
        return style;
    }
    // Pixels of the draw bitmap that are no longer the background.
    int Inked(const IBounds& within, std::uint32_t background) {
        int count = 0;
        for (std::int32_t y = within.top; y < within.bottom; ++y)
            for (std::int32_t x = within.left; x < within.right; ++x)
                count += (editor->DrawPixels()[y * editor->DrawRowSpan() + x] & 0xFFFFFF) != (background & 0xFFFFFF);
        return count;
    }
    void Fill(std::uint32_t value) {
        for (std::int32_t i = 0; i < editor->DrawRowSpan() * editor->Height(); ++i)
            editor->DrawPixels()[i] = value;
    }

    EditorTestEffect effect;
    TestEditor* editor = nullptr;
};
} // namespace

TEST_F(TextTest, DefaultStyle) {
    const ITextStyle style = DefaultTextStyle;
    EXPECT_STREQ(style.face, "Arial");
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.textColour, (IRgba{255, 0, 0, 0}));
    EXPECT_EQ(style.entryBackground, (IRgba{255, 255, 255, 255}));
    EXPECT_EQ(style.entryTextColour, (IRgba{255, 0, 0, 0}));
    EXPECT_EQ(style.alignment, 1);
    EXPECT_EQ(style.resolvedFont, nullptr);
}

TEST_F(TextTest, FontsArePooledByKeyWithoutTheQuality) {
    ITextStyle a = Style("Titillium Web", 14);
    ITextStyle b = a;
    b.quality = 3;
    PixKit_CachedFont* font = IGraphics::ResolveFont(&a);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(a.resolvedFont, font);
    EXPECT_EQ(IGraphics::ResolveFont(&b), font); // the one made first
    EXPECT_EQ(KitFontPool::Instance().Count(), 1);
    ITextStyle bold = a;
    bold.style = 1;
    ITextStyle turned = a;
    turned.orientation = 90;
    ITextStyle other = Style("DSEG7 Classic", 14);
    EXPECT_NE(IGraphics::ResolveFont(&bold), font);
    EXPECT_NE(IGraphics::ResolveFont(&turned), font);
    EXPECT_NE(IGraphics::ResolveFont(&other), font);
    EXPECT_EQ(KitFontPool::Instance().Count(), 4);
}

TEST_F(TextTest, FaceAndAngleAtTheEndsOfTheirFields) {
    // A face name filling the whole field without a terminator is cut to the
    // field, never read beyond it; unknown faces draw in the kit's first face.
    ITextStyle style = DefaultTextStyle;
    std::memset(style.face, 'x', sizeof style.face);
    ASSERT_NE(IGraphics::ResolveFont(&style), nullptr);
    EXPECT_EQ(IGraphics::ResolveFont(&style), style.resolvedFont); // found again by the same key
    EXPECT_EQ(KitFontPool::Instance().Count(), 1);
    // Any orientation makes a font (the angle is taken modulo a full turn).
    ITextStyle turned = Style("Titillium Web", 12);
    turned.orientation = 2147483647;
    EXPECT_NE(IGraphics::ResolveFont(&turned), nullptr);
}

TEST_F(TextTest, EmptyTextNeedsNoFont) {
    ITextStyle style = Style("Titillium Web", 12);
    IBounds rect{1, 2, 3, 4};
    EXPECT_TRUE(editor->RenderText(&style, "", &rect, false));
    EXPECT_TRUE(editor->RenderText(&style, nullptr, &rect, true));
    EXPECT_EQ(rect, (IBounds{1, 2, 3, 4}));
    EXPECT_EQ(style.resolvedFont, nullptr);
    EXPECT_EQ(KitFontPool::Instance().Count(), 0);
}

TEST_F(TextTest, MeasuringPlacesTheBoxByAlignment) {
    ITextStyle style = Style("Titillium Web", 16);
    style.alignment = 0;
    IBounds left{10, 20, 110, 40};
    ASSERT_TRUE(editor->ComputeTextBounds(&style, "Gain 12", &left));
    const std::int32_t w = left.right - left.left;
    const std::int32_t h = left.bottom - left.top;
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 10);
    EXPECT_EQ(left.left, 10);
    EXPECT_EQ(left.top, 20);
    style.alignment = 1;
    IBounds centre{10, 20, 110, 40};
    editor->ComputeTextBounds(&style, "Gain 12", &centre);
    EXPECT_EQ(centre, (IBounds{60 - w / 2, 20, 60 - w / 2 + w, 20 + h}));
    style.alignment = 2;
    IBounds right{10, 20, 110, 40};
    editor->ComputeTextBounds(&style, "Gain 12", &right);
    EXPECT_EQ(right, (IBounds{110 - w, 20, 110, 20 + h}));
    style.alignment = 7; // any other value: right
    IBounds other{10, 20, 110, 40};
    editor->ComputeTextBounds(&style, "Gain 12", &other);
    EXPECT_EQ(other, right);
    // Pinned to Debian 12's FreeType: the measured box of this text.
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 16);
}

TEST_F(TextTest, DrawsInTheCommittedFonts) {
    struct Case {
        const char* face;
        const char* text;
        std::int32_t alignment;
    };
    for (const Case c : {Case{"Titillium Web", "Output", 0}, Case{"DSEG7 Classic", "-12.5", 2},
                         Case{"Titillium Web", "Q", 1}}) {
        Fill(0x00FFFFFF);
        ITextStyle style = Style(c.face, 20);
        style.alignment = c.alignment;
        IBounds rect{20, 10, 180, 50};
        ASSERT_TRUE(editor->RenderText(&style, c.text, &rect, false)) << c.face;
        EXPECT_EQ(rect, (IBounds{20, 10, 180, 50})); // drawing leaves the rectangle alone
        EXPECT_GT(Inked({20, 10, 180, 50}, 0x00FFFFFF), 20) << c.text;
        EXPECT_EQ(Inked({0, 0, 200, 10}, 0x00FFFFFF), 0) << c.text;
        EXPECT_EQ(Inked({0, 50, 200, 60}, 0x00FFFFFF), 0) << c.text;
        // Placed by the alignment: left text leaves the right side blank, and so on.
        if (c.alignment == 0) {
            EXPECT_EQ(Inked({120, 10, 180, 50}, 0x00FFFFFF), 0);
        }
        if (c.alignment == 2) {
            EXPECT_EQ(Inked({20, 10, 80, 50}, 0x00FFFFFF), 0);
        }
        if (c.alignment == 1) {
            EXPECT_EQ(Inked({20, 10, 80, 50}, 0x00FFFFFF), 0);
            EXPECT_EQ(Inked({120, 10, 180, 50}, 0x00FFFFFF), 0);
        }
    }
}

TEST_F(TextTest, ATranslucentColourDrawsWithItsAlpha) {
    auto drawnSum = [&](std::int32_t alpha) {
        Fill(0x00FFFFFF);
        ITextStyle style = Style("Titillium Web", 24);
        style.textColour = IRgba{alpha, 0, 0, 0};
        IBounds rect{0, 0, 200, 60};
        EXPECT_TRUE(editor->RenderText(&style, "Mid", &rect, false));
        long sum = 0;
        for (std::int32_t i = 0; i < editor->DrawRowSpan() * editor->Height(); ++i)
            sum += 255 - (editor->DrawPixels()[i] & 0xFF);
        return sum;
    };
    const long opaque = drawnSum(255);
    const long half = drawnSum(128);
    EXPECT_GT(opaque, 0);
    EXPECT_GT(half, opaque / 3);
    EXPECT_LT(half, opaque * 2 / 3);
}
