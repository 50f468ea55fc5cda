#include "zcairo_text.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "CairoFontFaces.h"
#include "Win32.h"
#include "zcairo_canvas.h"

struct zcairo_text::Extents {
    cairo_text_extents_t text{};
    cairo_font_extents_t font{};
};

void zcairo_text::ReleaseOwnFont() {
    if (!ownFontLoaded_)
        return;
    // cairo may still hold the face in its caches (and reach the FreeType face
    // through it): the face waits there until cairo lets go of it.
    CairoFontFaces::Instance().Retire({keeper_, ownFace_, ownLibrary_});
    keeper_ = nullptr;
    ownFace_ = nullptr;
    ownLibrary_ = nullptr;
    ownFontLoaded_ = false;
}

zcairo_text::zcairo_text(zcairo_canvas* canvas)
    : extents_(new Extents), usesSharedFont_(canvas != nullptr && canvas->SharedFontLoaded()),
      module_(canvas != nullptr ? canvas->ModuleHandle() : nullptr) {
    if (usesSharedFont_)
        sharedFontCanvas_ = canvas;
}

zcairo_text::~zcairo_text() {
    delete extents_;
    ReleaseOwnFont();
}

std::int32_t zcairo_text::LoadFontResource(std::int32_t resourceId, std::int32_t resourceType, const char*) {
    ReleaseOwnFont();
    auto module = static_cast<HMODULE>(module_);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(resourceType));
    HGLOBAL data = LoadResource(module, resource);
    const DWORD size = SizeofResource(module, resource);
    const auto* bytes = static_cast<const FT_Byte*>(LockResource(data));
    // A missing resource opens no face: the text part then draws with the
    // context's current font instead of reading from a null address.
    if (bytes == nullptr || size == 0)
        return FT_Err_Cannot_Open_Resource;
    FT_Error error = FT_Init_FreeType(&ownLibrary_);
    if (error != 0) {
        ownLibrary_ = nullptr;
        return error;
    }
    error = FT_New_Memory_Face(ownLibrary_, bytes, static_cast<FT_Long>(size), 0, &ownFace_);
    if (error != 0) {
        // A face that did not open is not a font: nothing is kept.
        FT_Done_FreeType(ownLibrary_);
        ownLibrary_ = nullptr;
        ownFace_ = nullptr;
        return error;
    }
    // cairo finds this face again for every drawing by the FreeType face's
    // address; the reference kept here holds it until the font is released.
    keeper_ = cairo_ft_font_face_create_for_ft_face(ownFace_, 0);
    if (cairo_font_face_status(keeper_) != CAIRO_STATUS_SUCCESS) {
        // cairo made no face (it answered its inert error face): no font.
        FT_Done_Face(ownFace_);
        FT_Done_FreeType(ownLibrary_);
        keeper_ = nullptr;
        ownFace_ = nullptr;
        ownLibrary_ = nullptr;
        return FT_Err_Out_Of_Memory;
    }
    ownFontLoaded_ = true;
    return 0;
}

void zcairo_text::DrawAlignedText(cairo_t* context, const char* text, double size, const IRgba& colour,
                                  const IBounds& rect, std::int32_t horizontal, std::int32_t vertical) {
    if (context == nullptr)
        return;
    if (text == nullptr)
        text = "";
    cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                          colour.alpha / 255.0);
    fontFace_ = nullptr;
    if (ownFontLoaded_)
        fontFace_ = cairo_ft_font_face_create_for_ft_face(ownFace_, 0);
    else if (usesSharedFont_ && sharedFontCanvas_ != nullptr)
        fontFace_ = cairo_ft_font_face_create_for_ft_face(sharedFontCanvas_->SharedFace(), 0);
    if (fontFace_ != nullptr)
        cairo_set_font_face(context, fontFace_);
    cairo_set_font_size(context, size);
    text_.Assign(text);
    rect_ = rect;
    horizontal_ = horizontal;
    vertical_ = vertical;
    cairo_font_extents(context, &extents_->font);
    cairo_text_extents(context, text, &extents_->text);
    const double width = extents_->text.width;
    const double bearing = extents_->text.x_bearing;
    double x = rect.left;
    if (horizontal == AlignRight)
        x = rect.right - width - bearing;
    else if (horizontal == AlignCentre)
        x = rect.left + ((rect.right - rect.left) - width - bearing) * 0.5;
    double y = rect.bottom - ((rect.bottom - rect.top) - extents_->font.height) * 0.5 - extents_->font.descent;
    if (vertical == AlignTop)
        y = rect.top + extents_->font.ascent;
    else if (vertical == AlignBottom)
        y = rect.bottom - extents_->font.descent;
    penX_ = x;
    penY_ = y;
    cairo_move_to(context, x, y);
    cairo_show_text(context, text);
    if (fontFace_ != nullptr) {
        // The context keeps its own reference while the face is set; this
        // releases the one made here.
        cairo_font_face_destroy(fontFace_);
        fontFace_ = nullptr;
    }
}

double zcairo_text::TextWidth() const { return extents_->text.width; }
double zcairo_text::TextBearingX() const { return extents_->text.x_bearing; }
double zcairo_text::FontAscent() const { return extents_->font.ascent; }
double zcairo_text::FontDescent() const { return extents_->font.descent; }
double zcairo_text::FontHeight() const { return extents_->font.height; }
