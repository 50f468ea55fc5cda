/*
 * Owns parameters in insertion order, which getParameterByIndex follows, and indexes them by id in
 * byId_. The raw pointers in byId_ point into the owning vector's objects, so the two containers
 * must be changed together.
 */
#include "vst3layer/helpers/ParameterContainer.h"

namespace Steinberg::Vst {

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter) {
    if (parameter == nullptr) return nullptr;
    const ParamID id = parameter->getInfo().id;
    // A duplicate id is refused with nullptr, and the passed parameter is destroyed when it goes
    // out of scope.
    if (byId_.contains(id)) return nullptr;
    Parameter* added = parameter.get();
    parameters_.push_back(std::move(parameter));
    byId_.emplace(id, added);
    return added;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info) {
    return addParameter(std::make_unique<Parameter>(info));
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const {
    if (index < 0 || index >= getParameterCount()) return nullptr;
    return parameters_[static_cast<std::size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const {
    const auto found = byId_.find(id);
    return found != byId_.end() ? found->second : nullptr;
}

void ParameterContainer::removeAll() {
    // The index is emptied before the owning vector, so it never holds pointers to destroyed
    // parameters.
    byId_.clear();
    parameters_.clear();
}

} // namespace Steinberg::Vst
