/*
 * Converts text between UTF-8 and the UTF-16 TChar strings used by the interfaces. Malformed input
 * becomes U+FFFD instead of failing. The copy functions write into caller buffers of a given
 * capacity: they always terminate the output when capacity is at least 1 and never split a
 * surrogate pair. A null source is treated as an empty string throughout, because length16 answers
 * 0 for it.
 */
#include "vst3layer/helpers/String16.h"

#include <cstring>

namespace vst3layer {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos], advancing pos; malformed input gives
// U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    // The caller must ensure pos < text.size(), which both callers' loops check.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // Truncated, bad-continuation and out-of-range sequences return before pos moves past the lead
    // byte, so decoding resumes at the next byte.
    if (pos + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(extra);
    // Overlong forms are refused: C0 80 decodes to 0, below the minimum 0x80. Values above
    // U+10FFFF and UTF-16 surrogate values are also refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
    return value;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::size_t length16(const TChar* text, std::size_t maxUnits) {
    if (text == nullptr) return 0;
    std::size_t length = 0;
    while (length < maxUnits && text[length] != 0) ++length;
    return length;
}

int32 copyUtf8ToUtf16(std::string_view utf8, TChar* dest, int32 capacity) {
    if (dest == nullptr || capacity <= 0) return 0;
    int32 written = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, pos);
        // An encoded U+0000 ends the copy, because it would read as the terminator.
        if (cp == 0) break;
        const int32 units = cp >= 0x10000 ? 2 : 1;
        // One unit is always kept for the terminator. With capacity 3 and 1 unit written, a pair
        // needs 1 + 2 > 2, so it is dropped whole instead of being split.
        if (written + units > capacity - 1) break;
        if (units == 2) {
            const char32_t offset = cp - 0x10000;
            dest[written++] = static_cast<TChar>(0xD800 + (offset >> 10));
            dest[written++] = static_cast<TChar>(0xDC00 + (offset & 0x3FF));
        } else {
            dest[written++] = static_cast<TChar>(cp);
        }
    }
    dest[written] = 0;
    return written;
}

int32 copyUtf16(const TChar* text, TChar* dest, int32 capacity, std::size_t maxUnits) {
    if (dest == nullptr || capacity <= 0) return 0;
    const std::size_t length = length16(text, maxUnits);
    auto count = static_cast<int32>(std::min<std::size_t>(length, static_cast<std::size_t>(capacity - 1)));
    // Do not leave half a surrogate pair at the cut.
    if (count > 0 && static_cast<std::size_t>(count) < length && isHighSurrogate(text[count - 1])) --count;
    for (int32 i = 0; i < count; ++i) dest[i] = text[i];
    dest[count] = 0;
    return count;
}

std::string toUtf8(const TChar* text, std::size_t maxUnits) {
    std::string out;
    const std::size_t length = length16(text, maxUnits);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, pos);
        // Unlike copyUtf8ToUtf16, this keeps an encoded U+0000 as a unit and has no size limit.
        if (cp >= 0x10000) {
            const char32_t offset = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool equals16(const TChar* a, const TChar* b) {
    const std::size_t lengthA = length16(a);
    // Because length16 gives 0 for null, a null string equals an empty one.
    if (lengthA != length16(b)) return false;
    for (std::size_t i = 0; i < lengthA; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

void copyAsciiField(const char* text, char* dest, std::size_t capacity) {
    if (dest == nullptr || capacity == 0) return;
    // The whole field is zeroed, so bytes after the text are zero and at most capacity - 1 bytes
    // are copied, leaving the field always terminated.
    std::memset(dest, 0, capacity);
    if (text == nullptr) return;
    const std::size_t length = strnlen(text, capacity - 1);
    std::memcpy(dest, text, length);
}

} // namespace vst3layer
