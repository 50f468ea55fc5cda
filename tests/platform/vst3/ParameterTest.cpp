// Published behaviour of the parameter classes and their container.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vst3layer/helpers/ParameterContainer.h"
#include "vst3layer/helpers/String16.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// toString fills a UTF-16 String128, which is converted to UTF-8 so that results can be compared
// as plain strings.
std::string text(const Parameter& parameter, ParamValue normalized) {
    String128 out{};
    parameter.toString(normalized, out);
    return vst3layer::toUtf8(out);
}

TEST(Vst3Parameter, ConstructorFillsTheInfoAndClampsTheDefault) {
    // The arguments are title, id, units, default 1.5, step count 3, flags, unit id 2 and short
    // title. The default of 1.5 lies outside 0 to 1.
    const Parameter parameter(u"Level", 7, u"%", 1.5, 3, ParameterInfo::kCanAutomate, 2, u"Lvl");
    const ParameterInfo& info = parameter.getInfo();
    EXPECT_EQ(info.id, 7u);
    EXPECT_EQ(vst3layer::toUtf8(info.title), "Level");
    EXPECT_EQ(vst3layer::toUtf8(info.shortTitle), "Lvl");
    EXPECT_EQ(vst3layer::toUtf8(info.units), "%");
    EXPECT_EQ(info.stepCount, 3);
    EXPECT_EQ(info.defaultNormalizedValue, 1.);
    EXPECT_EQ(info.unitId, 2);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    // The current value starts at the clamped default.
    EXPECT_EQ(parameter.getNormalized(), 1.);
}

TEST(Vst3Parameter, LongTitleIsCutAt127UnitsAndTerminated) {
    const std::u16string longTitle(300, u'x');
    const Parameter parameter(longTitle.c_str(), 1);
    // The title buffer holds 128 UTF-16 units, so a 300-unit title keeps 127 units plus the
    // terminator at index 127.
    EXPECT_EQ(vst3layer::length16(parameter.getInfo().title, 128), 127u);
    EXPECT_EQ(parameter.getInfo().title[127], 0);
}

