#pragma once
// The controller's parameter objects in registration order, found by index or id.
#include <memory>
#include <unordered_map>
#include <vector>

#include "vst3layer/helpers/Parameter.h"

namespace Steinberg::Vst {

class ParameterContainer {
public:
    // Takes ownership. A parameter whose id is already registered is refused:
    // it is destroyed and null is answered.
    Parameter* addParameter(std::unique_ptr<Parameter> parameter);
    Parameter* addParameter(Parameter* parameter) { return addParameter(std::unique_ptr<Parameter>(parameter)); }
    // A plain Parameter built from info.
    Parameter* addParameter(const ParameterInfo& info);

    int32 getParameterCount() const { return static_cast<int32>(parameters_.size()); }
    // Null for an index outside 0 .. count - 1 or an unknown id.
    Parameter* getParameterByIndex(int32 index) const;
    Parameter* getParameter(ParamID id) const;

    void removeAll();

private:
    std::vector<std::unique_ptr<Parameter>> parameters_;
    std::unordered_map<ParamID, Parameter*> byId_;
};

} // namespace Steinberg::Vst
