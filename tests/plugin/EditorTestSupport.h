#pragma once
// Helpers for the tests of the equaliser's editor: timer ticks without a
// window, clicks and drags as the window delivers them, and a hash of the
// draw bitmap's pixels in a rectangle.
#include <cstdint>

#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "PluginTestSupport.h"

namespace editortest {

// One timer tick of the editor's window, without the window: the dirty area
// drawn at once. Returns whether anything was drawn.
inline bool Tick(IGraphics& editor) {
    IBounds area;
    if (!editor.CollectDirtyArea(&area))
        return false;
    editor.RedrawArea(area);
    return true;
}

template <typename Control>
Control* ControlAs(ZarvikVeltaro& plugin, std::int32_t index) {
    return dynamic_cast<Control*>(plugin.Editor()->ControlAt(index));
}

// Press at (x, y), drag by dy pixels (negative: up), release.
inline void Drag(IGraphics& editor, std::int32_t x, std::int32_t y, std::int32_t dy) {
    IMouseKeys keys;
    keys.left = true;
    editor.DispatchMouseDown(x, y, keys);
    editor.DispatchMouseDrag(x, y + dy, keys);
    editor.DispatchMouseUp(x, y + dy, keys);
}

inline void Click(IGraphics& editor, std::int32_t x, std::int32_t y) { Drag(editor, x, y, 0); }

// FNV-1a over the red, green and blue bytes of the pixels in rect.
inline std::uint64_t PixelHash(IGraphics& editor, const IBounds& rect) {
    std::uint64_t hash = 14695981039346656037ull;
    const std::uint32_t* pixels = editor.DrawPixels();
    for (std::int32_t y = rect.top; y < rect.bottom; ++y)
        for (std::int32_t x = rect.left; x < rect.right; ++x) {
            const std::uint32_t p = pixels[y * editor.DrawRowSpan() + x] & 0xFFFFFFu;
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (p >> shift) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

inline std::uint32_t PixelAt(IGraphics& editor, std::int32_t x, std::int32_t y) {
    return editor.DrawPixels()[y * editor.DrawRowSpan() + x] & 0xFFFFFFu;
}

} // namespace editortest
