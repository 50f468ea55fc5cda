#pragma once
// PixKit: the picture kit the editor draws through.
//
// - Bitmaps of 32-bit pixels: PixKit_MemBitmap (pictures, scratch) and
//   PixKit_SysBitmap (the editor's draw bitmap, with a device context the
//   window layer copies to the screen with BitBlt).
// - PixKit_Blit with the four blend modes, PixKit_Fill, PixKit_Copy.
// - PNG decoding from memory (libpng) and from a module's "PNG" resources.
// - PixKit_CachedFont: text drawn and measured with FreeType in the fonts
//   built into this library.
//
// Pixel layout: one std::uint32_t per pixel, 0xAARRGGBB, blue in the lowest
// byte. On little-endian x86-64 this is exactly cairo's CAIRO_FORMAT_RGB24 /
// ARGB32 memory layout, so cairo can draw into the same pixels. Rows follow
// each other RowSpan() pixels apart (RowSpan() >= Width()).
//
// Alpha: bitmaps hold straight (not premultiplied) alpha, which is what PNG
// files store and what PixKit_LoadPNGFromMemory hands back unchanged. The
// alpha-using blit modes read the source's straight alpha. A bitmap drawn by
// cairo as ARGB32 holds premultiplied colour and must not be blitted with an
// alpha mode as it stands. The draw bitmap is treated as opaque: cairo reads
// it as RGB24 and ignores its alpha byte.
//
// Threads: kit objects are not shared between threads while one of them
// writes. The editor creates, draws and deletes them on the host's window
// thread; a picture decoded elsewhere may be read by any thread afterwards.
// Every PixKit_CachedFont owns its own FreeType library handle, so two fonts
// may be used on two threads at once.
//
// Ownership: the caller owns every object it creates or is handed back in a
// std::unique_ptr; deleting a bitmap frees its pixels (and, for the system
// bitmap, its device context).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "win32/BaseTypes.h" // HDC, HBITMAP, HFONT, HINSTANCE of our Win32 layer

using PixKit_Pixel = std::uint32_t;

// Row alignment of memory bitmaps, in pixels.
inline constexpr int kPixKitRowAlign = 4;
// Largest width or height a bitmap accepts; larger requests fail cleanly.
inline constexpr int kPixKitMaxSide = 16384;

// ---------------------------------------------------------------- bitmaps

