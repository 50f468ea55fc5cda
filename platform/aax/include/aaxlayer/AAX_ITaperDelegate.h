#pragma once
// Tapers: how a parameter's normalised value (0 to 1) maps to its real value.
#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

template <typename T>
class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() = default;
    // A new copy owned by the caller; null when memory runs out.
    virtual AAX_ITaperDelegate* Clone() const = 0;
    virtual T GetMaximumValue() const = 0;
    virtual T GetMinimumValue() const = 0;
    virtual T ConstrainRealValue(T value) const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T real) const = 0;
};

// false below 0.5, true from 0.5 on.
template <typename T>
class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CBinaryTaperDelegate* Clone() const override { return new (std::nothrow) AAX_CBinaryTaperDelegate(*this); }
    T GetMaximumValue() const override { return static_cast<T>(true); }
    T GetMinimumValue() const override { return static_cast<T>(false); }
    T ConstrainRealValue(T value) const override { return static_cast<T>(value != T{}); }
    T NormalizedToReal(double normalized) const override { return static_cast<T>(normalized >= 0.5); }
    double RealToNormalized(T real) const override { return real != T{} ? 1.0 : 0.0; }
};

// A straight line from min to max. RealPrecision above 0 rounds real values
// to 1/RealPrecision; an integral T is always rounded to the nearest whole
// value. A normalised value outside 0 to 1 (or not a number) is limited first.
template <typename T, int RealPrecision = 1000>
class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CLinearTaperDelegate(T minimum, T maximum) : minimum_(minimum), maximum_(maximum) {}
    AAX_CLinearTaperDelegate* Clone() const override { return new (std::nothrow) AAX_CLinearTaperDelegate(*this); }
    T GetMaximumValue() const override { return maximum_; }
    T GetMinimumValue() const override { return minimum_; }
    T ConstrainRealValue(T value) const override {
        const T low = std::min(minimum_, maximum_);
        const T high = std::max(minimum_, maximum_);
        return value > high ? high : value < low ? low : value;
    }
    T NormalizedToReal(double normalized) const override {
        const double x = std::isnan(normalized) ? 0.0 : std::clamp(normalized, 0.0, 1.0);
        double real = x * (static_cast<double>(maximum_) - static_cast<double>(minimum_)) + static_cast<double>(minimum_);
        if constexpr (RealPrecision > 0)
            real = std::round(real * RealPrecision) / RealPrecision;
        if constexpr (std::is_integral_v<T>)
            real = std::round(real);
        return ConstrainRealValue(static_cast<T>(real));
    }
    double RealToNormalized(T real) const override {
        const double span = static_cast<double>(maximum_) - static_cast<double>(minimum_);
        if (span == 0.0)
            return 0.0;
        const double x = (static_cast<double>(ConstrainRealValue(real)) - static_cast<double>(minimum_)) / span;
        return std::clamp(x, 0.0, 1.0);
    }

private:
    T minimum_;
    T maximum_;
};
