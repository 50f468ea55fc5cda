// Controls of every kind drawn into the draw bitmap, over a backdrop, each
// checked by a hash of the bitmap's colour bytes. The expected hashes are
// pinned to Debian 12's cairo, pixman, FreeType and libpng; on a mismatch the
// test prints every actual hash, ZV_PRINT_DRAW_HASHES=1 prints them all, and
// ZV_DRAW_PNG_DIR=<folder> writes each drawing there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>
#include <string>

#include "CairoKnob.h"
#include "EditorTestSupport.h"
#include "IBitmapControl.h"
#include "ICaptionControl.h"
#include "KitFontPool.h"
#include "PictureCaches.h"
#include "zcairo_canvas.h"

namespace {
// Only the low 24 bits of each pixel are hashed, so the fourth byte never changes the result. Rows
// are stepped by DrawRowSpan rather than Width, so any pixels past Width in a row are skipped.
// Each of the three bytes, lowest first, is xored in and then multiplied, so both the value and
// the position of every byte change the hash.
std::uint64_t HashColours(IGraphics* editor) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int32_t y = 0; y < editor->Height(); ++y) {
        for (std::int32_t x = 0; x < editor->Width(); ++x) {
            // DrawRowSpan is used as a count of pixels here, because it indexes the DrawPixels
            // array directly and no byte offset is taken.
            const std::uint32_t colour = editor->DrawPixels()[y * editor->DrawRowSpan() + x] & 0xFFFFFFu;
            for (int b = 0; b < 3; ++b) {
                hash ^= (colour >> (8 * b)) & 0xFFu;
                hash *= 0x100000001b3ull;
            }
        }
    }
    return hash;
}

// One drawing of a control kind. The name goes into the PNG file name and the printed line, the
// value is given to SetValue before drawing, and the expected hash is pinned.
struct DrawCase {
    const char* name;
    double value;
    std::uint64_t expected;
};
} // namespace

