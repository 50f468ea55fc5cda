#pragma once
// How a control's text looks: font, colours, alignment and rendering quality.
#include <cstdint>

#include "IRgba.h"

class PixKit_CachedFont;

struct ITextStyle {
    static constexpr int kFaceSize = 32;

    char face[kFaceSize] = "Arial"; // font face name
    std::int32_t size = 12;           // font height, handed unchanged to the font
    IRgba textColour{255, 0, 0, 0};
    IRgba entryBackground{255, 255, 255, 255}; // the value text entry's background
    IRgba entryTextColour{255, 0, 0, 0};
    std::int32_t style = 0;       // 0 normal, 1 bold, 2 italic
    std::int32_t alignment = 1;   // 0 left, 1 centre, 2 (and any other non-zero) right
    std::int32_t bottom = 0;      // 1 adds the bottom-alignment layout flag
    std::int32_t orientation = 0; // degrees, counter-clockwise
    std::int32_t quality = 0;     // 0 default, 1 no antialiasing, 2 antialiasing, 3 ClearType
    PixKit_CachedFont* resolvedFont = nullptr; // not owned: the font pool's
};

// The text style every new control starts with: Arial 12, opaque black text,
// an opaque white text entry with black text, normal, centred.
inline constexpr ITextStyle DefaultTextStyle{};