TEST(Vst3Parameter, SetNormalizedClampsAndReportsChange) {
    Parameter parameter(u"p", 1);
    EXPECT_TRUE(parameter.setNormalized(0.25));
    // setNormalized returns true only when the stored value actually changes; setting 0.25 a
    // second time reports false.
    EXPECT_FALSE(parameter.setNormalized(0.25));
    EXPECT_TRUE(parameter.setNormalized(7.));
    EXPECT_EQ(parameter.getNormalized(), 1.);
    parameter.setNormalized(-1.);
    EXPECT_EQ(parameter.getNormalized(), 0.);
    parameter.setNormalized(0.5);
    // NaN is stored as 0, not kept and not ignored, so the earlier 0.5 is lost.
    parameter.setNormalized(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(parameter.getNormalized(), 0.);
}

TEST(Vst3Parameter, PlainParameterTextAndConversions) {
    Parameter continuous(u"p", 1);
    // The default precision prints four decimals.
    EXPECT_EQ(text(continuous, 0.25), "0.2500");
    continuous.setPrecision(1);
    EXPECT_EQ(text(continuous, 0.25), "0.2");  // fixed notation, round half to even
    // A plain Parameter maps normalised to plain values one to one, in both directions.
    EXPECT_EQ(continuous.toPlain(0.3), 0.3);
    EXPECT_EQ(continuous.toNormalized(0.3), 0.3);
    // With a step count of 1 the parameter is a switch: 0.5 and below read "Off", anything above
    // reads "On".
    const Parameter toggle(u"t", 2, nullptr, 0., 1);
    EXPECT_EQ(text(toggle, 0.5), "Off");
    EXPECT_EQ(text(toggle, 0.51), "On");
}

TEST(Vst3Parameter, FromStringReadsANumberAndRejectsGarbage) {
    const Parameter parameter(u"p", 1);
    ParamValue value = 0.5;
    // Leading whitespace is skipped. Out-of-range numbers are clamped, so "3" gives 1.
    EXPECT_TRUE(parameter.fromString(u" 0.75", value));
    EXPECT_EQ(value, 0.75);
    EXPECT_TRUE(parameter.fromString(u"3", value));
    EXPECT_EQ(value, 1.);
    value = 0.5;
    // Each rejected text leaves value at its previous 0.5; empty text, non-numbers, "nan" and
    // "inf" are all refused.
    for (const char16_t* bad : {u"", u"abc", u"nan", u"inf"}) {
        EXPECT_FALSE(parameter.fromString(bad, value));
        EXPECT_EQ(value, 0.5);
    }
    EXPECT_FALSE(parameter.fromString(nullptr, value));
}

TEST(Vst3RangeParameter, LinearConversionAndDefault) {
    const RangeParameter gain(u"Gain", 3, u"dB", -60., 12., 0.);
    // The mapping is linear over a 72 dB span: the default 0 dB lies 60 dB above -60, which gives
    // 60/72, about 0.833.
    EXPECT_DOUBLE_EQ(gain.getInfo().defaultNormalizedValue, 60. / 72.);
    // toPlain(0.5) = -60 + 0.5 × 72 = -24.
    EXPECT_DOUBLE_EQ(gain.toPlain(0.5), -24.);
    EXPECT_DOUBLE_EQ(gain.toNormalized(-24.), 0.5);
    EXPECT_DOUBLE_EQ(gain.toPlain(gain.toNormalized(-6.)), -6.);
    EXPECT_EQ(gain.getInfo().stepCount, 0);
}

TEST(Vst3RangeParameter, TextUsesPlainValueWithPrecision) {
    RangeParameter gain(u"Gain", 3, u"dB", -60., 12., 0.);
    // The text shows the plain value, not the normalised one, with four decimals until
    // setPrecision changes it.
    EXPECT_EQ(text(gain, 0.5), "-24.0000");
    gain.setPrecision(2);
    EXPECT_EQ(text(gain, gain.toNormalized(-6.)), "-6.00");
    gain.setPrecision(0);
    EXPECT_EQ(text(gain, 1.), "12");
}

TEST(Vst3RangeParameter, FromStringClampsIntoTheRangeAndIgnoresUnits) {
    const RangeParameter gain(u"Gain", 3, u"dB", -60., 12., 0.);
    ParamValue value = 0.;
    // Trailing units after the number are ignored. The plain value read is converted to
    // normalised, and out-of-range numbers clamp to 0 or 1.
    EXPECT_TRUE(gain.fromString(u"-6 dB", value));
    EXPECT_DOUBLE_EQ(value, gain.toNormalized(-6.));
    EXPECT_TRUE(gain.fromString(u"+100", value));
    EXPECT_EQ(value, 1.);
    EXPECT_TRUE(gain.fromString(u"-1000", value));
    EXPECT_EQ(value, 0.);
    EXPECT_FALSE(gain.fromString(u"loud", value));
}

TEST(Vst3RangeParameter, DiscreteStepsFloorAndPrintWholeNumbers) {
    // 0 .. 4 in four steps: five values, each a fifth of the normalised range.
    const RangeParameter steps(u"Steps", 4, nullptr, 0., 4., 1., 4);
    // The default of 1 on 0 to 4 gives 1/4, and toNormalized divides by the step count.
    EXPECT_DOUBLE_EQ(steps.getInfo().defaultNormalizedValue, 0.25);
    const struct {
        ParamValue normalized;
        ParamValue plain;
    } cases[] = {{0., 0.}, {0.19, 0.}, {0.2, 1.}, {0.5, 2.}, {0.79, 3.}, {0.8, 4.}, {1., 4.}, {-0.5, 0.}, {2., 4.}};
    for (const auto& c : cases) EXPECT_EQ(steps.toPlain(c.normalized), c.plain) << c.normalized;
    EXPECT_DOUBLE_EQ(steps.toNormalized(3.), 0.75);
    EXPECT_EQ(text(steps, 0.5), "2");
}

TEST(Vst3RangeParameter, EmptyRangeMapsEverythingToItsMinimum) {
    // Minimum and maximum are equal, so the span is zero.
    const RangeParameter flat(u"Flat", 5, nullptr, 3., 3., 3.);
    // With a zero span, toNormalized returns 0 rather than dividing by zero, and every normalised
    // value maps back to 3.
    EXPECT_EQ(flat.toNormalized(3.), 0.);
    EXPECT_EQ(flat.toPlain(0.7), 3.);
}

TEST(Vst3StringListParameter, StepCountFollowsTheEntries) {
    StringListParameter list(u"Mode", 6);
    // A list parameter is automatable and flagged as a list by default.
    EXPECT_EQ(list.getInfo().flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
    EXPECT_EQ(list.getInfo().stepCount, 0);
    // With no entries the step count is 0, and both conversions give 0.
    EXPECT_EQ(list.toPlain(0.7), 0.);
    EXPECT_EQ(list.toNormalized(1.), 0.);
    list.appendString(u"Wide");
    list.appendString(u"Medium");
    list.appendString(u"Narrow");
    // The step count is the number of entries minus one: three entries give 2.
    EXPECT_EQ(list.getInfo().stepCount, 2);
    EXPECT_EQ(list.getEntryCount(), 3);
}

TEST(Vst3StringListParameter, IndexTextAndBack) {
    StringListParameter list(u"Mode", 6);
    for (const char16_t* entry : {u"Wide", u"Medium", u"Narrow"}) list.appendString(entry);
    const struct {
        ParamValue normalized;
        ParamValue index;
        const char* text;
    } cases[] = {{0., 0., "Wide"},    {0.33, 0., "Wide"},   {0.34, 1., "Medium"},
                 {0.5, 1., "Medium"}, {0.67, 2., "Narrow"}, {1., 2., "Narrow"}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.toPlain(c.normalized), c.index) << c.normalized;
        EXPECT_EQ(text(list, c.normalized), c.text) << c.normalized;
    }
    // Index 1 of a 0 to 2 list maps to 1/2.
    EXPECT_DOUBLE_EQ(list.toNormalized(1.), 0.5);
    ParamValue value = 0.;
    // The lookup is exact and case-sensitive. A match yields the normalised value of its index, so
    // index 2 gives 1.
    EXPECT_TRUE(list.fromString(u"Narrow", value));
    EXPECT_EQ(value, 1.);
    EXPECT_FALSE(list.fromString(u"narrow", value));
    EXPECT_TRUE(list.replaceString(2, u"Tight"));
    // Replacing at index 3 is refused because only indices 0 to 2 exist.
    EXPECT_FALSE(list.replaceString(3, u"x"));
    EXPECT_EQ(text(list, 1.), "Tight");
}

TEST(Vst3StringListParameter, TwoEntryBypassSwitchesAtOneHalf) {
    StringListParameter bypass(u"Bypass", 0x62706173, nullptr,
                               ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass);
    bypass.appendString(u"off");
    bypass.appendString(u"on");
    // The flags passed to the constructor are kept as given; the check compares their raw value.
    EXPECT_EQ(bypass.getInfo().flags, 0x10009);
    // Two entries give step count 1, so 0.49 × 2 = 0.98 reads "off" and 0.5 × 2 = 1 reads "on".
    EXPECT_EQ(bypass.getInfo().stepCount, 1);
    EXPECT_EQ(text(bypass, 0.49), "off");
    EXPECT_EQ(text(bypass, 0.5), "on");
}

TEST(Vst3ParameterContainer, KeepsRegistrationOrderAndFindsById) {
    // The container takes both raw pointers and unique_ptrs. It keeps insertion order, not id
    // order.
    ParameterContainer container;
    container.addParameter(new Parameter(u"c", 30));
    container.addParameter(new Parameter(u"a", 10));
    container.addParameter(std::make_unique<RangeParameter>(u"b", 20, nullptr, 0., 10., 5.));
    ASSERT_EQ(container.getParameterCount(), 3);
    EXPECT_EQ(container.getParameterByIndex(0)->getInfo().id, 30u);
    EXPECT_EQ(container.getParameterByIndex(2)->getInfo().id, 20u);
    EXPECT_EQ(container.getParameter(10)->getInfo().id, 10u);
    EXPECT_EQ(container.getParameter(11), nullptr);
    // An index outside 0 to count - 1, negative or too large, returns nullptr.
    EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
    EXPECT_EQ(container.getParameterByIndex(3), nullptr);
}

TEST(Vst3ParameterContainer, RefusesADuplicateIdAndKeepsTheFirst) {
    ParameterContainer container;
    container.addParameter(new Parameter(u"first", 1));
    // A second parameter with an id already present is refused with nullptr, and the first keeps
    // its place.
    EXPECT_EQ(container.addParameter(new Parameter(u"second", 1)), nullptr);
    EXPECT_EQ(container.getParameterCount(), 1);
    EXPECT_EQ(vst3layer::toUtf8(container.getParameter(1)->getInfo().title), "first");
    container.removeAll();
    EXPECT_EQ(container.getParameterCount(), 0);
    EXPECT_EQ(container.getParameter(1), nullptr);
}

} // namespace
