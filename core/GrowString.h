#pragma once
// Growable zero-terminated text in a HeapBlock.
//
// The block holds the characters and the terminator, so Size() is length + 1
// once the string has held any text and 0 before. Memory is never released when
// the text gets shorter. Failed growth leaves the text unchanged.
#include <cstdint>

#include "HeapBlock.h"

class GrowString {
public:
    explicit GrowString(std::int32_t granularity = 128) noexcept : block_(granularity) {}
    GrowString(const GrowString&) = delete;
    GrowString& operator=(const GrowString&) = delete;

    // Replaces the text. Takes nothing for a null text, the whole text when
    // maxLength <= 0, else the characters before the first zero, at most
    // maxLength. The source may lie inside this string's own text.
    void Assign(const char* text, std::int32_t maxLength = 0);

    // Appends a whole zero-terminated text (nothing for null).
    void AddText(const char* text);

    // Moves the tailLength characters at position up by textLength, copies
    // textLength characters of text (when not null) to position and terminates
    // after the tail. textLength 0 with position and tailLength 0 empties the
    // string; negative values, or a tail reaching past the current end, do
    // nothing. The source may lie inside this string's own text.
    void SpliceIn(std::int32_t position, const char* text, std::int32_t textLength,
                  std::int32_t tailLength);

    // Sets the text from a printf-style format, cut to at most maxLength
    // characters; an argument may be this string's own text. Returns the
    // text (unchanged when the working buffer cannot be allocated).
    const char* Format(std::int32_t maxLength, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // Never null: "" while nothing has been stored.
    const char* Get() const noexcept;
    std::int32_t Length() const noexcept { return block_.Size() > 0 ? block_.Size() - 1 : 0; }
    std::int32_t Size() const noexcept { return block_.Size(); }
    std::int32_t Allocated() const noexcept { return block_.Allocated(); }

private:
    char* Chars() const noexcept { return static_cast<char*>(block_.Data()); }
    bool IsInside(const char* text) const noexcept;

    HeapBlock block_;
};
