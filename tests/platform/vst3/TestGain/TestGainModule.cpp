// The module's exported entry points: the factory with its one class.
#include "TestGain.h"
#include "vst3layer/helpers/CPluginFactory.h"
#include "vst3layer/helpers/ModuleHandle.h"
#include "vst3layer/interfaces/ModuleExports.h"

using namespace Steinberg;

extern "C" {

// Loading succeeds only when the module can find its own handle.
VST3LAYER_EXPORT bool InitDll() { return vst3layer::moduleHandle() != nullptr; }

// Unloading needs no cleanup here and always succeeds.
VST3LAYER_EXPORT bool ExitDll() { return true; }

VST3LAYER_EXPORT IPluginFactory* GetPluginFactory() {
    // Later calls get the same factory, with one more reference for that caller.
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    try {
        const PFactoryInfo factoryInfo(testgain::kVendor, "https://example.invalid/testgain",
                                       "tests@example.invalid", PFactoryInfo::kUnicode);
        // Kept in gPluginFactory so that later calls reuse it instead of building another.
        gPluginFactory = new CPluginFactory(factoryInfo);
        const PClassInfo2 classInfo(testgain::kClassId, PClassInfo::kManyInstances, Vst::kVstAudioEffectClass,
                                    testgain::kClassName, Vst::kSimpleModeSupported, "Fx|Tools", testgain::kVendor,
                                    testgain::kVersion, "VST 3.7.7");
        // The one class allows many instances, each made by TestGain::create.
        gPluginFactory->registerClass(&classInfo, &testgain::TestGain::create);
    } catch (...) {
        return nullptr;  // nothing may throw into the host
    }
    return gPluginFactory;
}

}
