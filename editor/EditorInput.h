#pragma once
// What the editor window hands to the controls with a mouse or key event.
#include <cstdint>

// The buttons and modifiers held during a mouse event.
struct IMouseKeys {
    bool left = false;
    bool right = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Key numbers given to IControl::KeyDown: Space 0, Up 1, Down 2, Left 3,
// Right 4, the digits 0 to 9 as 5 to 14, the letters A to Z as 15 to 40.
using IKeyCode = std::int32_t;
namespace IKeys {
inline constexpr IKeyCode Space = 0;
inline constexpr IKeyCode Up = 1;
inline constexpr IKeyCode Down = 2;
inline constexpr IKeyCode Left = 3;
inline constexpr IKeyCode Right = 4;
inline constexpr IKeyCode Digit0 = 5;
inline constexpr IKeyCode LetterA = 15;
} // namespace IKeys

// Pointer shapes for IGraphics::SetCursorShape: 0 arrow, 1 text beam, 2 wait,
// 3 cross, 4 up arrow, 5 to 8 the four sizing arrows (NW-SE, NE-SW, W-E,
// N-S), 9 size all, 10 no, 11 hand, 12 app starting.
using ICursorShape = std::int32_t;
