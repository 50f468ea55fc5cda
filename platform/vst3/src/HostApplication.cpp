/*
 * A minimal host application object: it answers FUnknown and IHostApplication, writes name_ into a
 * String128, and turns down every createInstance with kResultFalse, clearing the out pointer when
 * one is given.
 */
#include "vst3layer/hosting/HostApplication.h"

#include "vst3layer/helpers/FObject.h"
#include "vst3layer/helpers/String16.h"

namespace vst3layer {

using namespace Steinberg;

tresult HostApplication::queryInterface(const TUID queriedIid, void** obj) {
    return answerInterfaces<FUnknown, IHostApplication>(queriedIid, this, obj);
}

tresult HostApplication::getName(Vst::String128 name) {
    if (name == nullptr) return kInvalidArgument;
    copyUtf8ToString128(name_, name);
    return kResultOk;
}

tresult HostApplication::createInstance(TUID /*cid*/, TUID /*queriedIid*/, void** obj) {
    if (obj != nullptr) *obj = nullptr;
    return kResultFalse;
}

} // namespace vst3layer
