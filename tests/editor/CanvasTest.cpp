// The cairo layer over the draw bitmap: the surface shares the bitmap's
// memory, a control's drawing stays in its rectangle, text parts read their
// font from the module's resources in place and align one line.
#include <gtest/gtest.h>

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "EditorTestSupport.h"
#include "Win32.h"
#include "zcairo_canvas.h"
#include "zcairo_gui.h"
#include "zcairo_text.h"

namespace {
class CanvasTest : public ::testing::Test {
protected:
    // The canvas is set on the effect before the editor is attached, so attaching binds its
    // surface to the editor's draw bitmap. Without an editor, the canvas has no surface.
    void SetUp() override {
        canvas = new zcairo_canvas(&effect);
        canvas->SetModuleHandle(nullptr); // this executable's own resources
        effect.SetCanvas(canvas);
        editor = new TestEditor(&effect, 700, 600);
        effect.AttachEditor(editor);
    }
    // The row span counts pixels, not bytes.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) { return editor->DrawPixels()[y * editor->DrawRowSpan() + x]; }

    EditorTestEffect effect;
    zcairo_canvas* canvas = nullptr;
    TestEditor* editor = nullptr;
};

class TestKnobControl : public IControl {
public:
    // Parameter -1: the control is tied to no parameter.
    TestKnobControl(IEffectBase* plugin, const IBounds& rect) : IControl(plugin, rect, -1, IBlend{}) {}
    bool Draw(IGraphics*) override { return true; }
};
} // namespace

TEST_F(CanvasTest, SurfaceLiesOnTheDrawBitmapsPixels) {
    ASSERT_NE(canvas->Surface(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(canvas->Surface()), 700);
    EXPECT_EQ(cairo_image_surface_get_height(canvas->Surface()), 600);
    // 700 pixels × 4 bytes = 2800 bytes per row.
    EXPECT_EQ(cairo_image_surface_get_stride(canvas->Surface()), 2800);
    // The surface draws straight into the editor's bitmap, with no copy.
    EXPECT_EQ(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas->Surface())), editor->DrawPixels());
    cairo_t* cr = canvas->Context();
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    cairo_rectangle(cr, 10, 10, 1, 1);
    cairo_fill(cr);
    // The flush makes cairo's drawing visible in the memory read next.
    cairo_surface_flush(canvas->Surface());
    // RGB24 pixels are 32-bit words; on a little-endian machine their bytes lie blue, green, red.
    const auto* bytes = reinterpret_cast<const unsigned char*>(editor->DrawPixels() + 10 * 700 + 10);
    EXPECT_EQ(bytes[0], 0x00); // blue
    EXPECT_EQ(bytes[1], 0x00); // green
    EXPECT_EQ(bytes[2], 0xFF); // red
}

