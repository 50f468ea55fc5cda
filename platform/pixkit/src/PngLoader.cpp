// PNG decoding through libpng's simplified reading interface: it reports
// every decoding error through its return value (no longjmp through our
// frames) and frees its own state on failure; png_image_free covers the rest.
#include <png.h>

#include <cstring>

#include "PixKit.h"

std::unique_ptr<PixKit_MemBitmap> PixKit_LoadPNGFromMemory(const void* bytes, std::size_t size) {
    if (!bytes || size == 0) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        png_image_free(&image);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > kPixKitMaxSide || image.height > kPixKitMaxSide) {
        png_image_free(&image);
        return nullptr;
    }
    // 8-bit B, G, R, A bytes in memory: one little-endian 0xAARRGGBB word.
    image.format = PNG_FORMAT_BGRA;
    auto bitmap = std::make_unique<PixKit_MemBitmap>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!bitmap->Bits()) {
        png_image_free(&image);
        return nullptr;
    }
    const png_int_32 rowStride = bitmap->RowSpan() * 4; // in 8-bit components
    const int ok = png_image_finish_read(&image, nullptr, bitmap->Bits(), rowStride, nullptr);
    png_image_free(&image);
    if (!ok) return nullptr;
    return bitmap;
}