// Common part of both bitmap kinds. A bitmap of width or height 0 has no
// pixels (Bits() is null).
class PixKit_Bitmap {
public:
    virtual ~PixKit_Bitmap() = default;
    PixKit_Bitmap(const PixKit_Bitmap&) = delete;
    PixKit_Bitmap& operator=(const PixKit_Bitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Distance between the starts of two rows, in pixels.
    int RowSpan() const { return rowSpan_; }
    PixKit_Pixel* Bits() { return bits_; }
    const PixKit_Pixel* Bits() const { return bits_; }

    // New size; every pixel of the resized bitmap is 0 afterwards. A width or
    // height <= 0 gives the empty bitmap. False (and an empty bitmap) when a
    // side exceeds kPixKitMaxSide or memory runs out.
    virtual bool Resize(int width, int height) = 0;

    // The device context the window layer blits from; null for memory bitmaps
    // (and for a system bitmap without pixels).
    virtual HDC GetDC() const { return nullptr; }

protected:
    PixKit_Bitmap() = default;
    int width_ = 0;
    int height_ = 0;
    int rowSpan_ = 0;
    PixKit_Pixel* bits_ = nullptr;
};

// Bitmap in plain memory, rows padded to a multiple of the row alignment
// (1 to 64 pixels; any other value gives kPixKitRowAlign).
class PixKit_MemBitmap final : public PixKit_Bitmap {
public:
    explicit PixKit_MemBitmap(int width = 0, int height = 0, int rowAlign = kPixKitRowAlign);
    bool Resize(int width, int height) override;

private:
    int rowAlign_;
    std::unique_ptr<PixKit_Pixel[]> storage_;
};

// The editor's draw bitmap: a device-independent section with a device
// context (RowSpan() == Width()). The window layer copies from GetDC() with
// BitBlt; the context is a new one after every Resize, and null while the
// bitmap is empty or when the Win32 layer refuses it.
class PixKit_SysBitmap final : public PixKit_Bitmap {
public:
    explicit PixKit_SysBitmap(int width = 0, int height = 0);
    ~PixKit_SysBitmap() override;
    bool Resize(int width, int height) override;
    HDC GetDC() const override { return dc_; }

private:
    void Release();
    std::unique_ptr<PixKit_Pixel[]> storage_;
    HBITMAP bitmap_ = nullptr; // the Win32 bitmap over storage_, selected into dc_
    HDC dc_ = nullptr;
};

// Sets every pixel (within Width(); the row padding is left alone).
void PixKit_Fill(PixKit_Bitmap* bitmap, PixKit_Pixel value);

// The destination takes the source's size and pixels. False when either is
// null or the resize fails (the destination is then empty).
bool PixKit_Copy(PixKit_Bitmap* destination, const PixKit_Bitmap* source);

// ---------------------------------------------------------------- the blit

// Blit modes: an operation (copy 0x0, add 0x1, colour dodge 0x2), with
// kPixKitBlitUseAlpha when the source pixel's alpha scales the effect. The
// editor uses the four combined modes below; 0x1 and 0x2 alone are accepted
// too, and every other value is refused.
inline constexpr int kPixKitBlitCopy = 0x0;
inline constexpr int kPixKitBlitAdd = 0x1;
inline constexpr int kPixKitBlitColorDodge = 0x2;
inline constexpr int kPixKitBlitUseAlpha = 0x10000;
inline constexpr int kPixKitBlitAlphaBlend = kPixKitBlitUseAlpha | kPixKitBlitCopy;       // 0x10000
inline constexpr int kPixKitBlitAddAlpha = kPixKitBlitUseAlpha | kPixKitBlitAdd;          // 0x10001
inline constexpr int kPixKitBlitDodgeAlpha = kPixKitBlitUseAlpha | kPixKitBlitColorDodge; // 0x10002

// Draws the source rectangle (srcX, srcY, srcWidth, srcHeight) of `source`
// with its top-left corner at (dstX, dstY) of `destination`.
//
// Clipping: the source rectangle is cut to the source bitmap (the
// destination position moves with a cut left or top edge), then the result
// is cut to the destination bitmap. Nothing outside either bitmap is read or
// written; an empty or negative rectangle draws nothing. Source and
// destination may be the same bitmap, even overlapping.
//
// Arithmetic, per 8-bit channel, all integers:
//   W = weight * 256 rounded to nearest, clamped to 0..256 (NaN gives 0).
//   mix(d, s, f) = d + (((s - d) * f + 128) >> 8), f in 0..256 (an
//     arithmetic shift: floor). f = 256 gives s exactly, f = 0 gives d.
//   A = source alpha, A' = A + (A >> 7) (0..255 -> 0..256, 255 -> 256).
//   F = W for the modes without alpha; F = (A' * W + 128) >> 8 with it.
//   copy   (0x0):     all four channels: d = mix(d, s, W).
//   alpha  (0x10000): colour channels d = mix(d, s, F); alpha channel
//                     d = mix(d, 255, F) (coverage laid over).
//   add    (0x1, 0x10001): colour channels
//                     d = min(255, d + ((s * F + 128) >> 8)); alpha kept.
//   dodge  (0x2, 0x10002): colour channels r = min(255, d * 256 / (256 - s)),
//                     d = mix(d, r, F); alpha kept.
// Returns false (and draws nothing) for a null bitmap or an unknown mode.
bool PixKit_Blit(PixKit_Bitmap* destination, const PixKit_Bitmap* source, int dstX, int dstY, int srcX, int srcY,
                 int srcWidth, int srcHeight, float weight, int mode);

// ---------------------------------------------------------------- PNG

// Decodes a PNG file held in memory into a new memory bitmap: any PNG colour
// type and depth becomes 8-bit straight-alpha 0xAARRGGBB (opaque pictures get
// alpha 255), the stored values unchanged for an 8-bit file without a gamma
// of its own (libpng converts a file that declares another gamma to sRGB).
// Null for null/empty input, a corrupt or truncated file, or a picture larger
// than kPixKitMaxSide on a side; damage in an optional chunk that libpng can
// skip still decodes. Never reads past `size`. Any thread.
std::unique_ptr<PixKit_MemBitmap> PixKit_LoadPNGFromMemory(const void* bytes, std::size_t size);

// Loads the resource of type "PNG" and the given id (taken as 16 bits, as
// Win32 integer resource names are) from a module (null: the executable)
// through FindResourceA / LoadResource / SizeofResource / LockResource and
// decodes it in place. Null when the resource is missing or does not decode.
// Any thread.
std::unique_ptr<PixKit_MemBitmap> PixKit_LoadPNGResource(HINSTANCE module, int resourceId);

// ---------------------------------------------------------------- fonts

// A rectangle in bitmap pixels; right and bottom lie just outside.
struct PixKit_Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a GDI font handle says about a font, for the kit's own rendering.
struct PixKit_FontDesc {
    char face[32] = {};  // face name, NUL-terminated; unknown faces fall back
    int height = 0;      // > 0: cell height in pixels, < 0: em height, 0: 12; beyond +-1024 refused
    int weight = 400;    // 100..900; >= 600 draws emboldened
    bool italic = false; // drawn slanted
    int escapement = 0;  // tenths of a degree; text is always drawn level
    int quality = 0;     // GDI quality: 3 (no antialiasing) draws 1-bit glyphs
};

// Flags for PixKit_CachedFont::SetFromHandle.
inline constexpr int kPixKitFontOwnsHandle = 0x200;     // delete the handle with the font
inline constexpr int kPixKitFontDrawWithHandle = 0x400; // render from the handle itself

// Layout flags for PixKit_CachedFont::DrawText (the Win32 DrawText values).
inline constexpr int kPixKitTextLeft = 0x0;
inline constexpr int kPixKitTextCenter = 0x1;
inline constexpr int kPixKitTextRight = 0x2;
inline constexpr int kPixKitTextTop = 0x0;
inline constexpr int kPixKitTextVCenter = 0x4;
inline constexpr int kPixKitTextBottom = 0x8;
inline constexpr int kPixKitTextSingleLine = 0x20;
inline constexpr int kPixKitTextNoClip = 0x100;
inline constexpr int kPixKitTextMeasure = 0x400;
// Draw with the text colour's alpha (otherwise the colour counts as opaque).
inline constexpr int kPixKitTextUseAlpha = 0x40000000;

// Faces built into the kit. Any other face name falls back to the first.
inline constexpr const char* kPixKitFaceTitillium = "Titillium Web";
inline constexpr const char* kPixKitFaceDseg7 = "DSEG7 Classic";

// A font drawn with FreeType from the kit's built-in faces. Window thread
// (one object must not be used by two threads at once; distinct objects may).
class PixKit_CachedFont {
public:
    PixKit_CachedFont();
    ~PixKit_CachedFont();
    PixKit_CachedFont(const PixKit_CachedFont&) = delete;
    PixKit_CachedFont& operator=(const PixKit_CachedFont&) = delete;

