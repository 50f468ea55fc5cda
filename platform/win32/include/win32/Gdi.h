#pragma once
// GDI objects: fonts that carry their description (PixKit draws them with
// FreeType), 32-bit bitmaps, device contexts over a bitmap's pixels, and BitBlt.
//
// Pixels are 32-bit words 0x00RRGGBB (cairo's RGB24 on little-endian, the same
// bytes as a Windows 32-bit DIB), rows top-down, a row span in bytes.
// Objects may be created and deleted on any thread; one object is used by one
// thread at a time (the window thread draws and blits).

#include "win32/BaseTypes.h"

// --- fonts ---
inline constexpr int LF_FACESIZE = 32;
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD NONANTIALIASED_QUALITY = 3;
inline constexpr DWORD ANTIALIASED_QUALITY = 4;
inline constexpr DWORD CLEARTYPE_QUALITY = 5;
inline constexpr DWORD DEFAULT_PITCH = 0;

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

// A font described by its arguments; nothing is opened until something draws
// with it. A face name longer than LF_FACESIZE - 1 characters is refused (null)
// rather than cut into the name of another face.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirectA(const LOGFONTA* description);

// --- bitmaps ---
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD BI_RGB = 0;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// A 32-bit top-down bitmap that owns zeroed pixels; only 32 bits per pixel,
// BI_RGB, and a negative (top-down) height are supported, anything else is null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// A bitmap over pixels the caller owns and keeps alive until DeleteObject:
// `rowBytes` apart, at least width * 4. The PixKit system bitmap hands out its
// pixels this way.
HBITMAP zvCreateBitmapOverPixels(void* pixels, int width, int height, int rowBytes);

// Describes a font (LOGFONTA) or a bitmap (BITMAP); answers the bytes written,
// 0 for an unknown object or a buffer too small.
int GetObjectA(HGDIOBJ object, int size, LPVOID out);

// Deletes a font, bitmap or brush. A bitmap still selected into a device
// context, or an object that is not alive, is refused (FALSE).
BOOL DeleteObject(HGDIOBJ object);

// --- device contexts ---
// A memory device context: draws into the bitmap selected into it.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Selects a bitmap or font; answers the one it replaces (a memory DC starts
// with no bitmap: null), or null when the object is not alive.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies pixels from `source` (its selected bitmap) to `destination` (its
// bitmap, or a window's pixel buffer). The rectangle is clipped to both;
// only SRCCOPY is supported (others answer FALSE).
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

namespace zv::win32 {

// Pixels a device context draws into (a window's buffer or a bitmap); all
// null/0 when there is nothing to draw into.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
};

} // namespace zv::win32
