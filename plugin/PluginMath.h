#pragma once
// The plug-in's fixed conversions between parameter values and engine values.
// The constants are used exactly as written: stored engine values and test
// figures depend on the last bit.
#include <cmath>
#include <cstdint>
#include <limits>

#include "EngineMath.h"
#include "IParameter.h"

namespace plugin_math {

using engine_math::DbToLinear;
using engine_math::LinearToDb;

// x converted to a 32-bit integer by discarding the fraction, as a double.
// Values outside the int32 range saturate and NaN gives 0, so no value can
// reach an undefined conversion.
inline double Trunc(double x) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(x))
        return 0.0;
    if (x <= lowest)
        return lowest;
    if (x >= highest)
        return highest;
    return static_cast<double>(static_cast<std::int32_t>(x));
}

// The parameter's minimum when x is below it, else the smaller of x and the
// maximum. NaN counts as below the minimum.
inline double ClampToParameter(double x, const IParameter& parameter) {
    if (!(x >= parameter.Min()))
        return parameter.Min();
    return x < parameter.Max() ? x : parameter.Max();
}

} // namespace plugin_math
