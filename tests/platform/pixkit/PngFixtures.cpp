/*
 * Makes PNG files in memory for the decoder tests with libpng. EncodePng and EncodePalettePng use
 * libpng's simplified image writer in two passes, first asking for the size and then writing into
 * a buffer of that size; EncodeInterlacedRgba uses the full writer with a callback that appends to
 * a byte vector. PatternRgba and KitPixel give the source components and the kit pixels expected
 * back, and SetHeaderSize forges the header dimensions after encoding. Each encoder reports
 * failure by throwing std::runtime_error.
 */
#include "PngFixtures.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace pixkit_test {

Bytes EncodePng(int width, int height, int channels, const Bytes& components) {
    // Ordered so that channels - 1 picks the format.
    static const png_uint_32 formats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
    png_image image;
    // libpng's simplified API needs the structure zeroed, with only the version set, before a
    // write.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = formats[channels - 1];
    png_alloc_size_t size = 0;
    // With a null buffer the call only stores the needed size in `size`; the row stride of 0 means
    // rows packed at width times channels bytes, and the 0 before the buffer leaves 8-bit data as
    // it is.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, components.data(), 0, nullptr))
        throw std::runtime_error("png size");
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, components.data(), 0, nullptr))
        throw std::runtime_error("png write");
    // The writing pass leaves the number of bytes actually written in `size`, which can be fewer
    // than the first estimate.
    out.resize(size);
    return out;
}

Bytes EncodePalettePng(int width, int height, const Bytes& indices, const Bytes& rgbaPalette) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    // Four bytes per palette entry: 12 bytes give 3 entries.
    image.colormap_entries = static_cast<png_uint_32>(rgbaPalette.size() / 4);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, rgbaPalette.data()))
        throw std::runtime_error("png size");
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, indices.data(), 0, rgbaPalette.data()))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}

namespace {

// Write callback for the full writer: appends each block libpng emits to the vector set as its I/O
// pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing to flush when the output goes to memory.
void NoFlush(png_structp) {}

// libpng reports writer errors by longjmp; only plain locals live here.
bool WriteInterlaced(Bytes* out, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng longjmps here on any error after this point; both structures are then freed and the
    // caller sees false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng writes from these row pointers in place, so the pixels they point into must outlive
    // png_write_png.
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

Bytes EncodeInterlacedRgba(int width, int height, const Bytes& rgba) {
    // Copied because libpng takes non-const row pointers.
    Bytes pixels = rgba;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = pixels.data() + y * width * 4;
    Bytes out;
    if (!WriteInterlaced(&out, width, height, rows.data())) throw std::runtime_error("png write");
    return out;
}

Bytes PatternRgba(int width, int height) {
    // Cycled by (x + 3 y) % 6, so each row starts three places further along: (0, 0) has 255, (1,
    // 0) has 0 and (0, 1) has 1.
    static const unsigned char alphas[] = {255, 0, 128, 1, 254, 64};
    Bytes out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red, green and blue wrap through the cast: at x = 26 red is 260 - 256 = 4.
            out.push_back(static_cast<unsigned char>(10 * x));
            out.push_back(static_cast<unsigned char>(20 * y));
            out.push_back(static_cast<unsigned char>(7 * (x + y)));
            out.push_back(alphas[(x + 3 * y) % 6]);
        }
    return out;
}

std::uint32_t KitPixel(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Each component must be under 256: (1, 2, 3, 255) gives 0xFF010203.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void SetHeaderSize(Bytes& png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), length (4), "IHDR" (4), width, height, 5 more bytes, CRC.
    auto put = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    // Width sits at byte 16 and height at byte 20, both big-endian as put writes them.
    put(16, width);
    put(20, height);
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 29.
    const uLong crc = crc32(0L, png.data() + 12, 17);
    put(29, static_cast<std::uint32_t>(crc));
}

} // namespace pixkit_test
