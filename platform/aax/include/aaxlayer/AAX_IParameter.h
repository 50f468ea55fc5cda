#pragma once
// One host-visible parameter of an effect, as the host and the effect see it.
//
// Threads: values are read and written on the host's threads; the effect
// keeps its own processing copy of each value, so nothing here is touched by
// the audio thread.
#include <cstdint>

#include "aaxlayer/AAX.h"

class AAX_IAutomationDelegate;

class AAX_IParameter {
public:
    virtual ~AAX_IParameter() = default;

    virtual AAX_CParamID Identifier() const = 0;
    virtual const AAX_CString& Name() const = 0;
    virtual bool Automatable() const = 0;
    // Set by the parameter manager when the effect registers the parameter.
    virtual void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) = 0;

    virtual void SetNumberOfSteps(std::uint32_t steps) = 0;
    virtual std::uint32_t GetNumberOfSteps() const = 0;
    virtual void SetType(AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;

    virtual double GetNormalizedValue() const = 0;
    // A change the plug-in wants: a request to the host's automation delegate
    // when there is one (the host answers with UpdateParameterNormalizedValue
    // on the effect), else straight UpdateNormalizedValue.
    virtual void SetNormalizedValue(double normalized) = 0;
    // Stores a value the host has accepted (limited to 0 to 1 through the taper).
    virtual void UpdateNormalizedValue(double normalized) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;

    // The display text of the current value; false when there is none.
    virtual bool GetValueString(AAX_CString* text) const = 0;
    virtual bool GetValueString(std::int32_t maxChars, AAX_CString* text) const = 0;
    // The normalised value a text names; false when it names none.
    virtual bool GetNormalizedValueFromString(const AAX_CString& text, double* normalized) const = 0;

    // Typed reads of the real value: false when the parameter holds another type.
    virtual bool GetValueAsBool(bool* value) const = 0;
    virtual bool GetValueAsInt32(std::int32_t* value) const = 0;
    virtual bool GetValueAsDouble(double* value) const = 0;

    // Start and end of a user gesture, through the automation delegate.
    virtual void Touch() = 0;
    virtual void Release() = 0;
};