TEST(DrawingTest, EveryControlKindDrawsItsExactPixels) {
    // The process-wide picture, bitmap and font pools are cleared, so this test loads from files
    // instead of reusing entries left by earlier tests. They are cleared again at the end for the
    // tests that follow.
    PictureHandleList::Instance().Clear();
    KitBitmapPool::Instance().Clear();
    KitFontPool::Instance().Clear();
    // Each case builds a fresh editor with the backdrop and one control.
    using Make = std::function<IControl*(EditorTestEffect&, IGraphics&, zcairo_canvas*)>;
    struct Kind {
        const char* name;
        Make make;
    };
    // Every factory receives the editor that has already been built, because the picture-based
    // kinds load their pictures through it. The three bitmap kinds differ only in the last
    // constructor argument.
    const Kind kinds[] = {
        {"bitmap", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             return new IBitmapControl(&e, 20, 30, -1, g.LoadPicture(101, "knob.png", 1, false), 0);
         }},
        {"bitmap add", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             return new IBitmapControl(&e, 20, 30, -1, g.LoadPicture(101, "knob.png", 1, false), 2);
         }},
        {"bitmap dodge", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             return new IBitmapControl(&e, 20, 30, -1, g.LoadPicture(101, "knob.png", 1, false), 3);
         }},
        {"switch", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             return new ISwitchControl(&e, 60, 20, 1, g.LoadPicture(102, "button.png", 2, false), 0);
         }},
        {"greyed switch", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             auto* control = new ISwitchControl(&e, 60, 20, 1, g.LoadPicture(102, "button.png", 2, false), 0);
             control->SetGrayed(true);
             return control;
         }},
        {"switch frames", [](EditorTestEffect& e, IGraphics& g, zcairo_canvas*) -> IControl* {
             // The picture is loaded with 3 frames, and the cases below step through values 0, 0.5
             // and 1.
             return new ISwitchFramesControl(&e, 90, 80, 2, g.LoadPicture(103, "q-select.png", 3, false), false, 0);
         }},
        {"caption", [](EditorTestEffect& e, IGraphics&, zcairo_canvas*) -> IControl* {
             auto* caption = new ICaptionControl(&e, {10, 110, 190, 140}, "Low Shelf 80 Hz");
             // The face, size and colour are set on the caption's text style before anything is
             // drawn, so the first draw already uses them.
             std::strcpy(caption->TextStyle().face, "Titillium Web");
             caption->TextStyle().size = 18;
             caption->TextStyle().textColour = IRgba{255, 240, 240, 200};
             return caption;
         }},
        {"cairo knob", [](EditorTestEffect& e, IGraphics&, zcairo_canvas* canvas) -> IControl* {
             return new CairoKnob(&e, canvas, {120, 20, 170, 80}, 0, 104);
         }},
    };
    // cases.at(kind.name) throws std::out_of_range when a kind has no row, so every entry in kinds
    // needs one here. The std::string keys make the const char* names compare by content.
    const std::map<std::string, std::vector<DrawCase>> cases = {
        {"bitmap", {{"", 0.0, 0x4661cea21bd9dbf4ull}}},
        {"bitmap add", {{"", 0.0, 0x97838e1e964e63caull}}},
        {"bitmap dodge", {{"", 0.0, 0xc2aebe46bf31636dull}}},
        {"switch", {{"off", 0.0, 0x470d3f5a8ef9dd3aull}, {"on", 1.0, 0x0b56819a039667eeull}}},
        {"greyed switch", {{"on", 1.0, 0x2374155718e04dfcull}}},
        {"switch frames",
         {{"first", 0.0, 0xca9a5343def86fb2ull}, {"middle", 0.5, 0x1cde2913c22acd43ull}, {"last", 1.0, 0x8f54907c123a91ffull}}},
        {"caption", {{"", 0.0, 0x1b1871c44bc0e9bbull}}},
        {"cairo knob",
         {{"zero", 0.0, 0x652df30400e48023ull}, {"half", 0.5, 0x694380b1ce49a4bfull}, {"full", 1.0, 0x80ef3033c6f11993ull}}},
    };
    const bool print = std::getenv("ZV_PRINT_DRAW_HASHES") != nullptr;
    for (const Kind& kind : kinds) {
        for (const DrawCase& c : cases.at(kind.name)) {
            // Every case gets a new effect, canvas and editor. The canvas is given to the effect
            // before the editor is built.
            EditorTestEffect effect;
            auto* canvas = new zcairo_canvas(&effect);
            effect.SetCanvas(canvas);
            auto* editor = new TestEditor(&effect, 200, 150);
            editor->SetBackdrop(100, "background.png");
            IControl* control = kind.make(effect, *editor, canvas);
            editor->AppendControl(control);
            // The control is appended before the effect gets the editor, and its value is set
            // after that but before the redraw, so the drawing shows the case's value.
            effect.AttachEditor(editor);
            control->SetValue(c.value);
            // The redrawn area covers the whole 200 x 150 editor, so every hashed pixel comes from
            // this case.
            editor->RedrawArea({0, 0, 200, 150});
            const std::uint64_t hash = HashColours(editor);
            if (const char* folder = std::getenv("ZV_DRAW_PNG_DIR")) {
                // This gives names such as "switch-off.png". Cases with an empty name give names
                // such as "bitmap-.png".
                const std::string path = std::string(folder) + "/" + kind.name + "-" + c.name + ".png";
                // The PNG is written from the canvas surface, not from the DrawPixels buffer that
                // was hashed.
                cairo_surface_write_to_png(canvas->Surface(), path.c_str());
            }
            if (print)
                std::printf("%s %s 0x%016llxull\n", kind.name, c.name, static_cast<unsigned long long>(hash));
            // EXPECT is used instead of ASSERT, so a mismatch still lets the remaining cases draw
            // and report their hashes.
            EXPECT_EQ(hash, c.expected) << kind.name << " " << c.name << ": 0x" << std::hex << hash;
        }
    }
    PictureHandleList::Instance().Clear();
    KitBitmapPool::Instance().Clear();
    KitFontPool::Instance().Clear();
}
