/*
 * Implements the gain effect and its module entry point for the AAX layer tests.
 * GetEffectDescriptions registers one effect with a mono and a stereo component, plus a factory
 * that makes a TestGainEffect. Each component routes audio in, audio out, the block length, a
 * private instance slot and a transport node to the static process procedure RenderAll.
 * ResetFieldData must run for the instance field before rendering: it stores the instance pointer
 * in that private block, and RenderAll reads it back from each context to hand the slots to
 * RenderOne. The chunk methods save and restore the gain as one raw double.
 */
#include "TestGainEffect.h"

#include <cstring>
#include <map>

#include "aaxlayer/AAX_CParameter.h"
#include "aaxlayer/AAX_Exports.h"

// Registers three parameters: a binary bypass, a gain with a linear taper from 0 to 2 (default 1)
// shown with two decimals and unit x, and a mode.
AAX_Result TestGainEffect::EffectInit() {
    mParameterManager.AddParameter(new AAX_CParameter<bool>(kMasterBypassID, "Master Bypass", false,
                                                            AAX_CBinaryTaperDelegate<bool>(),
                                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true));
    mParameterManager.AddParameter(new AAX_CParameter<double>(
        "gain", "Gain", 1.0, AAX_CLinearTaperDelegate<double, 0>(0.0, 2.0),
        AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double, 2, 0>(), "x"), true));
    // Labels for mode values 0 to 2, the same range as the mode's taper.
    const std::map<std::int32_t, AAX_CString> modes{{0, "Low"}, {1, "Mid"}, {2, "High"}};
    auto* mode = new AAX_CParameter<std::int32_t>("mode", "Mode", 1, AAX_CLinearTaperDelegate<std::int32_t, 0>(0, 2),
                                                  AAX_CStringDisplayDelegate<std::int32_t>(modes), false);
    // Three steps, one for each label in modes.
    mode->SetNumberOfSteps(3);
    mode->SetType(AAX_eParameterType_Discrete);
    return mParameterManager.AddParameter(mode);
}

// For the instance field with a large enough buffer, writes the bytes of this pointer into the
// private block that DescribeComponent sized to one pointer; any other field, a short buffer or
// null data goes to the base class.
AAX_Result TestGainEffect::ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) const noexcept {
    if (field != kTestFieldInstance || size < sizeof(TestGainEffect*) || data == nullptr)
        return AAX_CEffectParameters::ResetFieldData(field, data, size);
    const TestGainEffect* self = this;
    std::memcpy(data, &self, sizeof self);
    return AAX_SUCCESS;
}

