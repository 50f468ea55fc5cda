#include "AaxSettingValue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "ChangeTime.h"
#include "Failure.h"

namespace aaxrender {

using render::Failure;
using render::kExitUsage;

namespace {

// Finite doubles as ordered whole numbers, so that a search can halve the
// doubles between two values (64 steps from the lowest to the highest)
// instead of their numeric distance.
std::int64_t orderKey(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

double fromOrderKey(std::int64_t key) {
    return std::bit_cast<double>(key < 0 ? std::numeric_limits<std::int64_t>::min() - key : key);
}

// The last double from low on for which holds() is true, where holds(low) is
// true, holds(high) false and holds turns false once only in between.
template <typename Predicate>
double lastWhere(double low, double high, Predicate holds) {
    std::int64_t yes = orderKey(low);
    std::int64_t no = orderKey(high);
    while (static_cast<std::uint64_t>(no) - static_cast<std::uint64_t>(yes) > 1) {
        const auto middle =
            yes + static_cast<std::int64_t>((static_cast<std::uint64_t>(no) - static_cast<std::uint64_t>(yes)) / 2);
        (holds(fromOrderKey(middle)) ? yes : no) = middle;
    }
    return fromOrderKey(yes);
}

// The normalised value the parameter's text reading gives text; none when it
// reads none.
std::optional<double> readText(const AAX_IEffectParameters& effect, const std::string& id, const std::string& text) {
    double normalized = 0.0;
    if (effect.GetParameterValueFromString(id.c_str(), &normalized, text) != AAX_SUCCESS || !std::isfinite(normalized))
        return std::nullopt;
    return normalized;
}

// The shortest text that reads back as exactly x.
std::string numberText(double x) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, written.ptr);
}

// The number part of value: the whole value, or what stands before unit
// and at most one space.
std::string withoutUnit(const std::string& value, const std::string& unit) {
    if (unit.empty() || !value.ends_with(unit))
        return value;
    std::string number = value.substr(0, value.size() - unit.size());
    if (number.ends_with(' '))
        number.pop_back();
    return number;
}

std::string rangeText(double low, double high) {
    std::ostringstream text;
    text << low << " to " << high;
    return text.str();
}

double continuousValue(const render::ParameterSetting& setting, const AaxParameterDescription& parameter,
                       const AAX_IEffectParameters& effect) {
    const std::string unit = unitOf(parameter.defaultText);
    const std::string number = withoutUnit(setting.value, unit);
    const std::optional<PlainRange> range = textReadingRange(effect, parameter.id);
    double plain = 0.0;
    const bool isNumber = render::parsePlainNumber(number, plain);
    const std::optional<double> normalized = isNumber ? readText(effect, parameter.id, number) : std::nullopt;
    if (!range || !normalized) {
        std::string message = "--set '" + setting.argument + "': '" + parameter.name + "' takes a plain number";
        if (range)
            message += " from " + rangeText(range->low, range->high);
        if (!unit.empty())
            message += ", with or without its unit " + unit;
        throw Failure(kExitUsage, message + ", got '" + setting.value + "'");
    }
    render::requireInRange(setting, parameter.name, plain, range->low, range->high,
                           render::roundingSlack(range->low, range->high));
    return std::clamp(*normalized, 0.0, 1.0);
}

double discreteValue(const render::ParameterSetting& setting, const AaxParameterDescription& parameter,
                     const AAX_IEffectParameters& effect) {
    if (const auto normalized = readText(effect, parameter.id, setting.value))
        return std::clamp(*normalized, 0.0, 1.0);
    const double last = std::max(parameter.steps - 1, 0);
    double step = 0.0;
    if (render::parsePlainNumber(setting.value, step)) {
        render::requireInRange(setting, parameter.name, step, 0.0, last);
        if (step == std::floor(step) && last > 0.0)
            return step / last;
    }
    std::ostringstream message;
    message << "--set '" << setting.argument << "': '" << parameter.name
            << "' takes one of its display texts or a step number from 0 to " << last << ", got '" << setting.value
            << "'";
    throw Failure(kExitUsage, message.str());
}

} // namespace

std::optional<PlainRange> textReadingRange(const AAX_IEffectParameters& effect, const std::string& id) {
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    const std::optional<double> atLowest = readText(effect, id, numberText(lowest));
    const std::optional<double> atHighest = readText(effect, id, numberText(highest));
    if (!atLowest || !atHighest || *atLowest == *atHighest)
        return std::nullopt;
    // Both ends of the reading are limited; between them every number reads
    // as a position of its own (rising, or falling, with the number).
    const auto position = [&](double x) { return readText(effect, id, numberText(x)); };
    const double low = lastWhere(lowest, highest, [&](double x) { return position(x) == atLowest; });
    const double belowHigh = lastWhere(lowest, highest, [&](double x) { return position(x) != atHighest; });
    const double high = fromOrderKey(orderKey(belowHigh) + 1);
    return PlainRange{low, high};
}

std::string unitOf(const std::string& valueText) {
    double number = 0.0;
    const char* end = valueText.data() + valueText.size();
    const auto read = std::from_chars(valueText.data(), end, number);
    if (read.ec != std::errc() || !std::isfinite(number))
        return {};
    std::string unit(read.ptr, end);
    unit.erase(0, unit.find_first_not_of(' '));
    return unit;
}

double readSettingValue(const render::ParameterSetting& setting, const AaxParameterDescription& parameter,
                        const AAX_IEffectParameters& effect) {
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    effect.GetParameterType(parameter.id.c_str(), &type);
    return type == AAX_eParameterType_Discrete ? discreteValue(setting, parameter, effect)
                                               : continuousValue(setting, parameter, effect);
}

} // namespace aaxrender
