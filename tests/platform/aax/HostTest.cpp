// The simulated host's core against the test effect: registration into the
// host's collection, instances per configuration with host-owned render
// contexts, batches, chunks and the effect base's result codes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestGainEffect.h"
#include "aaxlayer/AAX_Exports.h"
#include "aaxlayer/hosting/AaxInstance.h"

namespace {

using namespace aaxhost;

// Tests the simulated AAX host against the test gain effect. The fixture loads the effect's
// description into a HostCollection and looks the effect up by its identifier. Make then builds an
// AaxInstance at 48 kHz with one stem format for both input and output, and reports the host's
// error text when creation fails. The tests cover matching components by stem format, context
// slots that hold the effect's pointer, batch rendering, parameter requests the host answers,
// chunk save and restore, and the module's exported entry points.
class AaxHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetEffectDescriptions(&collection), AAX_SUCCESS);
        effect = collection.Effect(kTestGainEffectId);
        ASSERT_NE(effect, nullptr);
    }
    std::unique_ptr<AaxInstance> Make(AAX_EStemFormat format) {
        std::string error;
        auto instance = AaxInstance::Create(*effect, format, format, 48000.0f, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    HostCollection collection;
    const HostEffectDescriptor* effect = nullptr;
};

TEST_F(AaxHostTest, CollectionRecordsTheDescription) {
    EXPECT_EQ(effect->Names(), std::vector<std::string>{"TestGain"});
    ASSERT_EQ(effect->Components().size(), 2u);
    const HostComponentDescriptor& mono = *effect->Components()[0];
    EXPECT_EQ(mono.Properties().ValueOr(AAX_eProperty_InputStemFormat, 0), AAX_eStemFormat_Mono);
    // The mono component exposes five context slots, and its instance field is exactly one pointer
    // wide.
    EXPECT_EQ(mono.ContextSlotCount(), 5);
    EXPECT_EQ(mono.Field(kTestFieldInstance)->size, static_cast<std::int32_t>(sizeof(void*)));
    EXPECT_EQ(effect->ComponentFor(AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo), effect->Components()[1]);
    // Components are matched on both the input and the output format, and there is no mono-in,
    // stereo-out component.
    EXPECT_EQ(effect->ComponentFor(AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo), nullptr);
    EXPECT_EQ(collection.ManufacturerNames(), std::vector<std::string>{"Test"});
    EXPECT_EQ(collection.PackageVersion(), 0x10000u);
}

TEST_F(AaxHostTest, DescriptorsRefuseWhatTheyCannotKeep) {
    HostCollection other;
    AAX_IEffectDescriptor* descriptor = other.NewDescriptor();
    AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
    EXPECT_EQ(component->AddAudioIn(0), AAX_SUCCESS);
    EXPECT_EQ(component->AddAudioOut(0), AAX_ERROR_NULL_OBJECT);  // field taken
    // A negative field index and private data with a negative size are refused as well.
    EXPECT_EQ(component->AddAudioOut(-1), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(component->AddPrivateData(1, -4, 0), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(descriptor->AddComponent(component), AAX_ERROR_NULL_OBJECT); // no process procedure
    HostPropertyMap foreign;
    // A property map built apart from the descriptor is refused. With no map the process procedure
    // is accepted, and the component can then be added, but only once.
    EXPECT_EQ(component->AddProcessProc_Native(&TestGainEffect::RenderAll, &foreign, nullptr, nullptr, nullptr),
              AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(component->AddProcessProc_Native(&TestGainEffect::RenderAll, nullptr, nullptr, nullptr, nullptr),
              AAX_SUCCESS);
    EXPECT_EQ(descriptor->AddComponent(component), AAX_SUCCESS);
    EXPECT_EQ(descriptor->AddComponent(component), AAX_ERROR_NULL_OBJECT);
    // An effect needs a descriptor, and a descriptor can be added under an identifier only once.
    EXPECT_EQ(other.AddEffect("x", nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(other.AddEffect("x", descriptor), AAX_SUCCESS);
    EXPECT_EQ(other.AddEffect("x", descriptor), AAX_ERROR_NULL_OBJECT);
}

TEST_F(AaxHostTest, InstancePerConfigurationFindsItselfThroughItsPrivateData) {
    auto mono = Make(AAX_eStemFormat_Mono);
    ASSERT_NE(mono, nullptr);
    TestGainEffect* stored = nullptr;
    // The slot holds raw pointer bytes, so memcpy reads them back, and they point at the
    // instance's own effect.
    std::memcpy(&stored, mono->ContextSlots()[kTestFieldInstance], sizeof stored);
    EXPECT_EQ(stored, &mono->Effect());
    std::string error;
    // The test effect has no LCR component, so creation fails and fills in the error text.
    EXPECT_EQ(AaxInstance::Create(*effect, AAX_eStemFormat_LCR, AAX_eStemFormat_LCR, 48000.0f, error), nullptr);
    EXPECT_FALSE(error.empty());
    std::int32_t count = 0;
    mono->Effect().GetNumberOfParameters(&count);
    EXPECT_EQ(count, 3);
    // Each of the three parameters was registered with the instance's automation host.
    EXPECT_EQ(mono->Automation().Registered().size(), 3u);
}

TEST_F(AaxHostTest, OneBatchRendersSeveralInstancesAndBlockLengthsMayChange) {
    auto a = Make(AAX_eStemFormat_Stereo);
    auto b = Make(AAX_eStemFormat_Stereo);
    ASSERT_EQ(b->Effect().SetParameterNormalizedValue("gain", 0.25), AAX_SUCCESS); // gain 0.5
    // Block lengths change from batch to batch, 64, 17 and then 256 frames, without the instances
    // being created again.
    for (const std::int32_t frames : {64, 17, 256}) {
        std::vector<float> left(frames, 1.0f), right(frames, -1.0f);
        std::vector<float> outA[2] = {std::vector<float>(frames), std::vector<float>(frames)};
        std::vector<float> outB[2] = {std::vector<float>(frames), std::vector<float>(frames)};
        float* in[2] = {left.data(), right.data()};
        float* oa[2] = {outA[0].data(), outA[1].data()};
        float* ob[2] = {outB[0].data(), outB[1].data()};
        a->PrepareBlock(in, oa, frames);
        b->PrepareBlock(in, ob, frames);
        AaxInstance::RenderBatch({a.get(), b.get()});
        // Instance a at its default gain passes the right channel's -1 through unchanged, while b
        // scales the left channel's 1 to 0.5.
        EXPECT_EQ(outA[1][frames - 1], -1.0f);
        EXPECT_EQ(outB[0][frames - 1], 0.5f);
    }
    auto* gain = static_cast<TestGainEffect*>(&a->Effect());
    // The effect saw the transport that this host instance supplied during rendering.
    EXPECT_EQ(gain->LastTransport(), a->Transport());
}

TEST_F(AaxHostTest, HostAnswersSetRequestsWithUpdatesAndCountsChanges) {
    auto instance = Make(AAX_eStemFormat_Mono);
    AAX_IEffectParameters& params = instance->Effect();
    // Unknown identifiers are refused for both sets and updates.
    EXPECT_EQ(params.SetParameterNormalizedValue("nope", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(params.UpdateParameterNormalizedValue("nope", 0.5, AAX_eUpdateSource_Automation),
              AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(params.TouchParameter("gain"), AAX_SUCCESS);
    // Unlike the recording delegate, this host answers the set, so the value reads back as 1.0 and
    // counts as one change.
    EXPECT_EQ(params.SetParameterNormalizedValue("gain", 1.0), AAX_SUCCESS);
    EXPECT_EQ(params.ReleaseParameter("gain"), AAX_SUCCESS);
    double value = 0.0;
    params.GetParameterNormalizedValue("gain", &value);
    EXPECT_EQ(value, 1.0);
    std::int32_t changes = 0;
    params.GetNumberOfChanges(&changes);
    EXPECT_EQ(changes, 1);
    AAX_CString text;
    EXPECT_EQ(params.GetParameterValueString("gain", &text, 32), AAX_SUCCESS);
    // Normalized 1.0 shows as 2.00x. Together with 0.25 giving gain 0.5 and 0.75 giving 1.5, this
    // is a linear gain from 0 to 2.
    EXPECT_EQ(text, "2.00x");
    EXPECT_EQ(params.GetParameterValueString("mode", &text, 32), AAX_SUCCESS);
    EXPECT_EQ(text, "Mid");
    EXPECT_EQ(params.GetParameterValueFromString("mode", &value, "High"), AAX_SUCCESS);
    // The text High parses to normalized 1.0 for the mode parameter.
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(params.GetMasterBypassParameter(&text), AAX_SUCCESS);
    EXPECT_EQ(text, AAX_CEffectParameters::kMasterBypassID);
    // Only indexes 0 to 2 exist for the three parameters.
    EXPECT_EQ(params.GetParameterIDFromIndex(3, &text), AAX_ERROR_INVALID_PARAMETER_ID);
}

TEST_F(AaxHostTest, ChunkRoundTripAndRefusals) {
    auto source = Make(AAX_eStemFormat_Mono);
    auto target = Make(AAX_eStemFormat_Mono);
    source->Effect().SetParameterNormalizedValue("gain", 0.75);
    HostChunk chunk;
    ASSERT_EQ(source->SaveChunk(0, chunk), AAX_SUCCESS);
    EXPECT_EQ(chunk.id, kTestGainChunkId);
    // The chunk holds the gain as one double, so normalized 0.75 restores as gain 1.5.
    EXPECT_EQ(chunk.data.size(), sizeof(double));
    ASSERT_EQ(target->RestoreChunk(chunk), AAX_SUCCESS);
    EXPECT_EQ(static_cast<TestGainEffect&>(target->Effect()).Gain(), 1.5);
    // Only chunk index 0 exists, and a chunk whose id does not match is refused.
    EXPECT_EQ(target->SaveChunk(1, chunk), AAX_ERROR_INVALID_CHUNK_INDEX);
    chunk.id = 0;
    EXPECT_EQ(target->RestoreChunk(chunk), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST(AaxModuleExports, RegisterWithoutCollectionAndTheVersion) {
    // Registering without a collection fails, and the SDK version query needs a pointer to write
    // into.
    EXPECT_EQ(ACFRegisterPlugin(nullptr), AAX_ERROR_NULL_OBJECT);
    std::uint64_t version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), AAX_SUCCESS);
    EXPECT_EQ(version, kAAXLayerSDKVersion);
    EXPECT_EQ(ACFGetSDKVersion(nullptr), AAX_ERROR_NULL_OBJECT);
}

} // namespace
