/*
 * Holds one parameter's definition, its conversions between plain and normalised values, and its
 * display texts. Define calls set the range, step and display precision, and they set the kind
 * only while it is still None, so the first kind set stays. Host values pass through SteppedPlain
 * before they are stored. FormatValue and UnitText use EntryOf to pick a display text through
 * FindText, which scans the packed IValueText records in texts_.
 */
#include "IParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
// A null source becomes the empty text, and snprintf cuts anything past 31 characters and
// terminates, so the fixed fields stay C strings.
void CopyText(char (&dest)[IParameter::kTextSize], const char* src) {
    if (src == nullptr)
        src = "";
    std::snprintf(dest, sizeof dest, "%s", src);
}

// value truncated toward zero as an int32; false when it does not fit.
bool TruncateToInt(double value, std::int32_t& out) {
    const double truncated = std::trunc(value);
    // The test is negated so that NaN, for which every comparison is false, fails along with the
    // infinities.
    if (!(truncated >= std::numeric_limits<std::int32_t>::min() &&
          truncated <= std::numeric_limits<std::int32_t>::max()))
        return false;
    out = static_cast<std::int32_t>(truncated);
    return true;
}
} // namespace

IParameter::IParameter() noexcept = default;
IParameter::~IParameter() = default;

void IParameter::DefineDouble(const char* name, double defaultValue, double minimum, double maximum,
                              double step, const char* label, const char* group, double shape) {
    // DefineBool and DefineEnum set their own kind before they call here, so this line leaves that
    // kind in place.
    if (kind_ == ParameterKind::None)
        kind_ = ParameterKind::Double;
    CopyText(name_, name);
    CopyText(label_, label);
    CopyText(group_, group);
    minimum_ = minimum;
    SetValue(defaultValue);
    step_ = step;
    default_ = defaultValue;
    // Keeps the range at least one step wide: min 0, max 0 and step 1 give max 1, and an Enum with
    // count 1 gets max 0.1.
    maximum_ = std::max(maximum, minimum + step);

    // Decimals needed to show the step as a whole number, at most 6.
    precision_ = 0;
    // Multiplies the step by ten until it is whole: 0.25 becomes 2.5 and then 25, so the precision
    // is 2. A whole step gives 0.
    for (double working = step; working != std::floor(working) && precision_ < 6; working *= 10.0)
        ++precision_;

    SetShapeExponent(shape);
}

void IParameter::DefineBool(const char* name, bool defaultValue, const char* label, const char* group) {
    if (kind_ == ParameterKind::None)
        kind_ = ParameterKind::Bool;
    // One tenth, not 1: a Bool can hold values such as 0.7.
    DefineDouble(name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 0.1, label, group, 1.0);
    AddValueText(0, "off");
    AddValueText(1, "on");
}

void IParameter::DefineEnum(const char* name, std::int32_t defaultValue, std::int32_t count,
                            const char* label, const char* group) {
    if (kind_ == ParameterKind::None)
        kind_ = ParameterKind::Enum;
    DefineDouble(name, defaultValue, 0.0, static_cast<double>(count) - 1.0, 0.1, label, group, 1.0);
}

void IParameter::AddValueText(std::int32_t value, const char* text) {
    const std::int32_t count = ValueTextCount();
    const auto entrySize = static_cast<std::int32_t>(sizeof(IValueText));
    // Grows by one packed IValueText. The recount below confirms the growth took effect before the
    // entry is written.
    texts_.SetSize((count + 1) * entrySize, false);
    if (ValueTextCount() != count + 1)
        return;
    IValueText& entry = static_cast<IValueText*>(texts_.Data())[count];
    entry.value = value;
    std::snprintf(entry.text, sizeof entry.text, "%s", text != nullptr ? text : "");
}

void IParameter::SetShapeExponent(double shape) {
    if (shape != 0.0)
        shape_ = shape;
}

void IParameter::ApplyNormalized(double normalised) {
    if (std::isnan(normalised))
        return;
    SetValue(SteppedPlain(normalised));
}

double IParameter::SteppedPlain(double normalised) const {
    if (std::isnan(normalised))
        return normalised;
    // Outside 0 to 1 a shape other than 1 would give NaN or a value below the
    // minimum; hosts may send anything.
    double v = NormalizedToPlain(std::clamp(normalised, 0.0, 1.0));
    // Kinds other than Double snap to the nearest step by adding half and flooring, so a Bool
    // given 0.74 lands near 0.7. A Double is rounded only when its step is exactly 1.
    if (kind_ != ParameterKind::Double) {
        if (step_ > 0.0)
            v = std::floor(v / step_ + 0.5) * step_;
    } else if (step_ == 1.0) {
        v = std::round(v); // halves away from zero
    }
    // Rounding up to a step can land past the maximum, and this cap brings it back.
    return std::min(v, maximum_);
}

