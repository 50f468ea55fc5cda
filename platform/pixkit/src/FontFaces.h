#pragma once
// The faces built into the kit and the FreeType state of one cached font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "PixKit.h"

namespace pixkit_detail {

struct BuiltinFace {
    const char* family;
    const unsigned char* data;
    std::size_t size;
};

// The built-in face of a family name (compared without regard to case);
// Titillium Web for a null, empty or unknown name.
const BuiltinFace& FindBuiltinFace(const char* family);

// One rendered glyph: 8-bit coverage rows, placed relative to the pen
// position on the baseline.
struct Glyph {
    int advance = 0; // whole pixels
    int left = 0;    // from the pen to the first column
    int top = 0;     // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // width x height, 0..255
};

} // namespace pixkit_detail

// The FreeType library and face of one PixKit_CachedFont (its own library, so
// fonts on different threads never share FreeType state) and its glyphs.
struct PixKit_CachedFont::Face {
    Face() = default;
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Opens the described face at its size; false when FreeType refuses.
    bool Open(const PixKit_FontDesc& desc);
    // The glyph of a character, rendered on first use.
    const pixkit_detail::Glyph& GlyphFor(char32_t character);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int ascent = 0;     // pixels from the line's top to the baseline
    int lineHeight = 0; // pixels from one line's top to the next
    bool bold = false;
    bool italic = false;
    bool monochrome = false;

private:
    pixkit_detail::Glyph Render(char32_t character) const;
    std::unordered_map<char32_t, pixkit_detail::Glyph> glyphs_;
};
