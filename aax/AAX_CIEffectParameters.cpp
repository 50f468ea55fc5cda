/*
 * Declares one native algorithm component per call and runs the host's batch of render contexts.
 * DescribeComponent lays out the fields that IRenderContext mirrors, including a pointer-sized
 * private slot. ResetFieldData writes the instance's own address into that slot, and
 * RenderAllInstances reads it back from each context to reach that instance's RenderInstance.
 */
#include "AAX_CIEffectParameters.h"

#include <cstring>

AAX_Result AAX_CIEffectParameters::ResetFieldData(AAX_CFieldIndex field, void* data,
                                                  std::uint32_t size) const noexcept {
    if (data == nullptr)
        return AAX_SUCCESS;
    // Every byte is zeroed first, so a block too small for a pointer leaves a null instance that
    // RenderAllInstances skips.
    std::memset(data, 0, size);
    if (field == kFieldInstance && size >= sizeof(AAX_CIEffectParameters*)) {
        const AAX_CIEffectParameters* self = this;
        // memcpy makes no assumption about the alignment of the host's block.
        std::memcpy(data, &self, sizeof self);
    }
    return AAX_SUCCESS;
}

void AAX_CIEffectParameters::RenderInstance(IRenderContext*) {}

AAX_Result AAX_CIEffectParameters::DescribeComponent(AAX_IEffectDescriptor& descriptor, const IAlgorithmSetup& setup) {
    AAX_IComponentDescriptor* component = descriptor.NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Results are OR-ed, so every addition is still attempted and any failure leaves the result
    // non-zero.
    AAX_Result result = AAX_SUCCESS;
    // MIDI that is not wanted keeps its field as a 4-byte placeholder.
    if (setup.globalMidiWanted)
        result |= component->AddMIDINode(kFieldGlobalMidi, AAX_eMIDINodeType_Global, setup.globalMidiNodeName,
                                         setup.globalMidiChannelMask);
    else
        result |= component->AddPrivateData(kFieldGlobalMidi, 4, 0);
    if (setup.inputMidiWanted)
        result |= component->AddMIDINode(kFieldInputMidi, AAX_eMIDINodeType_LocalInput, setup.inputMidiNodeName,
                                         setup.inputMidiChannelMask);
    else
        result |= component->AddPrivateData(kFieldInputMidi, 4, 0);
    if (setup.transportWanted)
        result |= component->AddMIDINode(kFieldTransport, AAX_eMIDINodeType_Transport, setup.transportNodeName, 0xFFFF);
    result |= component->AddAudioIn(kFieldAudioIn);
    result |= component->AddAudioOut(kFieldAudioOut);
    result |= component->AddAudioBufferLength(kFieldBufferLength);
    // No meters and no auxiliary output stems in this plug-in.
    result |= component->AddPrivateData(kFieldMeters, 4, 0);
    // The slot holds a pointer: as many bytes as one has.
    result |= component->AddPrivateData(kFieldInstance, static_cast<std::int32_t>(sizeof(AAX_CIEffectParameters*)), 0);

    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties == nullptr)
        return result | AAX_ERROR_NULL_OBJECT;
    if (setup.usesClientGui)
        properties->AddProperty(AAX_eProperty_UsesClientGUI, 1); // its result does not count
    result |= properties->AddProperty(AAX_eProperty_LatencyContribution, setup.latency);
    result |= properties->AddProperty(AAX_eProperty_InputStemFormat, setup.inputStemFormat);
    result |= properties->AddProperty(AAX_eProperty_OutputStemFormat, setup.outputStemFormat);
    result |= properties->AddProperty(AAX_eProperty_CanBypass, setup.canBypass ? 1 : 0);
    result |= properties->AddProperty(AAX_eProperty_ManufacturerID, static_cast<std::int32_t>(setup.manufacturerId));
    result |= properties->AddProperty(AAX_eProperty_ProductID, static_cast<std::int32_t>(setup.productId));
    result |= properties->AddProperty(AAX_eProperty_PlugInID_Native, static_cast<std::int32_t>(setup.pluginIdNative));
    // The AudioSuite ID is declared only when the setup gives one.
    if (setup.pluginIdAudioSuite != AAX_CTypeID_None)
        result |= properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                          static_cast<std::int32_t>(setup.pluginIdAudioSuite));
    // RenderAllInstances becomes the native process procedure; it reads back the instance slot
    // that ResetFieldData fills.
    result |= component->AddProcessProc_Native(&RenderAllInstances, properties, nullptr, nullptr, nullptr);
    return result | descriptor.AddComponent(component);
}

void AAX_CIEffectParameters::RenderAllInstances(void* const* first, const void* end) {
    if (first == nullptr || end == nullptr)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(first);
    const auto stop = reinterpret_cast<std::uintptr_t>(end);
    // Counted in pointer units, rounded up; none when end lies before first.
    const std::uintptr_t count = stop > begin ? (stop - begin + sizeof(void*) - 1) / sizeof(void*) : 0;
    for (std::uintptr_t i = 0; i < count; ++i) {
        auto* context = static_cast<IRenderContext*>(first[i]);
        // A missing context or empty slot skips only that entry, so the other instances in the
        // batch still render.
        if (context == nullptr || context->instance == nullptr)
            continue;
        AAX_CIEffectParameters* instance = nullptr;
        // The slot holds the address bytes ResetFieldData copied in; a zeroed slot reads as null
        // and is skipped.
        std::memcpy(&instance, context->instance, sizeof instance);
        if (instance != nullptr)
            instance->RenderInstance(context);
    }
}
