// What the user sees of a window: its pixels with its children's over them.
#include "WindowSystem.h"

#include <algorithm>

namespace zv::win32 {
namespace {

// Copies `window`'s pixels, placed with its client origin at `origin` in the
// area's coordinates, into the area picture, then its visible children's.
void compose(HWND window, POINT origin, const RECT& area, std::vector<std::uint32_t>& out) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return;
    const int width = area.right - area.left;
    const int top = std::max(0, area.top - origin.y);
    const int bottom = std::min(w->pixelHeight, area.bottom - origin.y);
    const int left = std::max(0, area.left - origin.x);
    const int right = std::min(w->pixelWidth, area.right - origin.x);
    for (int row = top; row < bottom; ++row) {
        if (left >= right) break;
        const auto from = w->pixels.begin() + static_cast<std::ptrdiff_t>(row) * w->pixelWidth + left;
        const auto to = out.begin() + static_cast<std::ptrdiff_t>(row + origin.y - area.top) * width + (left + origin.x - area.left);
        std::copy(from, from + (right - left), to);
    }
    std::vector<HWND> children;
    {
        std::lock_guard lock(System().mutex);
        children = w->children;
    }
    for (HWND child : children) {
        WindowPtr c = FindWindowPtr(child);
        if (c != nullptr && (c->style & WS_VISIBLE) != 0) {
            compose(child, POINT{origin.x + c->rect.left, origin.y + c->rect.top}, area, out);
        }
    }
}

} // namespace
} // namespace zv::win32

std::vector<std::uint32_t> zvComposedPixels(HWND window, const RECT& area) {
    using namespace zv::win32;
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return {};
    const RECT clipped = IntersectRects(area, RECT{0, 0, w->pixelWidth, w->pixelHeight});
    if (IsEmptyRect(clipped)) return {};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(clipped.right - clipped.left) *
                                       static_cast<std::size_t>(clipped.bottom - clipped.top),
                                   0u);
    compose(window, POINT{0, 0}, clipped, out);
    return out;
}
