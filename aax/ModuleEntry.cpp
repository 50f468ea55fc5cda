// The AAX module's own entry code; the ACF exports come from the AAX layer.
#include "ModuleEntry.h"

#include <memory>
#include <new>

#include "AAX_CEffectGUI_IEFFECT.h"
#include "CairoFontFaces.h"
#include "EffectDescription.h"
#include "IEffectAAX.h"
#include "PluginCreation.h"
#include "ProductDescription.h"
#include "aaxlayer/AAX_Exports.h"

void* ModuleInstanceHandle = nullptr;

int DllMain(void* instance, std::uint32_t reason, void*) {
    ModuleInstanceHandle = instance;
    // Shutdown: the host may unload the module next, so the fonts cairo was
    // given are closed while their code and bytes are still here.
    if (reason == DLL_PROCESS_DETACH)
        CairoFontFaces::Instance().CloseAll();
    return 1;
}

AAX_Result GetEffectDescriptions(AAX_ICollection* collection) {
    if (collection == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    const aax_description::EffectTexts texts{
        product::kAaxEffectNames, product::kAaxManufacturerNames,
        product::kChannelConfiguration, product::kAaxEffectId,
        product::kAaxCategory, static_cast<std::uint32_t>(product::kVersion),
        static_cast<AAX_CTypeID>(product::kMakerCode), static_cast<AAX_CTypeID>(product::kUniqueCode)};
    return aax_description::DescribeEffect(*collection, texts);
}

AAX_IEffectParameters* CreateAaxEffectParameters() {
    std::unique_ptr<IEffectBase> object(CreatePluginObject());
    auto* effect = dynamic_cast<IEffectAAX*>(object.get());
    if (effect == nullptr)
        return nullptr; // none made, or not an AAX object: it goes again
    object.release();
    return effect;
}

AAX_IEffectGUI* CreateAaxEffectGUI() { return new (std::nothrow) AAX_CEffectGUI_IEFFECT(); }
