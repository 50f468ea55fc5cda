/*
 * A cairo RGB24 surface and context are laid directly over the editor's draw pixels, so cairo
 * drawing lands in the editor's bitmap. BindEditorPixels releases any earlier pair, wraps the
 * current buffer and paints the stored background colour. ReleaseSurface destroys the context
 * before the surface and nulls both, so Bound() then reports false. SetBackground only stores the
 * colour for the next bind. The destructor frees the surface and, if a shared FreeType face was
 * loaded, the face before its library.
 */
#include "zcairo_canvas.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "IGraphics.h"

zcairo_canvas::zcairo_canvas(IEffectBase* plugin) : plugin_(plugin) {}

zcairo_canvas::~zcairo_canvas() {
    ReleaseSurface();
    if (sharedFontLoaded_) {
        FT_Done_Face(sharedFace_);
        FT_Done_FreeType(sharedLibrary_);
    }
}

void zcairo_canvas::SetBackground(double red, double green, double blue) {
    backgroundRed_ = red;
    backgroundGreen_ = green;
    backgroundBlue_ = blue;
}

void zcairo_canvas::ReleaseSurface() {
    if (context_ != nullptr)
        cairo_destroy(context_);
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
    context_ = nullptr;
    surface_ = nullptr;
}

bool zcairo_canvas::Bound() const { return surface_ != nullptr && context_ != nullptr; }

void zcairo_canvas::BindEditorPixels(IGraphics* editor) {
    ReleaseSurface();
    if (editor == nullptr)
        return;
    std::uint32_t* pixels = editor->DrawPixels();
    const std::int32_t width = editor->Width();
    const std::int32_t height = editor->Height();
    const std::int32_t rowSpan = editor->DrawRowSpan();
    // rowSpan counts pixels and must cover at least one row of width pixels.
    if (pixels == nullptr || width <= 0 || height <= 0 || rowSpan < width)
        return;
    width_ = width;
    height_ = height;
    // RGB24 uses 4 bytes per pixel, so a rowSpan of 800 pixels gives a stride of 3200 bytes and
    // rows follow the editor's own layout.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, rowSpan);
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                   CAIRO_FORMAT_RGB24, width, height, stride);
    context_ = cairo_create(surface_);
    // The whole surface is painted in the background colour at bind time.
    cairo_set_source_rgb(context_, backgroundRed_, backgroundGreen_, backgroundBlue_);
    cairo_rectangle(context_, 0, 0, width, height);
    cairo_fill(context_);
}
