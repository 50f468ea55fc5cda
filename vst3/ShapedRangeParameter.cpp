#include "ShapedRangeParameter.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

ShapedRangeParameter::ShapedRangeParameter(const TChar* title, ParamID tag, const TChar* units,
                                           const IParameter& parameter, int32 flags, UnitID unitID)
    : RangeParameter(title, tag, units, parameter.Min(), parameter.Max(), parameter.Default(), 0, flags, unitID),
      parameter_(parameter) {
    // The base constructor normalised the default linearly (no virtual call
    // reaches this class yet); do it again on the curve.
    getInfo().defaultNormalizedValue = toNormalized(parameter.Default());
    setNormalized(getInfo().defaultNormalizedValue);
}

ParamValue ShapedRangeParameter::toPlain(ParamValue valueNormalized) const {
    if (std::isnan(valueNormalized))
        valueNormalized = 0.0;
    // What the plug-in acts on once the host sends this value: rounded to the
    // step as the plug-in stores it, then cut down as the plug-in reads it.
    return parameter_.ActingValue(parameter_.SteppedPlain(std::clamp(valueNormalized, 0.0, 1.0)));
}

ParamValue ShapedRangeParameter::toNormalized(ParamValue plainValue) const {
    return parameter_.PlainToNormalized(plainValue);
}
