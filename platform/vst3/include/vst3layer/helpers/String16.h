#pragma once
// UTF-16 text helpers for the String128 and TChar fields of the interface.
//
// Writers never overrun their destination and always leave it zero-terminated;
// a code point that does not fit whole (a surrogate pair at the end) is left
// out rather than split. Invalid UTF-8 becomes U+FFFD. None of them allocates
// except the two that return a std::string / std::u16string.
#include <cstddef>
#include <string>
#include <string_view>

#include "vst3layer/interfaces/Types.h"

namespace vst3layer {

using Steinberg::int32;
using Steinberg::Vst::String128;
using Steinberg::Vst::TChar;

// Units before the first 0, looking at no more than maxUnits units. Null gives 0.
std::size_t length16(const TChar* text, std::size_t maxUnits = 0x7FFFFFFF);

// UTF-8 text into dest (capacity units, terminator included); answers the
// units written before the terminator. capacity <= 0 or a null dest writes nothing.
int32 copyUtf8ToUtf16(std::string_view utf8, TChar* dest, int32 capacity);
inline int32 copyUtf8ToString128(std::string_view utf8, String128 dest) { return copyUtf8ToUtf16(utf8, dest, 128); }

// UTF-16 text (up to its terminator or maxUnits) into dest; same rules.
int32 copyUtf16(const TChar* text, TChar* dest, int32 capacity, std::size_t maxUnits = 0x7FFFFFFF);

// Unpaired surrogates become U+FFFD.
std::string toUtf8(const TChar* text, std::size_t maxUnits = 0x7FFFFFFF);
std::u16string toUtf16(std::string_view utf8);

// Exact comparison up to the terminators; null equals only null or "".
bool equals16(const TChar* a, const TChar* b);

// Writes an ASCII text into dest (capacity bytes, terminator included), zero-filling
// the rest: the fixed 8-bit fields of the factory records.
void copyAsciiField(const char* text, char* dest, std::size_t capacity);

} // namespace vst3layer
