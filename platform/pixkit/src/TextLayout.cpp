// Text layout and drawing of PixKit_CachedFont (window thread).
#include <algorithm>
#include <cstring>
#include <vector>

#include "FontFaces.h"
#include "PixKitPixelMath.h"

namespace {

using namespace pixkit_detail;

// Length of the UTF-8 sequence a byte starts (1 for a byte that starts none).
int SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5..0xFF could only start
    // values above 0x10FFFF, so each counts as a lone byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// The character of the well-formed multi-byte sequence at s (of `available`
// bytes), or -1 (cut short, bad continuation, overlong, surrogate, too large).
long DecodeSequence(const unsigned char* s, std::size_t available) {
    const int n = SequenceLength(s[0]);
    if (n == 1 || available < static_cast<std::size_t>(n)) return -1;
    // 0x7F >> n keeps the lead byte's payload bits. For n = 3, the mask is 0x0F, so lead 0xE2
    // contributes 2.
    long value = s[0] & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        if ((s[k] & 0xC0) != 0x80) return -1;
        value = (value << 6) | (s[k] & 0x3F);
    }
    // The table is indexed by sequence length. For example, E0 80 80 decodes to 0, which is below
    // 0x800, so it is rejected as overlong.
    static const long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < minimum[n] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return -1;
    return value;
}

// Characters of the text: a well-formed UTF-8 sequence is one character,
// any other byte stands for itself (Latin-1), so no text is refused.
std::vector<char32_t> Decode(const char* text, std::size_t length) {
    std::vector<char32_t> out;
    out.reserve(length);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const long value = DecodeSequence(s + i, length - i);
        if (value >= 0) {
            out.push_back(static_cast<char32_t>(value));
            i += static_cast<std::size_t>(SequenceLength(s[i]));
        } else {
            // A byte that starts no valid sequence maps to the same code point. For example, a
            // lone 0xE9 becomes U+00E9.
            out.push_back(s[i]);
            ++i;
        }
    }
    return out;
}

struct Line {
    std::size_t begin, end; // characters [begin, end)
    int width;
};

// Control characters take no room and draw nothing; '\n' ends a line unless
// the text is laid out on a single line.
template <typename AdvanceOf>
std::vector<Line> SplitLines(const std::vector<char32_t>& chars, bool singleLine, AdvanceOf advanceOf) {
    std::vector<Line> lines;
    // Empty text gives no lines, so DrawText reports a height of 0.
    if (chars.empty()) return lines;
    Line line{0, 0, 0};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U'\n' && !singleLine) {
            line.end = i;
            lines.push_back(line);
            // The '\n' belongs to neither line, and a trailing one yields a final empty line. For
            // example, "a\n" gives two lines.
            line = {i + 1, i + 1, 0};
            continue;
        }
        // In single-line mode '\n' stays in the line but adds no width, since it is below 0x20.
        if (chars[i] >= 0x20) line.width += advanceOf(chars[i]);
    }
    line.end = chars.size();
    lines.push_back(line);
    return lines;
}

struct Clip {
    int left, top, right, bottom;
};

void DrawGlyph(PixKit_Bitmap& dst, const Glyph& glyph, int penX, int baseline, const Clip& clip, PixKit_Pixel color,
               int alpha) {
    const int x0 = penX + glyph.left;
    const int y0 = baseline - glyph.top;
    const int xBegin = std::max(x0, clip.left), xEnd = std::min(x0 + glyph.width, clip.right);
    const int yBegin = std::max(y0, clip.top), yEnd = std::min(y0 + glyph.height, clip.bottom);
    for (int y = yBegin; y < yEnd; ++y) {
        // The clip never extends past the destination's bounds, so each row pointer stays inside
        // the bitmap.
        PixKit_Pixel* out = dst.Bits() + static_cast<std::ptrdiff_t>(y) * dst.RowSpan();
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(y - y0) * glyph.width;
        for (int x = xBegin; x < xEnd; ++x) {
            int c = coverage[x - x0];
            if (c == 0) continue;
            // Coverage is first scaled by alpha with rounding. Then c + (c >> 7) stretches 0..255
            // onto 0..256, so 255 becomes 256 (full replacement) and 128 becomes 129.
            c = (c * alpha + 127) / 255;
            out[x] = BlendOver(out[x], color, c + (c >> 7));
        }
    }
}

} // namespace

int PixKit_CachedFont::DrawText(PixKit_Bitmap* destination, const char* text, int length, PixKit_Rect* rect,
                                  int flags) {
    if (!face_ || !text || !rect) return 0;
    // strnlen stops at a NUL inside the given length.
    const std::size_t count = length < 0 ? std::strlen(text) : ::strnlen(text, static_cast<std::size_t>(length));
    const std::vector<char32_t> chars = Decode(text, count);
    const bool singleLine = (flags & kPixKitTextSingleLine) != 0;
    const std::vector<Line> lines =
        SplitLines(chars, singleLine, [this](char32_t c) { return face_->GlyphFor(c).advance; });
    int textWidth = 0;
    for (const Line& line : lines)
        textWidth = std::max(textWidth, line.width);
    // For example, three lines at a lineHeight of 15 give 45.
    const int textHeight = static_cast<int>(lines.size()) * face_->lineHeight;

    // Measure mode only widens the rectangle and ignores destination entirely.
    if (flags & kPixKitTextMeasure) {
        rect->right = rect->left + textWidth;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    if (!destination || !destination->Bits() || lines.empty()) return textHeight;

    // The clip starts as the whole bitmap and, unless kPixKitTextNoClip is set, is narrowed to the
    // rectangle.
    Clip clip{0, 0, destination->Width(), destination->Height()};
    if (!(flags & kPixKitTextNoClip)) {
        clip = {std::max(clip.left, rect->left), std::max(clip.top, rect->top), std::min(clip.right, rect->right),
                std::min(clip.bottom, rect->bottom)};
    }
    int top = rect->top;
    if (singleLine && (flags & kPixKitTextVCenter)) {
        top = rect->top + ((rect->bottom - rect->top - face_->lineHeight) >> 1);
    } else if (singleLine && (flags & kPixKitTextBottom)) {
        top = rect->bottom - face_->lineHeight;
    }
    // With kPixKitTextUseAlpha, the top byte of color_ scales every coverage value.
    const int alpha = (flags & kPixKitTextUseAlpha) ? static_cast<int>(color_ >> 24) : 255;
    for (const Line& line : lines) {
        int pen = rect->left;
        if (flags & kPixKitTextCenter) {
            // Each line is centred on its own width, so lines of different lengths align
            // independently.
            pen = rect->left + ((rect->right - rect->left - line.width) >> 1);
        } else if (flags & kPixKitTextRight) {
            pen = rect->right - line.width;
        }
        const int baseline = top + face_->ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Control characters draw nothing and move the pen not at all, matching their zero
            // width in SplitLines.
            if (chars[i] < 0x20) continue;
            const Glyph& glyph = face_->GlyphFor(chars[i]);
            DrawGlyph(*destination, glyph, pen, baseline, clip, color_, alpha);
            pen += glyph.advance;
        }
        top += face_->lineHeight;
    }
    return textHeight;
}
