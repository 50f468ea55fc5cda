#pragma once
// The host's view of an Int or Double IParameter: a range parameter whose
// conversions are the IParameter's own (SteppedPlain and ActingValue one way,
// PlainToNormalized the other), so a host that shows a value, types one in, or
// resets a control to its default (ParameterInfo::defaultNormalizedValue)
// lands on the plain value the plug-in acts on. The plain value is therefore
// rounded to the step where the plug-in rounds it (a step of exactly 1).
// Controller thread only, like every parameter object. The IParameter must
// outlive this object (both belong to the same plug-in object).
#include "IParameter.h"
#include "vst3layer/helpers/Parameter.h"

class ShapedRangeParameter final : public Steinberg::Vst::RangeParameter {
public:
    ShapedRangeParameter(const Steinberg::Vst::TChar* title, Steinberg::Vst::ParamID tag,
                         const Steinberg::Vst::TChar* units, const IParameter& parameter, Steinberg::int32 flags,
                         Steinberg::Vst::UnitID unitID);

    // Input outside 0 to 1 is clamped into it; NaN counts as 0.
    Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
    Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
    const IParameter& parameter_;
};
