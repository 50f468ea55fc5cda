#pragma once
// Locale-independent number <-> UTF-16 text for the parameter classes. Hosts
// may switch the C locale (decimal comma), so printf/strtod are not used.
#include "vst3layer/interfaces/Types.h"

namespace vst3layer {

// value with `decimals` digits after the point ("-6.0000"); a whole number
// when decimals is 0. Non-finite values print as "nan" / "inf" / "-inf".
void formatNumber(double value, Steinberg::int32 decimals, Steinberg::Vst::String128 out);

// Reads a finite number after optional blanks and an optional '+'; trailing
// text (a unit) is ignored. Answers false for no number or a non-finite one.
bool parseNumber(const Steinberg::Vst::TChar* text, double& value);

} // namespace vst3layer
