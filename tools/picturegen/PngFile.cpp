/*
 * Turns a cairo ARGB32 surface into a PNG. Each row is copied out of the strided buffer,
 * premultiplication is undone into straight RGBA bytes, and the rows go to libpng with fixed
 * compression and filter settings. The whole image is converted before the error handler is set,
 * so the handler covers only the libpng calls. FileCloser closes the file when WritePng returns or
 * throws.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// cairo keeps premultiplied colour in native-endian 32-bit words; PNG wants
// straight R, G, B, A bytes.
std::vector<png_byte> StraightRgbaRow(const std::uint32_t* pixels, int width) {
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
        // Reading whole 32-bit words keeps the channel order right on any byte order: alpha in the
        // top byte, then red, green, blue.
        const std::uint32_t p = pixels[x];
        const unsigned a = p >> 24;
        unsigned c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
        for (unsigned& channel : c)
            channel = a == 0 ? 0 : (channel * 255 + a / 2) / a;
        png_byte* out = &row[static_cast<std::size_t>(x) * 4];
        out[0] = static_cast<png_byte>(c[0]);
        out[1] = static_cast<png_byte>(c[1]);
        out[2] = static_cast<png_byte>(c[2]);
        out[3] = static_cast<png_byte>(a);
    }
    return row;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void WritePng(cairo_surface_t* surface, const std::string& path) {
    // Flushing first makes sure all pending drawing is in the buffer before it is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng cannot start");
    }
    std::vector<std::vector<png_byte>> rows;
    rows.reserve(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
        // Copies into a 32-bit vector instead of casting the byte pointer. The step between rows
        // uses stride, which can exceed width * 4.
        std::memcpy(line.data(), data + static_cast<std::ptrdiff_t>(y) * stride, line.size() * 4);
        rows.push_back(StraightRgbaRow(line.data(), width));
    }
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
        rowPointers.push_back(row.data());

    // libpng jumps back here on any error; both structs are freed before throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path);
    }
    png_init_io(png, file.get());
    // Maximum compression with all filters, set the same way every run, so the output bytes depend
    // only on the pixels.
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
