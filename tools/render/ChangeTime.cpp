#include "ChangeTime.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Failure.h"

namespace render {

std::int64_t changeFrame(const ParameterSetting& setting, int rate, std::int64_t frames) {
    if (!setting.seconds) return 0;
    // The small addition keeps a time that is an exact frame from landing one
    // frame early through rounding of seconds * rate. Compared as a double
    // first: a time far past the end must not be converted to a frame number
    // it does not fit.
    const double at = std::floor(*setting.seconds * rate + 1e-7);
    if (!(at < static_cast<double>(frames))) {
        std::ostringstream message;
        message << "--set '" << setting.argument << "': " << *setting.seconds << " s is past the end of the audio ("
                << static_cast<double>(frames) / rate << " s)";
        throw Failure(kExitUsage, message.str());
    }
    return static_cast<std::int64_t>(at);
}

double roundingSlack(double low, double high) { return 1e-9 * std::max(1., high - low); }

void requireInRange(const ParameterSetting& setting, const std::string& title, double value, double low,
                    double high, double slack) {
    if (value >= low - slack && value <= high + slack) return;
    std::ostringstream message;
    message << "--set '" << setting.argument << "': " << value << " is outside the range of '" << title << "' ("
            << low << " to " << high << ")";
    throw Failure(kExitUsage, message.str());
}

} // namespace render
