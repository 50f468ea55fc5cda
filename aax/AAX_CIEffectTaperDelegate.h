#pragma once
// The taper of the plug-in's Double parameters: the same shaped travel as
// IParameter (normalised^shape across the range) without its rounding to
// the step, so the host's curve and the plug-in's agree.
#include <algorithm>
#include <cmath>
#include <new>

#include "aaxlayer/AAX_ITaperDelegate.h"

template <typename T = double>
class AAX_CIEffectTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CIEffectTaperDelegate(T minimum, T maximum, T shape) : minimum_(minimum), maximum_(maximum), shape_(shape) {}
    AAX_CIEffectTaperDelegate* Clone() const override { return new (std::nothrow) AAX_CIEffectTaperDelegate(*this); }
    T GetMaximumValue() const override { return maximum_; }
    T GetMinimumValue() const override { return minimum_; }
    // A value that is not a number counts as the minimum.
    T ConstrainRealValue(T value) const override {
        if (value > maximum_)
            return maximum_;
        if (value < minimum_ || std::isnan(value))
            return minimum_;
        return value;
    }
    T NormalizedToReal(double normalized) const override {
        return this->ConstrainRealValue(static_cast<T>(std::pow(normalized, shape_) * (maximum_ - minimum_) + minimum_));
    }
    double RealToNormalized(T real) const override {
        const T constrained = this->ConstrainRealValue(real);
        if (maximum_ == minimum_)
            return 0.0;
        const double x = std::pow((constrained - minimum_) / (maximum_ - minimum_), 1.0 / shape_);
        return std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
    }

private:
    T minimum_;
    T maximum_;
    T shape_;
};