TEST_F(CanvasTest, AControlsDrawingStaysInsideItsRectangle) {
    auto* control = new TestKnobControl(&effect, {100, 100, 150, 130});
    editor->AppendControl(control);
    zcairo_gui gui(canvas, control);
    // Paints the whole surface from within the control's drawing.
    auto paint = [&](double red, double green, double blue) {
        gui.BeginControlDraw();
        ASSERT_EQ(gui.Context(), canvas->Context());
        cairo_set_source_rgb(gui.Context(), red, green, blue);
        cairo_paint(gui.Context());
        gui.EndControlDraw();
        cairo_surface_flush(canvas->Surface());
    };
    paint(0.0, 1.0, 0.0);
    // The rectangle is {left 100, top 100, right 150, bottom 130} with the right and bottom edges
    // excluded, so 149,129 is painted and 150 and 130 are not.
    EXPECT_EQ(Pixel(100, 100) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Pixel(149, 129) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Pixel(150, 129) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(99, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(100, 130) & 0xFFFFFF, 0u);
    // A moved control draws at its new place; the clip was lifted.
    control->MoveTo(0, 0);
    paint(0.0, 0.0, 1.0);
    EXPECT_EQ(Pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    // 120,120 lies outside the moved rectangle, so it keeps the earlier green.
    EXPECT_EQ(Pixel(120, 120) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(CanvasTest, RebindingFollowsANewDrawBitmap) {
    editor->SetEditorSize(300, 200);
    // After a resize, RebuildCanvas binds the surface to the new bitmap and updates the canvas
    // size.
    effect.RebuildCanvas();
    EXPECT_EQ(cairo_image_surface_get_width(canvas->Surface()), 300);
    EXPECT_EQ(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas->Surface())), editor->DrawPixels());
    EXPECT_EQ(canvas->Width(), 300);
    EXPECT_EQ(canvas->Height(), 200);
}

TEST(CanvasLifetimeTest, AnUnboundCanvasHasNothingToDestroyAndDrawsNothing) {
    EditorTestEffect effect;
    auto* canvas = new zcairo_canvas(&effect);
    effect.SetCanvas(canvas);
    EXPECT_EQ(canvas->Surface(), nullptr);
    EXPECT_EQ(canvas->Context(), nullptr);
    TestKnobControl control(&effect, {0, 0, 10, 10});
    zcairo_gui gui(canvas, &control);
    // Begin, End and text drawing are run with a null context.
    gui.BeginControlDraw();
    EXPECT_EQ(gui.Context(), nullptr);
    gui.EndControlDraw();
    zcairo_text text(canvas);
    text.DrawAlignedText(nullptr, "x", 12, IRgba{}, {0, 0, 10, 10}, 0, 0);
}

TEST_F(CanvasTest, FontResourcesAreReadInPlace) {
    zcairo_text text(canvas);
    EXPECT_FALSE(text.OwnFontLoaded());
    ASSERT_EQ(text.LoadFontResource(104, 10, "resources/TitilliumWeb-Regular.ttf"), 0);
    ASSERT_TRUE(text.OwnFontLoaded());
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(104), MAKEINTRESOURCEA(10));
    const void* bytes = LockResource(LoadResource(nullptr, resource));
    // The FreeType face's stream points at the resource's bytes themselves.
    EXPECT_EQ(text.OwnFace()->stream->base, bytes); // not copied
    EXPECT_STREQ(text.OwnFace()->family_name, "Titillium Web");
    // A second font replaces the first (the sanitizer build sees the first released).
    ASSERT_EQ(text.LoadFontResource(106, 10, "resources/alarm-clock.ttf"), 0);
    EXPECT_STREQ(text.OwnFace()->family_name, "DSEG7 Classic");
    // A missing resource leaves no font and says so.
    EXPECT_NE(text.LoadFontResource(999, 10, "missing.ttf"), 0);
    EXPECT_FALSE(text.OwnFontLoaded());
    EXPECT_NE(text.LoadFontResource(104, 11, "wrong type"), 0);
}

TEST_F(CanvasTest, AlignedTextPlacesThePen) {
    zcairo_text text(canvas);
    ASSERT_EQ(text.LoadFontResource(105, 10, "resources/TitilliumWeb-Regular.ttf"), 0);
    cairo_t* cr = canvas->Context();
    const IBounds rect{0, 10, 100, 40};
    const IRgba white{255, 255, 255, 255};
    text.DrawAlignedText(cr, "Gain", 14.0, white, rect, zcairo_text::AlignCentre, zcairo_text::AlignMiddle);
    // The rectangle is 100 by 30. Centred text puts the pen at 50 minus half the width and half
    // the bearing. The middle places the font's height evenly in the 30 pixels, measured up from
    // the bottom plus the descent.
    EXPECT_DOUBLE_EQ(text.PenX(), 50.0 - text.TextWidth() / 2 - text.TextBearingX() / 2);
    EXPECT_DOUBLE_EQ(text.PenY(), 40.0 - (30.0 - text.FontHeight()) / 2 - text.FontDescent());
    EXPECT_STREQ(text.Text(), "Gain");
    EXPECT_EQ(text.Rect(), rect);
    text.DrawAlignedText(cr, "Gain", 14.0, white, rect, zcairo_text::AlignRight, zcairo_text::AlignTop);
    EXPECT_DOUBLE_EQ(text.PenX() + text.TextBearingX() + text.TextWidth(), 100.0); // ink ends at the edge
    // Top alignment puts the baseline one ascent below the top, 10.
    EXPECT_DOUBLE_EQ(text.PenY(), 10.0 + text.FontAscent());
    text.DrawAlignedText(cr, "Gain", 14.0, white, rect, zcairo_text::AlignLeft, zcairo_text::AlignBottom);
    EXPECT_EQ(text.PenX(), 0.0);
    // Bottom alignment puts the baseline one descent above the bottom, 40.
    EXPECT_DOUBLE_EQ(text.PenY(), 40.0 - text.FontDescent());
    // The text drew something white-ish inside the rectangle.
    cairo_surface_flush(canvas->Surface());
    std::uint32_t brightest = 0;
    // Scans only the low byte, blue, inside the rectangle; white text makes it exceed 200.
    for (int y = 10; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            brightest = std::max(brightest, Pixel(x, y) & 0xFF);
    EXPECT_GT(brightest, 200u);
}
