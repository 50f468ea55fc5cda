/*
 * Resolves each --set against the plug-in's parameter list by exact title and turns its value into
 * a normalised one through the edit controller. A --bypass adds a change of its own.
 * normalizedValue picks one of two paths: a plain number is range-checked and converted, and any
 * other text goes to a list parameter's string lookup. planChanges collects every change with its
 * frame and sorts them stably, so command-line order survives among changes at the same frame.
 */
#include "ParameterPlan.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ChangeTime.h"
#include "Failure.h"
#include "vst3layer/helpers/String16.h"

namespace render {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Linear search; when two parameters share a title, the first in the plug-in's order wins.
const ParameterDescription* findByTitle(const std::vector<ParameterDescription>& parameters,
                                        const std::string& title) {
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const ParameterDescription& p) { return p.title == title; });
    return found != parameters.end() ? &*found : nullptr;
}

ParamValue normalizedValue(const ParameterSetting& setting, const ParameterDescription& parameter,
                           IEditController& controller) {
    // The controller may map normalised 0 to the larger plain value, so the bounds are ordered
    // before checking; e.g. min 10 and max -10 give low -10 and high 10.
    const double low = std::min(parameter.minPlain, parameter.maxPlain);
    const double high = std::max(parameter.minPlain, parameter.maxPlain);
    double plain = 0.;
    if (parsePlainNumber(setting.value, plain)) {
        requireInRange(setting, parameter.title, plain, low, high, roundingSlack(low, high));
        // Clamped so that whatever the controller returns is a normalised value in 0..1.
        return std::clamp(controller.plainParamToNormalized(parameter.id, plain), 0., 1.);
    }
    // Only a list takes a text (one of its entries); a range takes a plain
    // number and nothing else, so "9dB" or " 9" is not read leniently.
    if ((parameter.flags & ParameterInfo::kIsList) == 0) {
        std::ostringstream message;
        message << "--set '" << setting.argument << "': '" << parameter.title << "' takes a plain number from "
                << low << " to " << high << ", got '" << setting.value << "'";
        throw Failure(kExitUsage, message.str());
    }
    std::u16string text = vst3layer::toUtf16(setting.value);
    ParamValue normalized = 0.;
    // text lives until the function returns, so its data stays valid for the call; a result other
    // than kResultOk, or a NaN or infinite value, rejects the entry.
    if (controller.getParamValueByString(parameter.id, text.data(), normalized) != kResultOk ||
        !std::isfinite(normalized)) {
        throw Failure(kExitUsage, "--set '" + setting.argument + "': '" + parameter.title +
                                      "' does not take the value '" + setting.value + "'");
    }
    return std::clamp(normalized, 0., 1.);
}

} // namespace

std::vector<ScheduledChange> planChanges(const Options& options, PluginInstance& plugin, int rate,
                                         std::int64_t frames) {
    const std::vector<ParameterDescription> parameters = plugin.parameters();
    std::vector<ScheduledChange> changes;
    if (options.bypass) {
        const auto bypass = std::find_if(parameters.begin(), parameters.end(), [](const ParameterDescription& p) {
            return (p.flags & ParameterInfo::kIsBypass) != 0;
        });
        if (bypass == parameters.end()) {
            throw Failure(kExitPlugin, "--bypass: '" + plugin.className() + "' has no bypass parameter");
        }
        // Normalised 1 at frame 0: bypass is on from the first sample, on the first parameter
        // flagged kIsBypass.
        changes.push_back(ScheduledChange{0, bypass->id, 1.});
    }
    for (const ParameterSetting& setting : options.settings) {
        const ParameterDescription* parameter = findByTitle(parameters, setting.name);
        if (parameter == nullptr) {
            throw Failure(kExitUsage, "--set '" + setting.argument + "': no parameter titled '" + setting.name +
                                          "' (see --list)");
        }
        const std::int64_t frame = changeFrame(setting, rate, frames);
        changes.push_back(ScheduledChange{frame, parameter->id, normalizedValue(setting, *parameter,
                                                                                 plugin.controller())});
    }
    // A stable sort keeps insertion order among equal frames: the bypass first, then settings as
    // given, so a later --set of one parameter at the same frame wins.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const ScheduledChange& a, const ScheduledChange& b) { return a.frame < b.frame; });
    return changes;
}

} // namespace render
