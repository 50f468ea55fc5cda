/*
 * Keeps one parameter's real value of type T and converts it to and from the host's normalized 0
 * to 1 range through the taper delegate, while the display delegate turns the real value into text
 * and back. Once an automation delegate is set, SetNormalizedValue, SetToDefaultValue, Touch and
 * Release only post requests to the host, and the stored value changes only when the host answers
 * through UpdateNormalizedValue. Without a delegate, a set is applied at once and Touch and
 * Release do nothing.
 */
#pragma once
// AAX_CParameter<T>: a parameter on bool, int32 or double with its taper and
// display delegates. It keeps its own copies of both delegates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "aaxlayer/AAX_HostInterfaces.h"
#include "aaxlayer/AAX_IDisplayDelegate.h"
#include "aaxlayer/AAX_IParameter.h"
#include "aaxlayer/AAX_ITaperDelegate.h"

template <typename T>
class AAX_CParameter final : public AAX_IParameter {
public:
    // Throws std::bad_alloc when a delegate cannot be copied (construction
    // happens in the effect's initialisation, which answers with a result).
    AAX_CParameter(AAX_CParamID identifier, const char* name, T defaultValue, const AAX_ITaperDelegate<T>& taper,
                   const AAX_IDisplayDelegate<T>& display, bool automatable)
        : identifier_(identifier != nullptr ? identifier : ""), name_(name != nullptr ? name : ""),
          taper_(taper.Clone()), display_(display.Clone()), automatable_(automatable) {
        // Clone answers null instead of throwing when memory runs out, so this check turns that
        // into bad_alloc rather than leaving a null delegate for later calls to dereference.
        if (!taper_ || !display_)
            throw std::bad_alloc();
        // The default passes through the taper's ConstrainRealValue once, and the current value
        // starts equal to it.
        default_ = taper_->ConstrainRealValue(defaultValue);
        value_ = default_;
    }

    AAX_CParamID Identifier() const override { return identifier_.c_str(); }
    const AAX_CString& Name() const override { return name_; }
    bool Automatable() const override { return automatable_; }
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override { delegate_ = delegate; }

    void SetNumberOfSteps(std::uint32_t steps) override { steps_ = steps; }
    std::uint32_t GetNumberOfSteps() const override { return steps_; }
    void SetType(AAX_EParameterType type) override { type_ = type; }
    AAX_EParameterType GetType() const override { return type_; }

    double GetNormalizedValue() const override { return taper_->RealToNormalized(value_); }
    // With a delegate, value_ is left unchanged here; the host's later
    // UpdateParameterNormalizedValue stores it.
    void SetNormalizedValue(double normalized) override {
        if (delegate_ != nullptr)
            delegate_->PostSetValueRequest(Identifier(), Limited(normalized));
        else
            UpdateNormalizedValue(normalized);
    }
    void UpdateNormalizedValue(double normalized) override { value_ = taper_->NormalizedToReal(Limited(normalized)); }
    double GetNormalizedDefaultValue() const override { return taper_->RealToNormalized(default_); }
    void SetToDefaultValue() override { SetNormalizedValue(GetNormalizedDefaultValue()); }

    bool GetValueString(AAX_CString* text) const override {
        return text != nullptr && display_->ValueToString(value_, text);
    }
    bool GetValueString(std::int32_t maxChars, AAX_CString* text) const override {
        return text != nullptr && display_->ValueToString(value_, maxChars, text);
    }
    // The parsed real is constrained before normalizing; on failure or null output nothing is
    // written.
    bool GetNormalizedValueFromString(const AAX_CString& text, double* normalized) const override {
        T real{};
        if (normalized == nullptr || !display_->StringToValue(text, &real))
            return false;
        *normalized = taper_->RealToNormalized(taper_->ConstrainRealValue(real));
        return true;
    }

    bool GetValueAsBool(bool* value) const override { return Read(value); }
    bool GetValueAsInt32(std::int32_t* value) const override { return Read(value); }
    bool GetValueAsDouble(double* value) const override { return Read(value); }

    void Touch() override {
        if (delegate_ != nullptr)
            delegate_->PostTouchRequest(Identifier());
    }
    void Release() override {
        if (delegate_ != nullptr)
            delegate_->PostReleaseRequest(Identifier());
    }

    T RealValue() const { return value_; }

private:
    // NaN becomes 0.0 and out-of-range input is clamped, e.g. 1.7 gives 1.0 and -0.2 gives 0.0.
    static double Limited(double normalized) { return std::isnan(normalized) ? 0.0 : std::clamp(normalized, 0.0, 1.0); }
    template <typename U>
    bool Read(U* value) const {
        // Only the accessor matching T succeeds: on AAX_CParameter<double>, GetValueAsInt32
        // answers false and leaves its output untouched.
        if constexpr (std::is_same_v<U, T>) {
            if (value == nullptr)
                return false;
            *value = value_;
            return true;
        } else {
            return false;
        }
    }

    // A stored copy, so the pointer Identifier() returns stays valid as long as the parameter
    // lives.
    AAX_CString identifier_;
    AAX_CString name_;
    std::unique_ptr<AAX_ITaperDelegate<T>> taper_;
    std::unique_ptr<AAX_IDisplayDelegate<T>> display_;
    bool automatable_;
    T default_{};
    T value_{};
    std::uint32_t steps_ = 0;
    AAX_EParameterType type_ = AAX_eParameterType_Continuous;
    // Not owned; null until SetAutomationDelegate.
    AAX_IAutomationDelegate* delegate_ = nullptr;
};
