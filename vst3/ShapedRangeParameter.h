#pragma once
// The host's view of an Int or Double IParameter: a range parameter whose
// normalised travel is curved like the IParameter's own,
//   plain = min + (max - min) * normalised^shape,
//   normalised = ((plain - min) / (max - min))^(1 / shape), clamped to 0..1.
//
// Hosts convert through this object when they show a value, type one in, or
// reset a control to its default (ParameterInfo::defaultNormalizedValue). Kept
// in step with IParameter::ApplyNormalized / PlainToNormalized, so a host that
// sets its default or a typed-in value lands on the plain value it shows. With
// shape 1 this is exactly the linear RangeParameter.
// Controller thread only, like every parameter object.
#include "vst3layer/helpers/Parameter.h"

class ShapedRangeParameter final : public Steinberg::Vst::RangeParameter {
public:
    ShapedRangeParameter(const Steinberg::Vst::TChar* title, Steinberg::Vst::ParamID tag,
                         const Steinberg::Vst::TChar* units, double minPlain, double maxPlain,
                         double defaultPlain, double shape, Steinberg::int32 flags, Steinberg::Vst::UnitID unitID);

    Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
    Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
    double shape_;
};
