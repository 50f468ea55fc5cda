#pragma once
// Writes 0x00RRGGBB pixels as an 8-bit RGB PNG picture.
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Writes to an open descriptor, which stays open. Throws Failure(kExitFile),
// naming shownName, when the picture cannot be written.
void writeRgbPng(int descriptor, const std::string& shownName, const std::vector<std::uint32_t>& pixels,
                 int width, int height);

} // namespace render
