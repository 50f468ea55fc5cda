// The VST 3 module's exported functions.
#include "ModuleEntry.h"

#include <mutex>

#include "CairoFontFaces.h"
#include "PluginClass.h"
#include "vst3layer/helpers/CPluginFactory.h"
#include "vst3layer/helpers/ModuleHandle.h"
#include "vst3layer/interfaces/ModuleExports.h"

using namespace Steinberg;

void* ModuleInstanceHandle = nullptr;

extern "C" {

// Called by the first ModuleEntry, which has just kept the handle.
VST3LAYER_EXPORT bool InitDll() {
    ModuleInstanceHandle = vst3layer::moduleHandle();
    return true;
}

// The host may unload the module next: the fonts cairo was given are closed
// while their code and bytes are still here (cairo's caches outlive us).
VST3LAYER_EXPORT bool ExitDll() {
    CairoFontFaces::Instance().CloseAll();
    return true;
}

// The one factory: made on the first call, then handed out again with one
// more reference per call. After the host has released it completely the
// next call makes a new one. The lock only keeps two threads that call at
// once from making two factories.
VST3LAYER_EXPORT IPluginFactory* GetPluginFactory() {
    static std::mutex creation;
    std::lock_guard guard(creation);
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    CPluginFactory* factory = nullptr;
    try {
        factory = new CPluginFactory(PluginFactoryInfo());
        factory->registerClass(&PluginClassInfo(), &CreateVst3Component);
    } catch (...) {
        if (factory != nullptr)
            factory->release();
        return nullptr; // nothing may throw into the host
    }
    gPluginFactory = factory;
    return factory;
}

}
