#pragma once
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg {

// Base of the component and the edit controller. When initialize does not
// answer kResultOk the host releases the object at once without terminate.
class IPluginBase : public FUnknown {
public:
    // context: the host's context object (it answers IHostApplication).
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;

    static constexpr Uid iid = makeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

protected:
    ~IPluginBase() = default;
};

} // namespace Steinberg
