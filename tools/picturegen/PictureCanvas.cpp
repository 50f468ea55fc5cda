/*
 * Provides colours, the font holder and the canvas that every picture draws on. Fonts starts
 * FreeType, opens the two typefaces from the given folder and wraps each as a cairo font face. A
 * PictureCanvas keeps only a reference to its Fonts, so the Fonts must outlive it. A canvas owns
 * an ARGB32 surface and a single cairo context, and every helper works through that context. The
 * helpers therefore leave source, font and path state for whatever draws next.
 */
#include "PictureCanvas.h"

#include <cairo-ft.h>

#include <stdexcept>

namespace picturegen {

// Byte levels 0..255 map to 0..1: Grey(70) is 70 / 255 ≈ 0.275 on every channel.
Colour Grey(int level, double alpha) { return FromBytes(level, level, level, alpha); }
Colour FromBytes(int red, int green, int blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

namespace {

// Opens face index 0 of the file and throws with the path if FreeType reports an error.
FT_Face OpenFace(FT_Library library, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open font " + path);
    return face;
}

} // namespace

Fonts::Fonts(const std::string& folder) {
    if (FT_Init_FreeType(&library_) != 0)
        throw std::runtime_error("FreeType does not start");
    sansFace_ = OpenFace(library_, folder + "/TitilliumWeb-Regular.ttf");
    segmentFace_ = OpenFace(library_, folder + "/DSEG7Classic-Regular.ttf");
    // Each cairo face wraps the FreeType face opened just before it, with no load flags.
    sans_ = cairo_ft_font_face_create_for_ft_face(sansFace_, 0);
    segments_ = cairo_ft_font_face_create_for_ft_face(segmentFace_, 0);
}

Fonts::~Fonts() {
    // cairo may keep a face alive past its last user; destroying the cairo
    // faces first and the FreeType faces after matches how they were made.
    cairo_font_face_destroy(segments_);
    cairo_font_face_destroy(sans_);
    FT_Done_Face(segmentFace_);
    FT_Done_Face(sansFace_);
    // The library goes last, after every face it made is done.
    FT_Done_FreeType(library_);
}

PictureCanvas::PictureCanvas(int width, int height, const Fonts& fonts)
    : fonts_(fonts),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Fixed text rendering, whatever the machine's font configuration says.
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing, slight hinting and unhinted metrics. With unhinted metrics, advances are
    // not rounded to whole pixels.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr_, options);
    // The context keeps its own copy of the options, so the options object can be destroyed here.
    cairo_font_options_destroy(options);
}

PictureCanvas::~PictureCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PictureCanvas::SetColour(const Colour& colour) const {
    cairo_set_source_rgba(cr_, colour.red, colour.green, colour.blue, colour.alpha);
}

double PictureCanvas::TextWidth(const std::string& text, double size, double tracking,
                                cairo_font_face_t* face) const {
    // Selecting face and size here also sets them on the shared context, which Text relies on. A
    // null face means the sans face.
    cairo_set_font_face(cr_, face ? face : fonts_.Sans());
    cairo_set_font_size(cr_, size);
    if (tracking == 0.0) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, text.c_str(), &extents);
        return extents.x_advance;
    }
    // With tracking, the width is built one byte at a time: each advance, plus tracking between
    // letters but not after the last. For example, "GAIN" at 0.8 adds 3 * 0.8 = 2.4.
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string letter = text.substr(i, 1);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, letter.c_str(), &extents);
        width += extents.x_advance + (i + 1 < text.size() ? tracking : 0.0);
    }
    return width;
}

double PictureCanvas::Text(const std::string& text, double x, double y, double size, Align align,
                           const Colour& colour, double tracking, cairo_font_face_t* face) const {
    const double width = TextWidth(text, size, tracking, face);
    cairo_text_extents_t capital;
    // Measured after TextWidth has set face and size, so "H" is at the size being drawn.
    cairo_text_extents(cr_, "H", &capital);
    double left = x;
    if (align == Align::Centre)
        left = x - width / 2.0;
    else if (align == Align::Right)
        left = x - width;
    // y_bearing of a capital is minus its height, so the baseline sits half a cap height below y.
    // For example, caps 8 pixels tall put the baseline at y + 4, centring the capitals on y.
    const double baseline = y - capital.y_bearing / 2.0;
    SetColour(colour);
    if (tracking == 0.0) {
        cairo_move_to(cr_, left, baseline);
        cairo_show_text(cr_, text.c_str());
        return width;
    }
    // Each letter is placed and advanced exactly as TextWidth summed it, so the computed alignment
    // matches what is drawn.
    double pen = left;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string letter = text.substr(i, 1);
        cairo_move_to(cr_, pen, baseline);
        cairo_show_text(cr_, letter.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, letter.c_str(), &extents);
        pen += extents.x_advance + tracking;
    }
    return width;
}

void PictureCanvas::RoundedRectangle(double x, double y, double width, double height, double radius) const {
    const double pi = 3.14159265358979323846;
    // Starting a sub-path keeps the first arc from joining the current point with a stray line.
    // The four corners then run clockwise from the top right, and the caller fills or strokes.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + width - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr_, x + width - radius, y + height - radius, radius, 0, pi / 2);
    cairo_arc(cr_, x + radius, y + height - radius, radius, pi / 2, pi);
    cairo_arc(cr_, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void PictureCanvas::ShadedDisc(double cx, double cy, double radius, const Colour& top, const Colour& bottom) const {
    // The gradient spans the disc's full diameter, so the top colour is at its top edge and the
    // bottom colour at its bottom edge.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(cx, cy - radius, cx, cy + radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_set_source(cr_, gradient);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void PictureCanvas::DiscShadow(double cx, double cy, double radius, double spread, double alpha) const {
    // Alpha stays solid from 0.8 r out to the radius, then falls to zero at radius + spread. For
    // example, r 22 and spread 3 put the inner stop at 17.6, the outer at 25, and the edge stop at
    // 4.4 / 7.4 ≈ 0.59.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy, radius * 0.8, cx, cy, radius + spread);
    cairo_pattern_add_color_stop_rgba(shadow, 0.0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(shadow, (radius - radius * 0.8) / (radius + spread - radius * 0.8), 0, 0, 0,
                                      alpha);
    cairo_pattern_add_color_stop_rgba(shadow, 1.0, 0, 0, 0, 0);
    cairo_set_source(cr_, shadow);
    cairo_arc(cr_, cx, cy, radius + spread, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr_);
    cairo_pattern_destroy(shadow);
}

} // namespace picturegen
