/*
 * Implements GDI fonts, bitmaps and device contexts over the live-object registry: each create
 * call builds a GdiObject, hands it to AdoptGdiObject and returns the object's address as its
 * handle, and every later call looks the handle up by kind, so deleted or wrong-kind handles are
 * rejected. A device context holds one bitmap and one font handle; SelectObject and DeleteDC keep
 * each bitmap's selection count, which DeleteObject checks before destroying it. BitBlt copies
 * 32-bit pixels between the PixelTargets that TargetOf finds for two contexts and reports the
 * copied rectangle to afterBlit.
 */
#include "GdiObjects.h"

#include <algorithm>
#include <cstring>

using namespace zv::win32;

namespace {

// Larger bitmaps are refused: no editor comes near, and the byte count stays
// far inside size_t and int.
constexpr int kLargestSide = 32768;

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* description) {
    // The face name must hold a nul within LF_FACESIZE bytes, so later string reads of it stay
    // inside the array.
    if (description == nullptr || ::memchr(description->lfFaceName, '\0', LF_FACESIZE) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto font = std::make_unique<FontObject>();
    font->description = *description;
    return reinterpret_cast<HFONT>(AdoptGdiObject(std::move(font)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA description{};
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    // Any nonzero flag becomes 1, and the byte fields keep only the low byte of their arguments.
    description.lfItalic = italic != 0 ? 1 : 0;
    description.lfUnderline = underline != 0 ? 1 : 0;
    description.lfStrikeOut = strikeOut != 0 ? 1 : 0;
    description.lfCharSet = static_cast<BYTE>(charSet);
    description.lfOutPrecision = static_cast<BYTE>(outPrecision);
    description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    description.lfQuality = static_cast<BYTE>(quality);
    description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        const std::size_t length = ::strnlen(faceName, LF_FACESIZE);
        // A name of LF_FACESIZE or more characters is refused rather than cut; shorter names stay
        // nul-terminated because description starts zeroed.
        if (length >= static_cast<std::size_t>(LF_FACESIZE)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        std::memcpy(description.lfFaceName, faceName, length);
    }
    return CreateFontIndirectA(&description);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    // Cleared first so every failure leaves *bits null.
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS) return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Only top-down rows are accepted, given as a negative height: biHeight -100 gives height 100,
    // while any positive biHeight is refused.
    const LONG height = -header.biHeight;
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biWidth > kLargestSide ||
        height <= 0 || height > kLargestSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    // The pixels are owned and zeroed, and *bits points into them until the bitmap is deleted.
    bitmap->owned.assign(static_cast<std::size_t>(header.biWidth) * static_cast<std::size_t>(height), 0u);
    bitmap->pixels = PixelTarget{bitmap->owned.data(), header.biWidth, height, header.biWidth * 4};
    if (bits != nullptr) *bits = bitmap->owned.data();
    return reinterpret_cast<HBITMAP>(AdoptGdiObject(std::move(bitmap)));
}

HBITMAP zvCreateBitmapOverPixels(void* pixels, int width, int height, int rowBytes) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        rowBytes < width * 4 || rowBytes % 4 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    // Wraps the caller's memory without copying it, leaving owned empty, so the caller must keep
    // the pixels alive while the bitmap exists.
    bitmap->pixels = PixelTarget{static_cast<std::uint32_t*>(pixels), width, height, rowBytes};
    return reinterpret_cast<HBITMAP>(AdoptGdiObject(std::move(bitmap)));
}

int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    // Returns the number of bytes written, or 0 for an unknown handle or a null or too small
    // buffer.
    if (auto* font = FindGdi<FontObject>(object, GdiKind::Font)) {
        if (out == nullptr || size < static_cast<int>(sizeof(LOGFONTA))) return 0;
        std::memcpy(out, &font->description, sizeof(LOGFONTA));
        return sizeof(LOGFONTA);
    }
    if (auto* bitmap = FindGdi<BitmapObject>(object, GdiKind::Bitmap)) {
        if (out == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
        BITMAP description{};
        description.bmWidth = bitmap->pixels.width;
        description.bmHeight = bitmap->pixels.height;
        description.bmWidthBytes = bitmap->pixels.rowBytes;
        description.bmPlanes = 1;
        description.bmBitsPixel = 32;
        description.bmBits = bitmap->pixels.pixels;
        std::memcpy(out, &description, sizeof description);
        return sizeof description;
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* found = FindGdiObject(object);
    // A device context must go through DeleteDC, and a bitmap still selected into any context is
    // refused.
    if (found == nullptr || found->kind == GdiKind::DeviceContext) return FALSE;
    if (found->kind == GdiKind::Bitmap && static_cast<BitmapObject*>(found)->selections > 0) return FALSE;
    return DestroyGdiObject(object) ? TRUE : FALSE;
}

HDC CreateCompatibleDC(HDC) {
    return reinterpret_cast<HDC>(AdoptGdiObject(std::make_unique<DeviceContextObject>()));
}

BOOL DeleteDC(HDC dc) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    if (context == nullptr) return FALSE;
    // Releases the context's hold on its bitmap so the bitmap can then be deleted.
    if (context->bitmap != nullptr) --context->bitmap->selections;
    return DestroyGdiObject(dc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    GdiObject* selected = FindGdiObject(object);
    if (context == nullptr || selected == nullptr) return nullptr;
    if (selected->kind == GdiKind::Bitmap) {
        auto* bitmap = static_cast<BitmapObject*>(selected);
        BitmapObject* previous = context->bitmap;
        // Selecting the bitmap already held decrements and re-increments the same count, a net
        // change of zero.
        if (previous != nullptr) --previous->selections;
        ++bitmap->selections;
        context->bitmap = bitmap;
        // An object's address is its handle, so the previous bitmap is returned as is.
        return previous;
    }
    if (selected->kind == GdiKind::Font) {
        HFONT previous = context->font;
        context->font = static_cast<HFONT>(object);
        return previous;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
    auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    if (context == nullptr) return nullptr;
    if (kind == OBJ_BITMAP) return context->bitmap;
    if (kind == OBJ_FONT) return context->font;
    return nullptr;
}

// Only SRCCOPY is supported; an empty size succeeds without copying.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    auto* to = FindGdi<DeviceContextObject>(destination, GdiKind::DeviceContext);
    auto* from = FindGdi<DeviceContextObject>(source, GdiKind::DeviceContext);
    if (to == nullptr || from == nullptr || rop != SRCCOPY) return FALSE;
    const PixelTarget target = TargetOf(*to);
    const PixelTarget origin = TargetOf(*from);
    if (target.pixels == nullptr || origin.pixels == nullptr) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    // Clip in 64 bits so no coordinate can overflow.
    long long left = 0, top = 0, right = width, bottom = height; // relative to the blit's corner
    left = std::max({left, -static_cast<long long>(x), -static_cast<long long>(sourceX)});
    top = std::max({top, -static_cast<long long>(y), -static_cast<long long>(sourceY)});
    // Example: x -3, width 10, target width 5, source x 0 and width 20 give left 3 and right 8, so
    // five pixels land in target columns 0 to 4.
    right = std::min({right, static_cast<long long>(target.width) - x, static_cast<long long>(origin.width) - sourceX});
    bottom = std::min({bottom, static_cast<long long>(target.height) - y, static_cast<long long>(origin.height) - sourceY});
    if (left >= right || top >= bottom) return TRUE;
    const auto columns = static_cast<std::size_t>(right - left);
    for (long long row = top; row < bottom; ++row) {
        // Rows are stepped by rowBytes, since a row may be longer than width * 4 bytes.
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                     (y + row) * static_cast<long long>(target.rowBytes)) +
                    (x + left);
        const auto* in = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(origin.pixels) +
                                                                (sourceY + row) * static_cast<long long>(origin.rowBytes)) +
                         (sourceX + left);
        // memmove keeps copies within one bitmap right when the source and destination areas
        // overlap.
        std::memmove(out, in, columns * sizeof(std::uint32_t));
    }
    if (to->afterBlit) {
        // Receives only the clipped rectangle, in destination coordinates.
        to->afterBlit(RECT{static_cast<LONG>(x + left), static_cast<LONG>(y + top), static_cast<LONG>(x + right),
                           static_cast<LONG>(y + bottom)});
    }
    return TRUE;
}
