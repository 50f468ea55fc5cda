// The ACF entry points of a module. Linked into every bundle by
// zv_add_aax_bundle; the module defines GetEffectDescriptions and DllMain.
#include <atomic>

#include "aaxlayer/AAX_Exports.h"

namespace {

// The handle of the last ACFStartup, handed to DllMain again at shutdown.
std::atomic<void*> startedHandle{nullptr};

} // namespace

extern "C" {

AAXLAYER_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection) {
    if (collection == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    try {
        return GetEffectDescriptions(collection);
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT; // nothing may throw into the host
    }
}

AAXLAYER_EXPORT AAX_Result ACFStartup(void* moduleHandle) {
    startedHandle.store(moduleHandle);
    DllMain(moduleHandle, DLL_PROCESS_ATTACH, nullptr);
    return AAX_SUCCESS;
}

AAXLAYER_EXPORT AAX_Result ACFShutdown() {
    DllMain(startedHandle.load(), DLL_PROCESS_DETACH, nullptr);
    return AAX_SUCCESS;
}

AAXLAYER_EXPORT AAX_Result ACFCanUnloadNow() { return AAX_SUCCESS; }

AAXLAYER_EXPORT AAX_Result ACFGetSDKVersion(std::uint64_t* version) {
    if (version == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *version = kAAXLayerSDKVersion;
    return AAX_SUCCESS;
}

}