// Only index 0 names a chunk; any other index writes identifier 0 and returns the invalid-index
// error.
AAX_Result TestGainEffect::GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept {
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *identifier = index == 0 ? kTestGainChunkId : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result TestGainEffect::GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept {
    if (identifier != kTestGainChunkId)
        return AAX_CEffectParameters::GetChunkSize(identifier, size);
    *size = sizeof(double);
    return AAX_SUCCESS;
}

// Writes the gain's real value (0 to 2, not normalized) as 8 raw bytes; an unknown id or a null
// chunk returns the invalid-id error.
AAX_Result TestGainEffect::GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept {
    if (identifier != kTestGainChunkId || chunk == nullptr)
        return AAX_ERROR_INVALID_CHUNK_ID;
    const double gain = Gain();
    chunk->fSize = sizeof gain;
    std::memcpy(AAX_ChunkData(chunk), &gain, sizeof gain);
    return AAX_SUCCESS;
}

// Accepts only 'TGN1' chunks of exactly 8 bytes. The stored value is the real gain, so halving
// maps it onto the 0 to 2 taper: 2.0 becomes 1.0, 0.5 becomes 0.25.
AAX_Result TestGainEffect::SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept {
    if (identifier != kTestGainChunkId || chunk == nullptr || chunk->fSize != sizeof(double))
        return AAX_ERROR_INVALID_CHUNK_ID;
    double gain = 0.0;
    std::memcpy(&gain, AAX_ChunkData(chunk), sizeof gain);
    ++mNumPlugInChanges;
    return SetParameterNormalizedValue("gain", gain / 2.0);
}

// Returns the real, not normalized, value; EffectInit must have run first, since the looked-up
// parameter is dereferenced without a check.
double TestGainEffect::Gain() const {
    double gain = 0.0;
    mParameterManager.GetParameterByID("gain")->GetValueAsDouble(&gain);
    return gain;
}

bool TestGainEffect::Bypassed() const {
    bool bypassed = false;
    mParameterManager.GetParameterByID(kMasterBypassID)->GetValueAsBool(&bypassed);
    return bypassed;
}

// Walks the contexts in [instancesBegin, instancesEnd). Each context is an array of field pointers
// indexed by TestGainField, and the instance field points at the block ResetFieldData filled. A
// context whose block still holds null is skipped.
void TestGainEffect::RenderAll(void* const* instancesBegin, const void* instancesEnd) {
    for (void* const* context = instancesBegin; context < instancesEnd; ++context) {
        auto* const* slots = static_cast<void* const*>(*context);
        TestGainEffect* self = nullptr;
        std::memcpy(&self, slots[kTestFieldInstance], sizeof self);
        if (self != nullptr)
            self->RenderOne(slots);
    }
}

// The channel count comes from the controller's output stem format, 1 for mono and 2 for stereo.
// Bypass forces gain 1; otherwise an input of 0.5 at gain 2 gives 1.0.
void TestGainEffect::RenderOne(void* const* slots) {
    auto* const* inputs = static_cast<float* const*>(slots[kTestFieldInputs]);
    auto* const* outputs = static_cast<float* const*>(slots[kTestFieldOutputs]);
    const std::int32_t frames = *static_cast<const std::int32_t*>(slots[kTestFieldFrames]);
    // Kept so LastTransport can report it.
    lastTransport_ = static_cast<AAX_IMIDINode*>(slots[kTestFieldTransport])->GetTransport();
    AAX_EStemFormat format = AAX_eStemFormat_None;
    Controller()->GetOutputStemFormat(&format);
    const float gain = Bypassed() ? 1.0f : static_cast<float>(Gain());
    for (std::int32_t ch = 0; ch < AAX_STEM_FORMAT_CHANNEL_COUNT(format); ++ch)
        for (std::int32_t i = 0; i < frames; ++i)
            outputs[ch][i] = inputs[ch][i] * gain;
}

namespace {

// nothrow new yields null instead of throwing when allocation fails.
AAX_IEffectParameters* CreateTestGainEffect() { return new (std::nothrow) TestGainEffect(); }

// Field numbers match TestGainField so RenderAll and RenderOne find each slot. Results are ORed,
// and AAX_SUCCESS is zero, so the return stays success only if every call succeeded.
AAX_Result DescribeComponent(AAX_IEffectDescriptor& effect, AAX_EStemFormat format) {
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = component->AddAudioIn(kTestFieldInputs);
    result |= component->AddAudioOut(kTestFieldOutputs);
    result |= component->AddAudioBufferLength(kTestFieldFrames);
    result |= component->AddPrivateData(kTestFieldInstance, sizeof(TestGainEffect*), 0);
    result |= component->AddMIDINode(kTestFieldTransport, AAX_eMIDINodeType_Transport, "Transport", 0xFFFF);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Both formats come from the one argument, so input and output channel counts match.
    result |= properties->AddProperty(AAX_eProperty_InputStemFormat, format);
    result |= properties->AddProperty(AAX_eProperty_OutputStemFormat, format);
    result |= component->AddProcessProc_Native(&TestGainEffect::RenderAll, properties, nullptr, nullptr, nullptr);
    return result | effect.AddComponent(component);
}

} // namespace

// The effect joins the collection only if describing it fully succeeded; the manufacturer name and
// package version are set either way.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection) {
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = effect->AddName("TestGain");
    result |= DescribeComponent(*effect, AAX_eStemFormat_Mono);
    result |= DescribeComponent(*effect, AAX_eStemFormat_Stereo);
    result |= effect->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&CreateTestGainEffect),
                                 kAAX_ProcPtrID_Create_EffectParameters);
    if (result == AAX_SUCCESS)
        result = collection->AddEffect(kTestGainEffectId, effect);
    collection->SetManufacturerName("Test");
    collection->SetPackageVersion(0x10000);
    return result;
}

int DllMain(void*, std::uint32_t, void*) { return 1; }
