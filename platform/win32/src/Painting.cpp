/*
 * Implements the paint cycle: invalidation gathers client rectangles into each window's update
 * Region, UpdateWindow sends WM_PAINT synchronously, and BeginPaint takes the region's bounds,
 * clears it and hands out a device context drawing into the window's pixel buffer. Blits through
 * that context widen presentPending, and EndPaint or ReleaseDC deletes the context and passes the
 * pending rectangle to the backend's Present. Colours and background mode live on the
 * device-context object, layered attributes on the Window, both looked up by handle.
 */
#include "WindowSystem.h"

#include <algorithm>
#include <utility>

namespace zv::win32 {
namespace {

RECT clientOf(const Window& w) { return RECT{0, 0, w.Width(), w.Height()}; }

// Bounding box with empty sides ignored: {0,0,10,10} and {5,5,20,8} give {0,0,20,10}.
RECT unite(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

HDC windowDC(const WindowPtr& w) {
    auto dc = std::make_unique<DeviceContextObject>();
    const HWND handle = w->handle;
    dc->window = handle;
    // Both callbacks capture the handle, not the WindowPtr, so the context does not keep the
    // window alive; a destroyed window yields an empty target, and FitPixels resizes the buffer to
    // the client size before it is handed out.
    dc->windowTarget = [handle] {
        WindowPtr window = FindWindowPtr(handle);
        if (window == nullptr) return PixelTarget{};
        FitPixels(*window);
        return zvWindowPixels(handle);
    };
    dc->afterBlit = [handle](const RECT& area) {
        if (WindowPtr window = FindWindowPtr(handle)) window->presentPending = unite(window->presentPending, area);
    };
    return reinterpret_cast<HDC>(AdoptGdiObject(std::move(dc)));
}

void present(HWND window) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || IsEmptyRect(w->presentPending)) return;
    const RECT area = w->presentPending;
    // Cleared before presenting so each area is passed to the backend once.
    w->presentPending = RECT{};
    CurrentBackend().Present(window, area);
}

} // namespace
} // namespace zv::win32

using namespace zv::win32;

BOOL InvalidateRect(HWND window, LPCRECT area, BOOL) {
    if (window == nullptr) {
        // With no window, every window of the calling thread is invalidated; the handles are
        // copied under the lock and invalidated only after it is released.
        std::vector<HWND> all;
        {
            WindowSystem& s = System();
            std::lock_guard lock(s.mutex);
            for (const auto& [handle, w] : s.windows) {
                if (w->thread == ThisThread()) all.push_back(handle);
            }
        }
        for (HWND w : all) InvalidateRect(w, nullptr, FALSE);
        return TRUE;
    }
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    // Hidden windows gather nothing but still report success.
    if ((w->style & WS_VISIBLE) == 0) return TRUE;
    // Clipped to the client area: {-5,-5,10,10} on a 100 by 50 window adds {0,0,10,10}.
    w->update.Add(IntersectRects(area != nullptr ? *area : clientOf(*w), clientOf(*w)));
    return TRUE;
}

BOOL ValidateRect(HWND window, LPCRECT area) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    if (area == nullptr) {
        w->update.Clear();
    } else {
        w->update.Subtract(*area);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT area, BOOL) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    const RECT bounds = w->update.Bounds();
    if (area != nullptr) *area = bounds;
    // The bounds are written even when empty ({0,0,0,0}), in which case the result is FALSE.
    return IsEmptyRect(bounds) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    if (!w->update.Empty() && IsWindowVisible(window)) {
        // The procedure may destroy the window, so the region is cleared only if the handle is
        // still valid; anything invalidated during WM_PAINT is dropped as well.
        CallProcedure(w, WM_PAINT, 0, 0);
        if (IsWindow(window)) w->update.Clear();
    }
    return TRUE;
}

BOOL RedrawWindow(HWND window, LPCRECT area, HRGN, UINT) {
    // The region and flags are ignored: this is invalidate-then-update.
    if (!InvalidateRect(window, area, FALSE)) return FALSE;
    return UpdateWindow(window);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr || paint == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    // rcPaint is only the bounding box of the region's pieces.
    paint->rcPaint = w->update.Bounds();
    w->update.Clear();
    paint->hdc = windowDC(w);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    DeleteDC(paint->hdc);
    // Presenting follows the deletion of the context, after all drawing through it.
    present(window);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (window == nullptr) {
        // A null window gives a screen context with no window, which ReleaseDC with a null window
        // deletes without presenting.
        auto dc = std::make_unique<DeviceContextObject>();
        dc->screen = true;
        return reinterpret_cast<HDC>(AdoptGdiObject(std::move(dc)));
    }
    WindowPtr w = OwnWindow(window);
    return w != nullptr ? windowDC(w) : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    // The context must belong to the window passed; a mismatch returns 0 and leaves it alive.
    if (context == nullptr || context->window != window) return 0;
    DeleteDC(dc);
    if (window != nullptr) present(window);
    return 1;
}

int GetDeviceCaps(HDC dc, int index) {
    if (FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext) == nullptr) return 0;
    // Only the two LOGPIXELS indices are answered; every other index gives 0.
    if (index == LOGPIXELSX || index == LOGPIXELSY) return CurrentBackend().DotsPerInch();
    return 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    // An unknown context returns 0xFFFFFFFF; otherwise the previous colour is returned.
    if (context == nullptr) return 0xFFFFFFFF;
    return std::exchange(context->backgroundColour, colour);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    if (context == nullptr) return 0xFFFFFFFF;
    return std::exchange(context->textColour, colour);
}

int SetBkMode(HDC dc, int mode) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    // Returns the previous mode, or 0 for an unknown context or a mode other than OPAQUE and
    // TRANSPARENT.
    if (context == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(context->backgroundMode, mode);
}

HGDIOBJ GetStockObject(int kind) {
    // Stock objects are never deleted; DeleteObject refuses them as unknown.
    static char stock[32];
    // Each kind from 0 to 31 maps to a distinct address in the static array; other kinds give
    // null.
    if (kind < 0 || kind >= static_cast<int>(sizeof stock)) return nullptr;
    return &stock[kind];
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    // Only windows created with WS_EX_LAYERED accept attributes.
    if ((w->exStyle & WS_EX_LAYERED) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    w->layered = true;
    w->colourKey = key;
    w->alpha = alpha;
    w->layeredFlags = flags;
    // The colour key is only stored; the backend hears only of alpha changes.
    if ((flags & LWA_ALPHA) != 0) CurrentBackend().WindowAlphaChanged(window, alpha);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
    WindowPtr w = FindWindowPtr(window);
    // Uses FindWindowPtr, so any thread may ask; it fails until attributes have been set.
    if (w == nullptr || !w->layered) return FALSE;
    if (key != nullptr) *key = w->colourKey;
    if (alpha != nullptr) *alpha = w->alpha;
    if (flags != nullptr) *flags = w->layeredFlags;
    return TRUE;
}