    // Takes a GDI font handle (CreateFontA of the Win32 layer) and draws with
    // its description: face name, height, weight, italic and quality; the kit
    // always renders with its own faces, so kPixKitFontDrawWithHandle changes
    // nothing. With kPixKitFontOwnsHandle the handle is deleted (DeleteObject)
    // with this font or when another font replaces it. False, and no font, for
    // a null handle or one that does not describe a font (an owned handle is
    // then deleted at once).
    bool SetFromHandle(HFONT font, int flags);
    // The same from a plain description (no handle involved).
    bool SetFromDesc(const PixKit_FontDesc& desc);
    bool HasFont() const;

    // 0xAARRGGBB; the alpha byte counts only with kPixKitTextUseAlpha.
    void SetTextColor(PixKit_Pixel color) { color_ = color; }
    PixKit_Pixel GetTextColor() const { return color_; }

    // Draws `length` bytes of `text` (-1: up to the terminating NUL; a NUL
    // within `length` ends the text too) into `destination` inside *rect.
    // Text: a well-formed UTF-8 sequence is one character, any other byte is
    // its Latin-1 character; control characters draw nothing and take no room.
    // Layout flags:
    //   horizontal: left (default), centre, right (centre wins over right);
    //     a centred line starts at left + floor((width - text width) / 2).
    //   vertical, with kPixKitTextSingleLine only (as in GDI): top (default),
    //     vcentre (top + floor((height - line height) / 2); wins over bottom),
    //     bottom (bottom - line height).
    //   without kPixKitTextSingleLine a '\n' starts a new line.
    //   without kPixKitTextNoClip nothing is drawn outside *rect.
    //   kPixKitTextMeasure draws nothing (destination may be null) and sets
    //     *rect to {left, top, left + text width, top + text height}.
    // Glyphs are unhinted FreeType outlines with 8-bit coverage c, laid at
    // whole-pixel advances; each pixel becomes BlendOver of the text colour
    // with factor F = c' + (c' >> 7), where c' = c, or (c * alpha + 127) / 255
    // with kPixKitTextUseAlpha (the same arithmetic as the alpha blit).
    // Text width: the widest line's sum of advances; text height: the number
    // of lines times the line height (the cell height of the font).
    // Returns the text height in pixels, 0 when there is no font, no text or
    // no rectangle.
    int DrawText(PixKit_Bitmap* destination, const char* text, int length, PixKit_Rect* rect, int flags);

private:
    struct Face;
    void ReleaseHandle();
    bool OpenFace(const PixKit_FontDesc& desc);
    std::unique_ptr<Face> face_;
    PixKit_Pixel color_ = 0xFF000000u;
    HFONT handle_ = nullptr;
    bool ownsHandle_ = false;
};
