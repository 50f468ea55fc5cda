#pragma once
// Writes a cairo ARGB32 image as an 8-bit RGBA PNG (straight alpha), with
// fixed compression settings and no time or text chunks, so the same pixels
// always give the same bytes.
#include <cairo.h>

#include <string>

// Throws std::runtime_error when the file cannot be written.
void WritePng(cairo_surface_t* surface, const std::string& path);
