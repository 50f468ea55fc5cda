/*
 * Supplies the factory and class records a host reads, each a function-local static built on its
 * first call, and the create function registered with them.
 */
#include "PluginClass.h"

#include <memory>

#include "IEffectVST3.h"

using namespace Steinberg;

const PFactoryInfo& PluginFactoryInfo() {
    static const PFactoryInfo info(product::kVst3Vendor, "", "", PFactoryInfo::kUnicode);
    return info;
}

const PClassInfo2& PluginClassInfo() {
    static const PClassInfo2 info(kPluginClassId, PClassInfo::kManyInstances, Vst::kVstAudioEffectClass,
                                  product::kEffectName, Vst::kSimpleModeSupported, product::kVst3Category, "",
                                  product::kVersionText, "VST 3.5.2");
    return info;
}

FUnknown* CreateVst3Component(void*) {
    std::unique_ptr<IEffectBase> object(CreatePluginObject());
    auto* effect = dynamic_cast<IEffectVST3*>(object.get());
    if (effect == nullptr)
        return nullptr; // none made, or not a VST 3 object: it goes again
    // Ownership passes to the caller only once the cast succeeds; until then the unique_ptr
    // deletes the object on the early return or on an exception.
    object.release();
    return static_cast<Vst::IAudioProcessor*>(effect);
}
