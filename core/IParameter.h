#pragma once
// One plug-in parameter: kind, plain value, range, step, shape, default,
// display precision, name, unit label, group and optional display texts.
//
// Every conversion between plain and normalised values, every rounding to the
// step and every value text is made here, so all host formats and the editor
// agree. Normalised = ((plain - min) / (max - min)) ^ (1 / shape), in 0 to 1.
//
// Threads: defined on the constructing thread; afterwards values change under
// the plug-in lock (except a VST 3 host's direct normalised set), while the
// editor reads them without it. The plain value is therefore one atomic double.
#include <atomic>
#include <cstdint>

#include "HeapBlock.h"

enum class ParameterKind : std::int32_t { None = 0, Bool = 1, Int = 2, Enum = 3, Double = 4 };

// One display text of a parameter.
struct IValueText {
    std::int32_t value;
    char text[32]; // at most 31 characters and a terminating zero
};

// How the plug-in reads a switch or list value (Bool, Enum) as one of its
// display texts: the value truncated toward zero (the default), on from 0.5
// up, or on for anything but exactly 0. Texts and host conversions use the
// same rule, so what is shown is what is heard.
enum class EntryRule : std::int32_t { Truncate, AtLeastHalf, NonZero };

class IParameter {
public:
    static constexpr int kTextSize = 32; // names, labels, groups and display texts

    IParameter() noexcept;
    ~IParameter();
    IParameter(const IParameter&) = delete;
    IParameter& operator=(const IParameter&) = delete;

    // Definition, by the plug-in class while it builds its parameter table.
    // Texts longer than 31 characters are cut to 31.
    void DefineDouble(const char* name, double defaultValue, double minimum, double maximum, double step,
                      const char* label, const char* group, double shape);
    void DefineBool(const char* name, bool defaultValue, const char* label, const char* group);
    // Range 0 to count - 1 with a step of one tenth; the caller adds the texts.
    void DefineEnum(const char* name, std::int32_t defaultValue, std::int32_t count, const char* label,
                    const char* group);
    void AddValueText(std::int32_t value, const char* text);
    // Keeps the current shape when given exactly 0.
    void SetShapeExponent(double shape);

    // Sets the plain value from a normalised one: raised to the shape, scaled
    // into the range, rounded to the step (kinds other than Double; a Double
    // with step exactly 1 to a whole number), capped at the maximum. Input
    // outside 0 to 1 is clamped into it; a NaN input changes nothing.
    void ApplyNormalized(double normalised);
    // The plain value ApplyNormalized would store (rounded to the step,
    // capped), without storing it; NaN for a NaN input.
    double SteppedPlain(double normalised) const;
    // The display-text value a plain value stands for under the entry rule;
    // false when it has none (not a number, or beyond the int range).
    bool EntryOf(double plain, std::int32_t& entry) const;
    void SetEntryRule(EntryRule rule) { entryRule_ = rule; }
    EntryRule GetEntryRule() const { return entryRule_; }
    // Some Double parameters act on their value cut down to a whole multiple
    // of a whole-number step, toward zero (bands in whole decibels, a section
    // that only runs on even hertz). 0, the default: the value acts as stored.
    // Only what is shown follows this; the stored value stays as it is.
    void SetActingStep(double step) { actingStep_ = step; }
    double ActingStep() const { return actingStep_; }
    // The plain value the plug-in acts on for a stored plain value: the value
    // itself, or cut down to the acting step. Kinds other than Double and
    // values that are not finite come back unchanged.
    double ActingValue(double plain) const;
    // The plain value on this parameter's travel, normalised^shape x (max -
    // min) + min, neither clamped nor rounded.
    double NormalizedToPlain(double normalised) const;
    // Clamped into 0 to 1; a NaN plain value counts as the minimum.
    double PlainToNormalized(double plain) const;
    double NormalizedValue() const { return PlainToNormalized(Value()); }

    // The text shown for a value: a display text (when asked for and one
    // matches the value's entry, EntryOf), else the acting value (ActingValue)
    // with the display precision ("%d" of the truncated value at precision 0). Writes
    // at most 32 bytes including the terminator. Values that are not finite
    // print as "nan", "inf" or "-inf".
    void FormatValue(double value, bool isNormalised, char* out, bool useDisplayTexts) const;
    // The first display text of this value, "" when there is none.
    const char* ValueText(std::int32_t value) const;
    // "" while the current value shows a non-empty display text, else the label.
    const char* UnitText() const;
    std::int32_t ValueTextCount() const;
    // The index-th display text in the order added and its value (when value is
    // not null); "" and nothing written for an index outside the list.
    const char* ValueTextAt(std::int32_t index, std::int32_t* value) const;
    // The value of the first display text equal to text byte for byte.
    bool ValueForText(const char* text, std::int32_t& value) const;

    const char* Name() const { return name_; }
    const char* Label() const { return label_; }
    const char* Group() const { return group_; }
    ParameterKind Kind() const { return kind_; }
    double Value() const { return value_.load(std::memory_order_relaxed); }
    // Direct write of the plain value, unchecked: state restore and the
    // plug-in's own reactions clamp or choose it themselves.
    void SetValue(double plain) { value_.store(plain, std::memory_order_relaxed); }
    double Min() const { return minimum_; }
    double Max() const { return maximum_; }
    double Step() const { return step_; }
    double Shape() const { return shape_; }
    double Default() const { return default_; }
    std::int32_t Precision() const { return precision_; }
    bool Automatable() const { return automatable_; }

private:
    const IValueText* Texts() const { return static_cast<const IValueText*>(texts_.Data()); }
    const IValueText* FindText(std::int32_t value) const;

    ParameterKind kind_ = ParameterKind::None;
    EntryRule entryRule_ = EntryRule::Truncate;
    double actingStep_ = 0.0; // 0: a Double acts on its stored value
    std::atomic<double> value_{0.0};
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double step_ = 1.0;
    double shape_ = 1.0;
    double default_ = 0.0;
    std::int32_t precision_ = 0;
    char name_[kTextSize] = {};
    char label_[kTextSize] = {};
    char group_[kTextSize] = {};
    bool automatable_ = true;
    HeapBlock texts_{4096}; // IValueText entries in the order added
};
