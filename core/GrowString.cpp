#include "GrowString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

namespace {
std::int32_t LengthBounded(const char* text, std::int32_t maxLength) {
    if (text == nullptr)
        return 0;
    if (maxLength <= 0)
        return static_cast<std::int32_t>(std::strlen(text));
    return static_cast<std::int32_t>(::strnlen(text, static_cast<std::size_t>(maxLength)));
}
} // namespace

const char* GrowString::Get() const noexcept {
    const char* chars = Chars();
    return chars != nullptr ? chars : "";
}

bool GrowString::IsInside(const char* text) const noexcept {
    const char* begin = static_cast<const char*>(block_.Data());
    if (begin == nullptr || text == nullptr)
        return false;
    std::less<const char*> before;
    return !before(text, begin) && before(text, begin + block_.Allocated());
}

void GrowString::Assign(const char* text, std::int32_t maxLength) {
    const std::int32_t length = LengthBounded(text, maxLength);
    if (length == 0) {
        if (block_.SetSize(1, false) != nullptr)
            Chars()[0] = '\0';
        return;
    }
    const std::int32_t oldSize = block_.Size();
    if (oldSize < length + 1) {
        // The source may be part of this string: find it again after a move.
        const bool inside = IsInside(text);
        const std::ptrdiff_t offset = inside ? text - Chars() : 0;
        block_.SetSize(length + 1, false);
        if (block_.Size() != length + 1)
            return;
        if (inside)
            text = Chars() + offset;
    }
    std::memmove(Chars(), text, static_cast<std::size_t>(length));
    Chars()[length] = '\0';
    if (oldSize > length + 1)
        block_.SetSize(length + 1, false);
}

void GrowString::AddText(const char* text) {
    SpliceIn(Length(), text, LengthBounded(text, 0), 0);
}

void GrowString::SpliceIn(std::int32_t position, const char* text, std::int32_t textLength,
                          std::int32_t tailLength) {
    if (textLength == 0) {
        if (position == 0 && tailLength == 0 && block_.SetSize(1, false) != nullptr)
            Chars()[0] = '\0';
        return;
    }
    if (textLength < 0 || position < 0 || tailLength < 0)
        return;
    if (static_cast<std::int64_t>(position) + tailLength > Length())
        return; // the tail would be read from past the end of the text
    const std::int64_t wanted = static_cast<std::int64_t>(position) + textLength + tailLength + 1;
    if (wanted > INT32_MAX)
        return;
    const auto needed = static_cast<std::int32_t>(wanted);

    // A source inside this string may move with the block or be overwritten by
    // the tail move; splice from a private copy then (rare, never on the audio
    // path).
    char* copy = nullptr;
    if (IsInside(text)) {
        copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(textLength)));
        if (copy == nullptr)
            return;
        std::memcpy(copy, text, static_cast<std::size_t>(textLength));
        text = copy;
    }
    const std::int32_t oldSize = block_.Size();
    if (oldSize < needed) {
        block_.SetSize(needed, false);
        if (block_.Size() != needed) {
            std::free(copy);
            return;
        }
    }
    char* chars = Chars();
    std::memmove(chars + position + textLength, chars + position, static_cast<std::size_t>(tailLength));
    if (text != nullptr)
        std::memcpy(chars + position, text, static_cast<std::size_t>(textLength));
    std::free(copy);
    chars[needed - 1] = '\0';
    if (oldSize > needed)
        block_.SetSize(needed, false);
}

const char* GrowString::Format(std::int32_t maxLength, const char* format, ...) {
    if (maxLength < 0)
        maxLength = 0;
    if (maxLength == INT32_MAX)
        --maxLength;
    // Formatted into a buffer of its own: an argument may be this string's
    // own text, which must stay readable (and unmoved) until the end.
    std::unique_ptr<char[]> result(new (std::nothrow) char[static_cast<std::size_t>(maxLength) + 1]);
    if (result == nullptr)
        return Get();
    va_list values;
    va_start(values, format);
    const int written = std::vsnprintf(result.get(), static_cast<std::size_t>(maxLength) + 1, format, values);
    va_end(values);
    if (written < 0)
        result[0] = '\0'; // a format error leaves the buffer undefined
    result[static_cast<std::size_t>(maxLength)] = '\0';
    Assign(result.get());
    return Get();
}
