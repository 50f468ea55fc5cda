#include "ShapedRangeParameter.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

ShapedRangeParameter::ShapedRangeParameter(const TChar* title, ParamID tag, const TChar* units, double minPlain,
                                           double maxPlain, double defaultPlain, double shape, int32 flags,
                                           UnitID unitID)
    : RangeParameter(title, tag, units, minPlain, maxPlain, defaultPlain, 0, flags, unitID),
      shape_(shape > 0.0 && std::isfinite(shape) ? shape : 1.0) {
    // The base constructor normalised the default linearly (no virtual call
    // reaches this class yet); do it again on the curve.
    getInfo().defaultNormalizedValue = toNormalized(defaultPlain);
    setNormalized(getInfo().defaultNormalizedValue);
}

ParamValue ShapedRangeParameter::toPlain(ParamValue valueNormalized) const {
    if (std::isnan(valueNormalized))
        valueNormalized = 0.0;
    valueNormalized = std::clamp(valueNormalized, 0.0, 1.0);
    return std::pow(valueNormalized, shape_) * (getMax() - getMin()) + getMin();
}

ParamValue ShapedRangeParameter::toNormalized(ParamValue plainValue) const {
    const double width = getMax() - getMin();
    if (!(width > 0.0) || !(plainValue > getMin()))
        return 0.0;
    const double normalised = (std::min(plainValue, getMax()) - getMin()) / width;
    return std::min(std::pow(normalised, 1.0 / shape_), 1.0);
}
