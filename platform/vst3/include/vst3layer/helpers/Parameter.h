#pragma once
// Controller-side parameter objects: a plain parameter, a linear range and a list of texts.
//
// Each keeps its ParameterInfo (what getParameterInfo reports) and its current
// normalised value. Conversions follow the published behaviour hosts know:
//   Parameter           plain == normalised; text: "On"/"Off" for a one-step
//                       parameter, else the normalised value with `precision` decimals
//   RangeParameter      continuous: plain = min + normalised * (max - min);
//                       stepCount n > 0: plain = min + min(n, floor(normalised * (n + 1)))
//                       and normalised = (plain - min) / n; text: the plain value
//                       (a whole number when stepCount > 1)
//   StringListParameter entry index = min(n, floor(normalised * (n + 1))) with
//                       n = entries - 1 = stepCount; normalised = index / n
// Controller thread only (no locking): hosts call the controller from one thread.
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/Units.h"

#include <string>
#include <vector>

namespace Steinberg::Vst {

class Parameter {
public:
    Parameter();
    explicit Parameter(const ParameterInfo& info);
    // title, units and shortTitle may be null (empty); defaultValueNormalized is clamped to 0..1.
    Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr, ParamValue defaultValueNormalized = 0.,
              int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
              const TChar* shortTitle = nullptr);
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter() = default;

    const ParameterInfo& getInfo() const { return info_; }
    ParameterInfo& getInfo() { return info_; }
    UnitID getUnitID() const { return info_.unitId; }
    void setUnitID(UnitID unitID) { info_.unitId = unitID; }

    ParamValue getNormalized() const { return valueNormalized_; }
    // Clamps to 0..1; answers whether the value changed.
    virtual bool setNormalized(ParamValue value);

    virtual void toString(ParamValue valueNormalized, String128 string) const;
    // Answers false (value untouched) when the text is not understood.
    virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    virtual ParamValue toPlain(ParamValue valueNormalized) const;
    virtual ParamValue toNormalized(ParamValue plainValue) const;

    // Decimals shown by toString, 0 to 16.
    int32 getPrecision() const { return precision_; }
    void setPrecision(int32 decimals);

protected:
    ParameterInfo info_{};
    ParamValue valueNormalized_ = 0.;
    int32 precision_ = 4;
};

class RangeParameter : public Parameter {
public:
    // A range of zero width maps every normalised value to minPlain.
    RangeParameter(const TChar* title, ParamID tag, const TChar* units = nullptr, ParamValue minPlain = 0.,
                   ParamValue maxPlain = 1., ParamValue defaultValuePlain = 0., int32 stepCount = 0,
                   int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
                   const TChar* shortTitle = nullptr);

    ParamValue getMin() const { return minPlain_; }
    ParamValue getMax() const { return maxPlain_; }
    void setMin(ParamValue value) { minPlain_ = value; }
    void setMax(ParamValue value) { maxPlain_ = value; }

    void toString(ParamValue valueNormalized, String128 string) const override;
    // Reads a plain number, clamps it into the range and normalises it.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

private:
    ParamValue minPlain_;
    ParamValue maxPlain_;
};

class StringListParameter : public Parameter {
public:
    StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                        int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                        UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

    // Appends an entry (null reads as ""); stepCount becomes entries - 1.
    void appendString(const TChar* string);
    // Answers false for an index outside the list.
    bool replaceString(int32 index, const TChar* string);
    int32 getEntryCount() const { return static_cast<int32>(strings_.size()); }

    // An index outside the list gives "".
    void toString(ParamValue valueNormalized, String128 string) const override;
    // Exact match of an entry's text.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

private:
    std::vector<std::u16string> strings_;
};

} // namespace Steinberg::Vst
