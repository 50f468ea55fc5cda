/*
 * Tests IParameter, one parameter with a kind, a range, a step, a shape exponent and optional
 * display texts. Normalised input from 0 to 1 is clamped, mapped through the shape and, for Bool,
 * Enum and Double with step 1, rounded half away from zero onto the step. FormatValue truncates
 * toward zero at a precision taken from the step and shows a display text where one applies, in
 * which case UnitText gives no unit. An entry rule picks the display text of a value, and an
 * acting step makes a Double show its value cut toward zero to a multiple of that step, leaving
 * the stored value as it is.
 */
#include "IParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
// Formats into a kTextSize buffer; by default the value is plain and display texts are used.
std::string Format(const IParameter& p, double value, bool normalised = false, bool texts = true) {
    char out[IParameter::kTextSize];
    p.FormatValue(value, normalised, out, texts);
    return out;
}

struct Defined {
    IParameter p;
    // The default is set to the minimum and the label to "dB".
    Defined(double minimum, double maximum, double step, double shape = 1.0) {
        p.DefineDouble("Value", minimum, minimum, maximum, step, "dB", "", shape);
    }
};
} // namespace

TEST(IParameter, FreshParameter) {
    IParameter p;
    EXPECT_EQ(p.Kind(), ParameterKind::None);
    EXPECT_EQ(p.Value(), 0.0);
    EXPECT_EQ(p.Min(), 0.0);
    EXPECT_EQ(p.Max(), 1.0);
    EXPECT_EQ(p.Step(), 1.0);
    EXPECT_EQ(p.Shape(), 1.0);
    EXPECT_EQ(p.Precision(), 0);
    EXPECT_STREQ(p.Name(), "");
    EXPECT_TRUE(p.Automatable());
    EXPECT_EQ(p.ValueTextCount(), 0);
}

TEST(IParameter, BoolStepsInTenths) {
    IParameter p;
    p.DefineBool("HP", false, "", "");
    EXPECT_EQ(p.Kind(), ParameterKind::Bool);
    EXPECT_EQ(p.Step(), 0.1);
    EXPECT_EQ(p.Precision(), 1);
    // 0.73 is 7.3 tenths, rounded to 7 steps of 0.1, which gives 0.7000000000000001 rather than
    // 0.7.
    p.ApplyNormalized(0.73);
    EXPECT_DOUBLE_EQ(p.Value(), 0.7000000000000001);
    EXPECT_EQ(p.Value(), 7 * 0.1);
    EXPECT_EQ(Format(p, p.Value()), "off"); // 0.7 truncates to 0
    // 0.96 is 9.6 tenths, rounded to 10, exactly 1.0.
    p.ApplyNormalized(0.96);
    EXPECT_EQ(p.Value(), 1.0);
    EXPECT_EQ(Format(p, p.Value()), "on");
    EXPECT_EQ(Format(p, 1.0, true), "on");
    EXPECT_STREQ(p.ValueTextAt(1, nullptr), "on");
}

