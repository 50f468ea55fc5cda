#pragma once
// A cairo ARGB32 picture with the committed fonts opened through FreeType,
// and the few drawing helpers the pictures share.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace picturegen {

struct Colour {
    double red, green, blue, alpha = 1.0;
};
Colour Grey(int level, double alpha = 1.0);
Colour FromBytes(int red, int green, int blue, double alpha = 1.0);

// The two committed typefaces, opened once and shared by every picture.
class Fonts {
public:
    explicit Fonts(const std::string& folder);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* Sans() const { return sans_; }
    cairo_font_face_t* Segments() const { return segments_; }

private:
    FT_Library library_ = nullptr;
    FT_Face sansFace_ = nullptr;
    FT_Face segmentFace_ = nullptr;
    cairo_font_face_t* sans_ = nullptr;
    cairo_font_face_t* segments_ = nullptr;
};

enum class Align { Left, Centre, Right };

class PictureCanvas {
public:
    PictureCanvas(int width, int height, const Fonts& fonts);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    cairo_t* Context() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    const Fonts& Typefaces() const { return fonts_; }

    void SetColour(const Colour& colour) const;
    // One line of text whose capital letters are centred on y; tracking adds
    // that many pixels between letters. Returns the drawn width.
    double Text(const std::string& text, double x, double y, double size, Align align, const Colour& colour,
                double tracking = 0.0, cairo_font_face_t* face = nullptr) const;
    double TextWidth(const std::string& text, double size, double tracking = 0.0,
                     cairo_font_face_t* face = nullptr) const;
    void RoundedRectangle(double x, double y, double width, double height, double radius) const;
    // A filled circle lit from above: a vertical gradient from top to bottom colour.
    void ShadedDisc(double cx, double cy, double radius, const Colour& top, const Colour& bottom) const;
    // A soft shadow under a circle: concentric rings of falling alpha.
    void DiscShadow(double cx, double cy, double radius, double spread, double alpha) const;

private:
    const Fonts& fonts_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace picturegen
