// The fonts text parts hand to cairo: released by the text part, closed once
// cairo lets go of them, and all closed before the module unloads, where
// cairo's cache of unused scaled fonts would otherwise keep them for ever.
#include <gtest/gtest.h>

#include <cairo.h>

#include "CairoFontFaces.h"
#include "EditorTestSupport.h"
#include "zcairo_canvas.h"
#include "zcairo_text.h"

namespace {

// Text in cairo's own font at many sizes: pushes every unused scaled font
// out of cairo's cache, as a host's ordinary drawing does.
void DrawManySizes(cairo_t* context) {
    cairo_save(context);
    cairo_select_font_face(context, "@cairo:", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int i = 0; i < 600; ++i) {
        cairo_set_font_size(context, 4.0 + i * 0.125);
        cairo_move_to(context, 0, 20);
        cairo_show_text(context, "0 dB");
    }
    cairo_restore(context);
}

struct ReleaseCase {
    const char* name;
    int drawings;              // sizes the text part drew at
    bool contextKeepsFace;     // the context still has the face set at unload
    std::size_t waitingAfterRelease;
    std::size_t heldAtUnload; // closed although cairo still held them
};

class CairoFontFacesTest : public ::testing::TestWithParam<ReleaseCase> {
protected:
    void SetUp() override {
        canvas->SetModuleHandle(nullptr); // this executable's own resources
        effect.SetCanvas(canvas);
        CairoFontFaces::Instance().CloseAll(); // what earlier tests left
    }

    EditorTestEffect effect;
    zcairo_canvas* canvas = new zcairo_canvas(&effect); // the effect's
};

TEST_P(CairoFontFacesTest, EveryFontIsClosedBeforeTheModuleUnloads) {
    const ReleaseCase& c = GetParam();
    CairoFontFaces& fonts = CairoFontFaces::Instance();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 60);
    cairo_t* context = cairo_create(surface);
    {
        zcairo_text text(canvas);
        ASSERT_EQ(text.LoadFontResource(104, 10, "resources/TitilliumWeb-Regular.ttf"), 0);
        for (int i = 0; i < c.drawings; ++i)
            text.DrawAlignedText(context, "Gain", 10.0 + i, IRgba{255, 255, 255, 255}, {0, 0, 200, 60}, 0, 0);
        if (!c.contextKeepsFace) {
            cairo_destroy(context);
            context = nullptr;
        }
        EXPECT_EQ(fonts.Count(), 0u);
    }
    EXPECT_EQ(fonts.Count(), c.waitingAfterRelease);
    EXPECT_EQ(fonts.CloseAll(), c.heldAtUnload);
    EXPECT_EQ(fonts.Count(), 0u);
    // The face cairo may still keep (with its FreeType face closed) is let go
    // and pushed out: cairo reaches nothing of it (the address sanitizer
    // would see a closed face read), and later fonts meet no stale entry.
    if (context != nullptr)
        cairo_destroy(context);
    context = cairo_create(surface);
    DrawManySizes(context);
    EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

std::string CaseName(const ::testing::TestParamInfo<ReleaseCase>& param) { return param.param.name; }

// A font never drawn is closed when released; a drawn one waits while cairo
// caches its scaled fonts and is closed before unload without force; one a
// context still holds is closed anyway.
INSTANTIATE_TEST_SUITE_P(Cases, CairoFontFacesTest,
                         ::testing::Values(ReleaseCase{"NeverDrawn", 0, false, 0, 0},
                                           ReleaseCase{"DrawnThenLetGo", 3, false, 1, 0},
                                           ReleaseCase{"StillHeldByAContext", 3, true, 1, 1}),
                         CaseName);

} // namespace
