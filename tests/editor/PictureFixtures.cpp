// Writes the PNG pictures the editor tests load as resources, drawn with
// cairo: frames stacked or side by side, with antialiased (partly
// transparent) edges. The files are committed; regenerate them with
//   build/release/bin/editor_picture_fixtures tests/editor/data
// (the test PictureFixturesAreReproducible checks the committed files still
// match what this writes).
#include <cairo.h>

#include <cstdio>
#include <string>

namespace {
// A rounded, outlined lamp per frame: frame i is lighter than frame i - 1.
void DrawFrames(cairo_t* cr, int frames, bool sideBySide, double frameWidth, double frameHeight) {
    for (int i = 0; i < frames; ++i) {
        const double x = sideBySide ? i * frameWidth : 0.0;
        const double y = sideBySide ? 0.0 : i * frameHeight;
        const double level = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.5;
        cairo_new_path(cr);
        cairo_arc(cr, x + frameWidth / 2, y + frameHeight / 2, (frameWidth < frameHeight ? frameWidth : frameHeight) / 2 - 3,
                  0, 6.283185307179586);
        cairo_set_source_rgba(cr, 0.2 + 0.7 * level, 0.3, 0.9 - 0.6 * level, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.0);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.5);
        cairo_stroke(cr);
    }
}

bool Write(const std::string& folder, const char* name, int width, int height, int frames, bool sideBySide,
           bool opaqueBackground) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    if (opaqueBackground) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.10, 0.12, 0.16);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.30, 0.34, 0.40);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        cairo_pattern_destroy(gradient);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.7);
        cairo_rectangle(cr, 10.5, 10.5, width - 21, height - 21);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    } else {
        const double fw = sideBySide ? static_cast<double>(width) / frames : width;
        const double fh = sideBySide ? height : static_cast<double>(height) / frames;
        DrawFrames(cr, frames, sideBySide, fw, fh);
    }
    cairo_destroy(cr);
    const std::string path = folder + "/" + name;
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Write(folder, "backdrop.png", 200, 150, 1, false, true);
    ok = Write(folder, "knob-bkg.png", 30, 30, 1, false, false) && ok;
    ok = Write(folder, "button.png", 56, 112, 2, false, false) && ok;
    ok = Write(folder, "q-select.png", 100, 138, 3, false, false) && ok;
    ok = Write(folder, "row.png", 90, 30, 3, true, false) && ok;
    return ok ? 0 : 1;
}
