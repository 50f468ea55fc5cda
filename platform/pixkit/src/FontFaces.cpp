#include "FontFaces.h"

#include <strings.h>

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

extern const unsigned char kPixKitFontTitillium[];
extern const std::size_t kPixKitFontTitilliumSize;
extern const unsigned char kPixKitFontDseg7[];
extern const std::size_t kPixKitFontDseg7Size;

namespace pixkit_detail {

const BuiltinFace& FindBuiltinFace(const char* family) {
    static const BuiltinFace faces[] = {
        {kPixKitFaceTitillium, kPixKitFontTitillium, kPixKitFontTitilliumSize},
        {kPixKitFaceDseg7, kPixKitFontDseg7, kPixKitFontDseg7Size},
    };
    for (const BuiltinFace& face : faces) {
        if (family && strcasecmp(family, face.family) == 0) return face;
    }
    return faces[0];
}

} // namespace pixkit_detail

namespace {

// Beyond this many distinct characters the glyph store starts afresh.
constexpr std::size_t kMaxGlyphs = 1024;
// Largest font height accepted, in pixels.
constexpr int kMaxHeight = 1024;
// Height of a font described with height 0.
constexpr int kDefaultHeight = 12;

// a * b / c rounded to nearest, for positive values.
long RoundedRatio(long a, long b, long c) {
    return (a * b + c / 2) / c;
}

} // namespace

PixKit_CachedFont::Face::~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

bool PixKit_CachedFont::Face::Open(const PixKit_FontDesc& desc) {
    int height = desc.height == 0 ? kDefaultHeight : desc.height;
    if (height > kMaxHeight || height < -kMaxHeight) return false;
    char family[sizeof desc.face + 1] = {};
    for (std::size_t i = 0; i < sizeof desc.face && desc.face[i]; ++i)
        family[i] = desc.face[i];
    const pixkit_detail::BuiltinFace& builtin = pixkit_detail::FindBuiltinFace(family);
    if (FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Memory_Face(library, builtin.data, static_cast<FT_Long>(builtin.size), 0, &face) != 0) return false;

    // Like GDI, a positive height is the cell height (Windows ascent plus
    // descent), a negative one the em height. Integer arithmetic throughout.
    const long upem = face->units_per_EM;
    long winAscent = face->ascender, winDescent = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    const long cell = winAscent + winDescent > 0 ? winAscent + winDescent : upem;
    long emSize26Dot6 = 0;
    if (height > 0) {
        emSize26Dot6 = RoundedRatio(height * 64L, upem, cell);
        lineHeight = height;
        ascent = static_cast<int>(RoundedRatio(winAscent, height, cell));
    } else {
        const long em = -height;
        emSize26Dot6 = em * 64;
        lineHeight = static_cast<int>(RoundedRatio(cell, em, upem));
        ascent = static_cast<int>(RoundedRatio(winAscent, em, upem));
    }
    if (emSize26Dot6 < 1) emSize26Dot6 = 1;
    if (FT_Set_Char_Size(face, 0, emSize26Dot6, 72, 72) != 0) return false;
    bold = desc.weight >= 600;
    italic = desc.italic;
    monochrome = desc.quality == 3;
    return true;
}

const pixkit_detail::Glyph& PixKit_CachedFont::Face::GlyphFor(char32_t character) {
    if (const auto found = glyphs_.find(character); found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
    return glyphs_.emplace(character, Render(character)).first->second;
}

// Unhinted outlines, so the pixels depend only on the FreeType version, not
// on the machine or on hinting settings; a character the face lacks draws
// the face's missing-glyph shape, as GDI does.
pixkit_detail::Glyph PixKit_CachedFont::Face::Render(char32_t character) const {
    pixkit_detail::Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (italic) FT_GlyphSlot_Oblique(slot);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::ptrdiff_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
        }
    }
    return glyph;
}
