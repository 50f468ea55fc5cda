/*
 * Implements the number text declared in NumberText.h with std::to_chars and std::from_chars,
 * which do not consult the C locale.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

#include "vst3layer/helpers/String16.h"

namespace vst3layer {

void formatNumber(double value, Steinberg::int32 decimals, Steinberg::Vst::String128 out) {
    char buffer[400];
    // One byte of the buffer is kept spare; if to_chars reports an error, the output becomes an
    // empty string.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals);
    const std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer) : 0;
    copyUtf8ToUtf16(std::string_view(buffer, length), out, 128);
}

bool parseNumber(const Steinberg::Vst::TChar* text, double& value) {
    if (text == nullptr) return false;
    // Only ASCII can be part of a number; stop at the first other unit.
    char buffer[128];
    std::size_t length = 0;
    // At most 127 units are taken, stopping at the terminator or at the first non-ASCII unit.
    while (length < sizeof buffer - 1 && text[length] != 0 && text[length] < 0x80) {
        buffer[length] = static_cast<char>(text[length]);
        ++length;
    }
    const char* begin = buffer;
    const char* end = buffer + length;
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    // from_chars accepts a leading '-' but not a '+', so a '+' is skipped here.
    if (begin < end && *begin == '+') ++begin;
    double parsed = 0.;
    const auto result = std::from_chars(begin, end, parsed);
    // from_chars parses "inf" and "nan", and they are refused here.
    if (result.ec != std::errc() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

} // namespace vst3layer
