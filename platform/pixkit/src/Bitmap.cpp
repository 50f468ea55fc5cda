/*
 * Creates, resizes, fills and copies the kit's two bitmap kinds. Each Resize first drops the old
 * pixels and zeroes the size fields, so a refused, failed or empty request always leaves an empty
 * bitmap. Memory bitmaps pad each row up to their alignment. System bitmaps keep rows exactly
 * Width() wide and wrap the same storage in a Win32 bitmap selected into a new memory device
 * context. Fill and Copy step through rows by RowSpan().
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "PixKit.h"
#include "Win32.h"

namespace {

// Pixel storage of a w x h bitmap with the given row span, all 0; null on a
// size the kit refuses or when memory runs out.
std::unique_ptr<PixKit_Pixel[]> AllocatePixels(int rowSpan, int height) {
    // The count is formed in size_t before multiplying. The trailing () zero-initialises every
    // pixel, and nothrow makes an allocation failure return null instead of throwing.
    const std::size_t count = static_cast<std::size_t>(rowSpan) * static_cast<std::size_t>(height);
    return std::unique_ptr<PixKit_Pixel[]>(new (std::nothrow) PixKit_Pixel[count]());
}

bool SizeAccepted(int width, int height) {
    return width <= kPixKitMaxSide && height <= kPixKitMaxSide;
}

} // namespace

PixKit_MemBitmap::PixKit_MemBitmap(int width, int height, int rowAlign)
    : rowAlign_(rowAlign >= 1 && rowAlign <= 64 ? rowAlign : kPixKitRowAlign) {
    Resize(width, height);
}

bool PixKit_MemBitmap::Resize(int width, int height) {
    storage_.reset();
    bits_ = nullptr;
    width_ = height_ = rowSpan_ = 0;
    if (width <= 0 || height <= 0) return true;
    if (!SizeAccepted(width, height)) return false;
    // Rounds the width up to a multiple of the alignment. For example, width 10 with alignment 4
    // gives (10 + 3) / 4 * 4 = 12.
    const int span = (width + rowAlign_ - 1) / rowAlign_ * rowAlign_;
    storage_ = AllocatePixels(span, height);
    if (!storage_) return false;
    bits_ = storage_.get();
    width_ = width;
    height_ = height;
    rowSpan_ = span;
    return true;
}

PixKit_SysBitmap::PixKit_SysBitmap(int width, int height) {
    Resize(width, height);
}

PixKit_SysBitmap::~PixKit_SysBitmap() {
    Release();
}

void PixKit_SysBitmap::Release() {
    // The context goes first: a bitmap still selected into one cannot be deleted.
    if (dc_) DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    storage_.reset();
    bits_ = nullptr;
    width_ = height_ = rowSpan_ = 0;
}

bool PixKit_SysBitmap::Resize(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return true;
    if (!SizeAccepted(width, height)) return false;
    storage_ = AllocatePixels(width, height);
    if (!storage_) return false;
    bitmap_ = zvCreateBitmapOverPixels(storage_.get(), width, height, width * 4);
    dc_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
    if (dc_) SelectObject(dc_, bitmap_); // a new context had none: answers null
    // A missing context or a bitmap that did not end up selected is undone completely, leaving an
    // empty bitmap with no context.
    if (!dc_ || GetCurrentObject(dc_, OBJ_BITMAP) != bitmap_) {
        Release();
        return false;
    }
    bits_ = storage_.get();
    width_ = width;
    height_ = height;
    rowSpan_ = width;
    return true;
}

void PixKit_Fill(PixKit_Bitmap* bitmap, PixKit_Pixel value) {
    if (!bitmap || !bitmap->Bits()) return;
    for (int y = 0; y < bitmap->Height(); ++y) {
        PixKit_Pixel* row = bitmap->Bits() + static_cast<std::ptrdiff_t>(y) * bitmap->RowSpan();
        std::fill(row, row + bitmap->Width(), value);
    }
}

bool PixKit_Copy(PixKit_Bitmap* destination, const PixKit_Bitmap* source) {
    if (!destination || !source) return false;
    // Copying a bitmap onto itself returns early, because Resize would zero the pixels before they
    // were read.
    if (destination == source) return true;
    if (!destination->Resize(source->Width(), source->Height())) return false;
    // Only Width() pixels per row are copied, since the two spans may differ (for example 12 for a
    // memory bitmap against 10 for a system one).
    const std::size_t rowBytes = static_cast<std::size_t>(source->Width()) * sizeof(PixKit_Pixel);
    for (int y = 0; y < source->Height(); ++y) {
        std::memcpy(destination->Bits() + static_cast<std::ptrdiff_t>(y) * destination->RowSpan(),
                    source->Bits() + static_cast<std::ptrdiff_t>(y) * source->RowSpan(), rowBytes);
    }
    return true;
}