TEST(IParameter, EnumOfThree) {
    IParameter p;
    p.DefineEnum("Q", 1, 3, "", "");
    EXPECT_EQ(p.Kind(), ParameterKind::Enum);
    EXPECT_EQ(p.Max(), 2.0);
    EXPECT_EQ(p.Value(), 1.0);
    const struct {
        double normalised, plain;
    } cases[] = {{0.26, 0.5}, {0.5, 1.0}, {1.0, 2.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        p.ApplyNormalized(c.normalised);
        EXPECT_DOUBLE_EQ(p.Value(), c.plain) << c.normalised;
    }
}

TEST(IParameter, DoubleRounding) {
    Defined whole(-15, 15, 1);
    // -15 + 30 * 0.52 = 0.6, rounded to 1.
    whole.p.ApplyNormalized(0.52);
    EXPECT_EQ(whole.p.Value(), 1.0); // 0.6 rounded
    whole.p.ApplyNormalized(0.51);
    EXPECT_EQ(whole.p.Value(), 0.0); // 0.3 rounded
    whole.p.ApplyNormalized(0.45);
    EXPECT_EQ(whole.p.Value(), -2.0); // -1.5 rounds away from zero

    Defined fine(0, 1, 0.01);
    EXPECT_EQ(fine.p.Precision(), 2);
    fine.p.ApplyNormalized(0.123456);
    EXPECT_DOUBLE_EQ(fine.p.Value(), 0.123456);
    EXPECT_EQ(Format(fine.p, fine.p.Value()), "0.12");

    // Only a step of 1 rounds a Double; with steps of 0.01 or 3 the mapped value is stored as it
    // is, here -15 + 30 * 0.59 = 2.7.
    Defined steps(-15, 15, 3); // a Double with another step stays unrounded
    steps.p.ApplyNormalized(0.59);
    EXPECT_DOUBLE_EQ(steps.p.Value(), 2.7);
}

TEST(IParameter, ShapedMapping) {
    Defined shaped(0, 1, 0.01, 2.0);
    // With shape 2 the normalised value is the square root of the position in the range, so 0.5
    // maps to 0.7071.
    EXPECT_DOUBLE_EQ(shaped.p.PlainToNormalized(0.5), 0.7071067811865476);
    shaped.p.ApplyNormalized(0.7071067811865476);
    EXPECT_NEAR(shaped.p.Value(), 0.5, 1e-15);

    Defined wholeShaped(0, 1, 1.0, 2.0);
    wholeShaped.p.ApplyNormalized(0.7071067811865476);
    // Mapping back gives 0.5 or a hair above it, which step 1 rounds away from zero to 1.
    EXPECT_EQ(wholeShaped.p.Value(), 1.0); // 0.5 rounded away from zero
}

TEST(IParameter, PlainToNormalizedClamps) {
    Defined p(-15, 15, 1);
    EXPECT_EQ(p.p.PlainToNormalized(-100), 0.0);
    EXPECT_EQ(p.p.PlainToNormalized(100), 1.0);
    EXPECT_EQ(p.p.PlainToNormalized(0), 0.5);
    // A NaN plain value maps to 0 rather than passing through.
    EXPECT_EQ(p.p.PlainToNormalized(std::nan("")), 0.0);
}

TEST(IParameter, DefineRaisesMaximumAndKeepsShape) {
    IParameter p;
    p.DefineDouble("X", 0, 0, 0, 1, "", "", 0.0);
    // A maximum not above the minimum is raised, here from 0 to 1.
    EXPECT_EQ(p.Max(), 1.0);
    EXPECT_EQ(p.Shape(), 1.0); // shape 0 is not stored
    p.SetShapeExponent(2.4);
    p.SetShapeExponent(0.0);
    EXPECT_EQ(p.Shape(), 2.4);
}

TEST(IParameter, DefineDoubleKeepsDefaultAsGiven) {
    IParameter p;
    p.DefineDouble("X", 39, 20, 200, 1, "Hz", "", 2.4);
    EXPECT_EQ(p.Value(), 39.0);
    EXPECT_EQ(p.Default(), 39.0);
    EXPECT_EQ(p.Shape(), 2.4);
    EXPECT_STREQ(p.Label(), "Hz");
}

TEST(IParameter, PrecisionFromStep) {
    const struct {
        double step;
        int precision;
    } cases[] = {{1, 0}, {0.5, 1}, {0.01, 2}, {0.1, 1}, {3, 0}, {0.0000001, 6}};
    for (const auto& c : cases) {
        IParameter p;
        p.DefineDouble("X", 0, 0, 100, c.step, "", "", 1);
        EXPECT_EQ(p.Precision(), c.precision) << c.step;
    }
}

TEST(IParameter, FormatValueNumbers) {
    Defined p(-15, 15, 1);
    // -2.7 at precision 0 truncates toward zero to -2.
    EXPECT_EQ(Format(p.p, -2.7), "-2");
    EXPECT_EQ(Format(p.p, 0.5, true), "0"); // normalised, not rounded to the step
    // 0.55 normalised is 1.5 plain, which formatting truncates to 1 instead of rounding.
    EXPECT_EQ(Format(p.p, 0.55, true), "1");
    Defined tenths(-30, 30, 0.1);
    EXPECT_EQ(Format(tenths.p, -0.1), "-0.1");
}

TEST(IParameter, FormatValueNotFinite) {
    Defined p(-15, 15, 1);
    EXPECT_EQ(Format(p.p, std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(Format(p.p, -std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(Format(p.p, std::nan("")).find("nan") != std::string::npos, true);
    // A whole value beyond the int32 range is still written in full, not wrapped.
    EXPECT_EQ(Format(p.p, 1e20), "100000000000000000000"); // beyond int32, still whole
}

TEST(IParameter, EmptyDisplayTextShowsNumberAndLabel) {
    IParameter p;
    p.DefineDouble("Mode", 0, 0, 3, 1, "x", "", 1);
    p.AddValueText(0, "");
    p.AddValueText(1, "one");
    // The empty text for 0 is found, so the number is shown and UnitText falls back to the label;
    // value 2 has no text at all and also shows the label.
    EXPECT_EQ(Format(p, 0.0), "0");
    EXPECT_STREQ(p.UnitText(), "x");
    EXPECT_STREQ(p.ValueText(0), ""); // found, even though empty
    p.SetValue(1.0);
    EXPECT_STREQ(p.UnitText(), "");
    EXPECT_EQ(Format(p, 1.0, false, false), "1"); // display texts off
    p.SetValue(2.0);
    EXPECT_STREQ(p.UnitText(), "x");
}

TEST(IParameter, DisplayTextLookups) {
    IParameter p;
    p.DefineEnum("Q", 1, 3, "", "");
    p.AddValueText(0, "Wide");
    p.AddValueText(1, "Medium");
    p.AddValueText(2, "Narrow");
    EXPECT_EQ(p.ValueTextCount(), 3);
    EXPECT_STREQ(p.ValueText(2), "Narrow");
    // A missing value gives an empty text, not null.
    EXPECT_STREQ(p.ValueText(7), "");
    std::int32_t value = -1;
    EXPECT_STREQ(p.ValueTextAt(1, &value), "Medium");
    EXPECT_EQ(value, 1);
    value = -1;
    // ValueTextAt takes a position in the text list; a position past the end gives an empty text
    // and leaves the output value untouched.
    EXPECT_STREQ(p.ValueTextAt(3, &value), "");
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(p.ValueForText("Narrow", value));
    EXPECT_EQ(value, 2);
    value = 9;
    // Matching is exact and case-sensitive; on failure, including a null text, the output value
    // keeps what it held.
    EXPECT_FALSE(p.ValueForText("narrow", value));
    EXPECT_FALSE(p.ValueForText(nullptr, value));
    EXPECT_EQ(value, 9);
    p.SetValue(1.9); // possible with the 0.1 step: shows "Medium"
    // 1.9 truncates to entry 1, so it shows the text for 1.
    EXPECT_EQ(Format(p, p.Value()), "Medium");
}

TEST(IParameter, HostileNormalisedInput) {
    Defined shaped(35, 700, 1, 2.4);
    shaped.p.ApplyNormalized(0.5);
    const double before = shaped.p.Value();
    shaped.p.ApplyNormalized(std::nan(""));
    EXPECT_EQ(shaped.p.Value(), before);
    // A normalised value below 0 is clamped to 0 before the shape exponent is applied, giving the
    // minimum 35 instead of NaN; a NaN value is ignored and keeps the stored one.
    shaped.p.ApplyNormalized(-0.5); // x^2.4 of a negative number would be NaN
    EXPECT_EQ(shaped.p.Value(), 35.0);
    shaped.p.ApplyNormalized(7.0);
    EXPECT_EQ(shaped.p.Value(), 700.0);
    shaped.p.ApplyNormalized(std::numeric_limits<double>::infinity());
    EXPECT_EQ(shaped.p.Value(), 700.0);
    shaped.p.ApplyNormalized(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(shaped.p.Value(), 35.0);
}

TEST(IParameter, LongTextsAreCut) {
    IParameter p;
    const std::string longName(40, 'n');
    p.DefineDouble(longName.c_str(), 0, 0, 1, 1, std::string(50, 'l').c_str(), std::string(33, 'g').c_str(), 1);
    p.AddValueText(0, std::string(64, 't').c_str());
    // Each of these texts is cut to 31 characters.
    EXPECT_EQ(std::string(p.Name()), std::string(31, 'n'));
    EXPECT_EQ(std::string(p.Label()), std::string(31, 'l'));
    EXPECT_EQ(std::string(p.Group()), std::string(31, 'g'));
    EXPECT_EQ(std::string(p.ValueText(0)), std::string(31, 't'));
}

TEST(IParameter, EntryRulesDecideTheTextAndTheUnit) {
    struct Case {
        EntryRule rule;
        double value;
        const char* text;
    };
    // Truncate cuts 0.7 to 0, AtLeastHalf turns 0.5 and above on, and NonZero turns any value
    // other than 0 on.
    const Case cases[] = {
        {EntryRule::Truncate, 0.7, "off"},    {EntryRule::Truncate, 1.0, "on"},
        {EntryRule::AtLeastHalf, 0.4, "off"}, {EntryRule::AtLeastHalf, 0.5, "on"},
        {EntryRule::NonZero, 0.0, "off"},     {EntryRule::NonZero, 0.1, "on"},
    };
    for (const Case& c : cases) {
        IParameter p;
        p.DefineBool("Switch", false, "lbl", "");
        p.SetEntryRule(c.rule);
        SCOPED_TRACE(c.value);
        char text[IParameter::kTextSize];
        p.FormatValue(c.value, false, text, true);
        EXPECT_STREQ(text, c.text);
        p.SetValue(c.value);
        EXPECT_STREQ(p.UnitText(), ""); // a display text is shown, so no unit
        std::int32_t entry = -1;
        ASSERT_TRUE(p.EntryOf(c.value, entry));
        EXPECT_STREQ(p.ValueText(entry), c.text);
    }
    // The stored value of a normalised one, without storing it.
    IParameter p;
    p.DefineBool("Switch", false, "", "");
    // SteppedPlain computes what ApplyNormalized would store: 0.05 is half of a 0.1 step, rounded
    // away from zero to 0.1, while the stored value stays 0.
    EXPECT_DOUBLE_EQ(p.SteppedPlain(0.05), 0.1);
    EXPECT_EQ(p.Value(), 0.0);
    std::int32_t entry = 0;
    // EntryOf refuses NaN.
    EXPECT_FALSE(p.EntryOf(std::nan(""), entry));
}

// A Double that acts on its value cut down to a whole multiple of a step shows
// that value; the stored value is left alone.
TEST(IParameter, ActingStepDecidesTheText) {
    struct Case {
        double minimum, maximum, step, actingStep, value;
        double acting;
        const char* text;
    };
    // Traced: 751 with acting step 2 is 375.5 steps, cut toward zero to 375, giving 750; -3.5 is
    // -1.75 steps, cut to -1, giving -2, shown with the step's precision 1 as "-2.0".
    const Case cases[] = {
        {-15, 15, 3, 0, 2.7, 2.7, "2"},          // continuous: whole-number display truncates
        {-15, 15, 3, 1, 2.7, 2.0, "2"},          // whole decibels, toward zero
        {-15, 15, 3, 1, -2.7, -2.0, "-2"},
        {750, 15000, 1, 2, 751, 750, "750"},      // even hertz, toward zero
        {750, 15000, 1, 2, 15000, 15000, "15000"},
        {-30, 30, 0.1, 2, -3.5, -2.0, "-2.0"},    // odd negative whole numbers go up
        {-15, 15, 3, 1, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actingStep << " at " << c.value);
        Defined p(c.minimum, c.maximum, c.step);
        p.p.SetActingStep(c.actingStep);
        p.p.SetValue(c.value);
        // ActingValue returns the cut value while the stored value stays at the one set; a step of
        // 0 returns the value itself.
        EXPECT_EQ(p.p.ActingValue(c.value), c.acting);
        EXPECT_EQ(Format(p.p, c.value), c.text);
        EXPECT_EQ(p.p.Value(), c.value);
    }
    // Switches and lists keep their own entry rule.
    IParameter list;
    list.DefineEnum("List", 1, 3, "", "");
    list.SetActingStep(2.0);
    // An enum ignores the acting step, so 1.0 comes back unchanged.
    EXPECT_EQ(list.ActingValue(1.0), 1.0);
}
