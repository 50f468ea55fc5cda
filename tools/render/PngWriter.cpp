/*
 * Unpacks 0x00RRGGBB pixels into three bytes each and builds row pointers over that buffer. It
 * hands them to libpng through a stdio stream opened on a duplicate of the caller's descriptor. A
 * failure to duplicate, write or close becomes Failure(kExitFile).
 */
#include "PngWriter.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "Failure.h"

namespace render {
namespace {

// libpng reports failure by longjmp, so this frame holds no C++ objects.
bool writeRows(std::FILE* file, png_bytep* rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // When png is null, info stays null too, so one check covers both failed allocations.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng jumps back here on any write error; the structures are freed and false is returned.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writeRgbPng(int descriptor, const std::string& shownName, const std::vector<std::uint32_t>& pixels,
                 int width, int height) {
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
        // Red comes from bits 16..23, green from 8..15 and blue from 0..7, and the top byte is
        // dropped; e.g. 0x00FF8000 gives FF 80 00.
        rgb[i * 3] = static_cast<png_byte>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // Each row pointer starts width*3 bytes after the previous one in rgb.
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = &rgb[static_cast<std::size_t>(y) * width * 3];

    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0); // fclose closes this one, not the caller's
    std::FILE* file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
    if (file == nullptr) {
        if (own >= 0) ::close(own);
        throw Failure(kExitFile, "cannot write '" + shownName + "'");
    }
    const bool written = writeRows(file, rows.data(), width, height);
    // fclose is checked too, since buffered bytes reach the descriptor only there and that write
    // may fail.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) throw Failure(kExitFile, "cannot write '" + shownName + "'");
}

} // namespace render
