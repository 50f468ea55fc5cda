#pragma once
// Writes 0x00RRGGBB pixels as an 8-bit RGB PNG picture.
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Throws Failure(kExitFile), naming shownName, when the file cannot be written.
void writeRgbPng(const std::string& path, const std::string& shownName, const std::vector<std::uint32_t>& pixels,
                 int width, int height);

} // namespace render