bool IParameter::EntryOf(double plain, std::int32_t& entry) const {
    if (std::isnan(plain))
        return false;
    switch (entryRule_) {
    case EntryRule::AtLeastHalf:
        entry = plain >= 0.5 ? 1 : 0;
        return true;
    case EntryRule::NonZero:
        entry = plain != 0.0 ? 1 : 0;
        return true;
    case EntryRule::Truncate:
        break;
    }
    // Truncate: 2.9 gives 2 and -0.9 gives 0, and the result is false beyond the int32 range.
    return TruncateToInt(plain, entry);
}

double IParameter::ActingValue(double plain) const {
    if (kind_ != ParameterKind::Double || !(actingStep_ > 0.0) || !std::isfinite(plain))
        return plain;
    // Cuts to a whole number first and then to a multiple of the step, both toward zero. With step
    // 2, 7.9 gives 7, then 3.5, then 3, so 6; -7.9 gives -6.
    return std::trunc(std::trunc(plain) / actingStep_) * actingStep_;
}

double IParameter::NormalizedToPlain(double normalised) const {
    return std::pow(normalised, shape_) * (maximum_ - minimum_) + minimum_;
}

double IParameter::PlainToNormalized(double plain) const {
    // The negated test also turns NaN into the minimum.
    if (!(plain >= minimum_))
        plain = minimum_;
    plain = std::min(plain, maximum_);
    // With min 0, max 100 and shape 2, plain 25 gives 0.25^(1/2) = 0.5.
    const double normalised = std::pow((plain - minimum_) / (maximum_ - minimum_), 1.0 / shape_);
    if (!(normalised >= 0.0))
        return 0.0;
    return std::min(normalised, 1.0);
}

const IValueText* IParameter::FindText(std::int32_t value) const {
    const IValueText* texts = Texts();
    // The scan runs in the order the texts were added, so the first entry with a repeated value
    // wins.
    for (std::int32_t i = 0, n = ValueTextCount(); i < n; ++i)
        if (texts[i].value == value)
            return &texts[i];
    return nullptr;
}

void IParameter::FormatValue(double value, bool isNormalised, char* out, bool useDisplayTexts) const {
    constexpr std::size_t kOut = kTextSize;
    if (isNormalised)
        value = NormalizedToPlain(value);
    std::int32_t shown = 0;
    if (useDisplayTexts && EntryOf(value, shown)) {
        const IValueText* entry = FindText(shown);
        if (entry != nullptr && entry->text[0] != '\0') {
            std::snprintf(out, kOut, "%s", entry->text);
            return;
        }
    }
    value = ActingValue(value);
    std::int32_t whole = 0;
    const bool fits = TruncateToInt(value, whole);
    // At precision 0 a finite value prints truncated, not rounded, so 3.7 shows 3. Finite values
    // outside int32 use %.0f, so 3e10 shows 30000000000.
    if (precision_ > 0 || !std::isfinite(value))
        std::snprintf(out, kOut, "%.*f", precision_, value);
    else if (fits)
        std::snprintf(out, kOut, "%d", whole);
    else
        std::snprintf(out, kOut, "%.0f", std::trunc(value));
}

const char* IParameter::ValueText(std::int32_t value) const {
    const IValueText* entry = FindText(value);
    return entry != nullptr ? entry->text : "";
}

const char* IParameter::UnitText() const {
    std::int32_t whole = 0;
    if (EntryOf(Value(), whole)) {
        const IValueText* entry = FindText(whole);
        // While a non-empty display text is shown, the label is suppressed, so a text such as on
        // stands without a unit.
        if (entry != nullptr && entry->text[0] != '\0')
            return "";
    }
    return label_;
}

std::int32_t IParameter::ValueTextCount() const {
    return texts_.Size() / static_cast<std::int32_t>(sizeof(IValueText));
}

const char* IParameter::ValueTextAt(std::int32_t index, std::int32_t* value) const {
    if (index < 0 || index >= ValueTextCount())
        return "";
    if (value != nullptr)
        *value = Texts()[index].value;
    return Texts()[index].text;
}

bool IParameter::ValueForText(const char* text, std::int32_t& value) const {
    if (text == nullptr)
        return false;
    const IValueText* texts = Texts();
    for (std::int32_t i = 0, n = ValueTextCount(); i < n; ++i) {
        // The match is exact and case-sensitive, and the first equal text wins.
        if (std::strcmp(texts[i].text, text) == 0) {
            value = texts[i].value;
            return true;
        }
    }
    return false;
}
