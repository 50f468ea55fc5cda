#pragma once
// The text part of a cairo-drawn control: a TrueType font opened with FreeType
// from the module's resources (read in place, never copied) and one line of
// text drawn aligned in a rectangle.
//
// Threads: the font is opened when the control is built; drawing runs on the
// window thread during the editor's redraw.
#include <cstdint>

#include "CairoTypes.h"
#include "GrowString.h"
#include "IBounds.h"
#include "IRgba.h"

class zcairo_canvas;

class zcairo_text {
public:
    // Horizontal alignment: 0 left, 1 right, 2 centred.
    static constexpr std::int32_t AlignLeft = 0;
    static constexpr std::int32_t AlignRight = 1;
    static constexpr std::int32_t AlignCentre = 2;
    // Vertical alignment: 0 middle, 1 top, 2 bottom.
    static constexpr std::int32_t AlignMiddle = 0;
    static constexpr std::int32_t AlignTop = 1;
    static constexpr std::int32_t AlignBottom = 2;

    explicit zcairo_text(zcairo_canvas* canvas);
    ~zcairo_text();
    zcairo_text(const zcairo_text&) = delete;
    zcairo_text& operator=(const zcairo_text&) = delete;

    // Opens the font resource (id, type as integer names) of the canvas's
    // module, releasing a font opened before. Returns FreeType's error of
    // opening the face (0 on success); a missing resource answers
    // FT_Err_Cannot_Open_Resource and leaves no font. The path names the file
    // the resource was made from; it is not used to find it.
    std::int32_t LoadFontResource(std::int32_t resourceId, std::int32_t resourceType, const char* path);

    // Draws one line in the font at size pixels, aligned in rect. Without any
    // font (none loaded, no shared one) the context's current font is used.
    void DrawAlignedText(cairo_t* context, const char* text, double size, const IRgba& colour, const IBounds& rect,
                         std::int32_t horizontal, std::int32_t vertical);

    bool OwnFontLoaded() const { return ownFontLoaded_; }
    FT_Face OwnFace() const { return ownFace_; }
    // What the last drawing measured and used.
    const char* Text() const { return text_.Get(); }
    const IBounds& Rect() const { return rect_; }
    double TextWidth() const;
    double TextBearingX() const;
    double FontAscent() const;
    double FontDescent() const;
    double FontHeight() const;
    // Pen position of the last drawing.
    double PenX() const { return penX_; }
    double PenY() const { return penY_; }

private:
    void ReleaseOwnFont();

    GrowString text_{128};
    IBounds rect_;
    std::int32_t horizontal_ = 0;
    std::int32_t vertical_ = 0;
    cairo_font_face_t* fontFace_ = nullptr;
    struct Extents; // cairo's text and font extents records
    Extents* extents_;
    bool usesSharedFont_;
    zcairo_canvas* sharedFontCanvas_ = nullptr; // whose shared face is used
    FT_Library ownLibrary_ = nullptr;
    FT_Face ownFace_ = nullptr;
    bool ownFontLoaded_ = false;
    cairo_font_face_t* keeper_ = nullptr; // cairo's face for the own font, one reference
    void* module_;
    double penX_ = 0.0;
    double penY_ = 0.0;
};
