/*
 * Parameter keeps its value normalized, clamped to 0..1 with NaN read as 0, and turns it into text
 * and back. RangeParameter adds a plain range from minPlain_ to maxPlain_, and StringListParameter
 * an indexed list of names. Each does so by overriding toPlain, toNormalized, toString and
 * fromString. stepCount chooses the mapping: 0 means continuous, and n above 0 means n + 1
 * discrete values. setNormalized reports whether the stored value changed, so callers can skip
 * notifying when it did not.
 */
#include "vst3layer/helpers/Parameter.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"
#include "vst3layer/helpers/String16.h"

namespace Steinberg::Vst {
namespace {

// NaN is mapped to 0 because std::clamp would let it through.
ParamValue clampNormalized(ParamValue value) {
    if (std::isnan(value)) return 0.;
    return std::clamp(value, 0., 1.);
}

} // namespace

Parameter::Parameter() = default;

Parameter::Parameter(const ParameterInfo& info) : info_(info) {
    info_.defaultNormalizedValue = clampNormalized(info_.defaultNormalizedValue);
    valueNormalized_ = info_.defaultNormalizedValue;
}

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units, ParamValue defaultValueNormalized,
                     int32 stepCount, int32 flags, UnitID unitID, const TChar* shortTitle) {
    info_.id = tag;
    vst3layer::copyUtf16(title, info_.title, 128);
    vst3layer::copyUtf16(shortTitle, info_.shortTitle, 128);
    vst3layer::copyUtf16(units, info_.units, 128);
    // A negative step count is stored as 0, which means continuous.
    info_.stepCount = std::max(stepCount, 0);
    info_.defaultNormalizedValue = clampNormalized(defaultValueNormalized);
    info_.unitId = unitID;
    info_.flags = flags;
    valueNormalized_ = info_.defaultNormalizedValue;
}

bool Parameter::setNormalized(ParamValue value) {
    const ParamValue clamped = clampNormalized(value);
    // Clamping happens before the comparison, so 1.7 on a parameter already at 1 answers false.
    if (clamped == valueNormalized_) return false;
    valueNormalized_ = clamped;
    return true;
}

void Parameter::toString(ParamValue valueNormalized, String128 string) const {
    // A single step is shown as a switch; exactly 0.5 reads "Off".
    if (info_.stepCount == 1) {
        vst3layer::copyUtf8ToString128(valueNormalized > 0.5 ? "On" : "Off", string);
        return;
    }
    vst3layer::formatNumber(valueNormalized, precision_, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
    double parsed = 0.;
    // The base parameter reads text as a normalized number, so "0.25" gives 0.25 and "3" gives 1.
    if (!vst3layer::parseNumber(string, parsed)) return false;
    valueNormalized = clampNormalized(parsed);
    return true;
}

ParamValue Parameter::toPlain(ParamValue valueNormalized) const { return valueNormalized; }
ParamValue Parameter::toNormalized(ParamValue plainValue) const { return plainValue; }

// precision_ is kept within 0..16 digits after the point.
void Parameter::setPrecision(int32 decimals) { precision_ = std::clamp(decimals, 0, 16); }

RangeParameter::RangeParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                               ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                               UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., stepCount, flags, unitID, shortTitle), minPlain_(minPlain), maxPlain_(maxPlain) {
    // The base constructor received 0 because minPlain_ and maxPlain_ are not set until after it
    // runs, and a virtual call made there would not reach this class; the default is converted
    // here instead.
    info_.defaultNormalizedValue = clampNormalized(toNormalized(defaultValuePlain));
    valueNormalized_ = info_.defaultNormalizedValue;
}

void RangeParameter::toString(ParamValue valueNormalized, String128 string) const {
    // Stepped ranges print whole numbers: with min 0, 4 steps and normalized 0.5, toPlain gives 2
    // and the text is "2".
    if (info_.stepCount > 1) {
        vst3layer::formatNumber(std::round(toPlain(valueNormalized)), 0, string);
        return;
    }
    vst3layer::formatNumber(toPlain(valueNormalized), precision_, string);
}

bool RangeParameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
    double plain = 0.;
    if (!vst3layer::parseNumber(string, plain)) return false;
    // The limits are ordered first, so clamping also works when minPlain_ is larger than
    // maxPlain_.
    plain = std::clamp(plain, std::min(minPlain_, maxPlain_), std::max(minPlain_, maxPlain_));
    valueNormalized = toNormalized(plain);
    return true;
}

ParamValue RangeParameter::toPlain(ParamValue valueNormalized) const {
    if (info_.stepCount == 0) return valueNormalized * (maxPlain_ - minPlain_) + minPlain_;
    const auto steps = static_cast<ParamValue>(info_.stepCount);
    // Example: min 0, stepCount 4, normalized 0.5 gives floor(2.5) = 2, so plain 2. Normalized 1
    // gives 5, which std::min holds at 4.
    return minPlain_ + std::min(steps, std::floor(clampNormalized(valueNormalized) * (steps + 1.)));
}

ParamValue RangeParameter::toNormalized(ParamValue plainValue) const {
    if (info_.stepCount > 0) return (plainValue - minPlain_) / static_cast<ParamValue>(info_.stepCount);
    const ParamValue width = maxPlain_ - minPlain_;
    // A zero-width range answers 0 instead of dividing by zero.
    return width != 0. ? (plainValue - minPlain_) / width : 0.;
}

StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units, int32 flags,
                                         UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., 0, flags, unitID, shortTitle) {}

void StringListParameter::appendString(const TChar* string) {
    // A null string is stored as an empty entry. stepCount follows the list: one entry gives 0 and
    // three give 2.
    strings_.emplace_back(string != nullptr ? string : u"", vst3layer::length16(string));
    info_.stepCount = static_cast<int32>(strings_.size()) - 1;
}

bool StringListParameter::replaceString(int32 index, const TChar* string) {
    if (index < 0 || index >= getEntryCount()) return false;
    strings_[static_cast<std::size_t>(index)].assign(string != nullptr ? string : u"", vst3layer::length16(string));
    return true;
}

void StringListParameter::toString(ParamValue valueNormalized, String128 string) const {
    // With an empty list toPlain gives 0, which fails the index check and yields an empty string.
    const auto index = static_cast<int32>(toPlain(valueNormalized));
    if (index < 0 || index >= getEntryCount()) {
        string[0] = 0;
        return;
    }
    vst3layer::copyUtf16(strings_[static_cast<std::size_t>(index)].c_str(), string, 128);
}

bool StringListParameter::fromString(const TChar* string, ParamValue& valueNormalized) const {
    for (int32 index = 0; index < getEntryCount(); ++index) {
        if (vst3layer::equals16(strings_[static_cast<std::size_t>(index)].c_str(), string)) {
            // Matching is exact and over the whole string. Index 1 of three entries gives 1 / 2 =
            // 0.5.
            valueNormalized = toNormalized(index);
            return true;
        }
    }
    return false;
}

ParamValue StringListParameter::toPlain(ParamValue valueNormalized) const {
    if (info_.stepCount <= 0) return 0.;
    const auto steps = static_cast<ParamValue>(info_.stepCount);
    // Example with three entries (stepCount 2): normalized 0.6 gives floor(1.8) = 1, the second
    // entry.
    return std::min(steps, std::floor(clampNormalized(valueNormalized) * (steps + 1.)));
}

ParamValue StringListParameter::toNormalized(ParamValue plainValue) const {
    if (info_.stepCount <= 0) return 0.;
    return plainValue / static_cast<ParamValue>(info_.stepCount);
}

} // namespace Steinberg::Vst
