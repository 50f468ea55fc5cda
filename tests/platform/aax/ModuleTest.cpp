// The test effect built as a real bundle and loaded the way the simulated
// host loads any AAX module.
#include <gtest/gtest.h>

#include "aaxlayer/hosting/AaxInstance.h"
#include "aaxlayer/hosting/AaxModule.h"
#include "bundle/BundleModule.h"

namespace {

using namespace aaxhost;

TEST(AaxModule, LoadsRegistersInstantiatesAndRenders) {
    std::string error;
    // Load returns null for a bundle it cannot open and puts the reason in error, which the
    // assertion prints.
    auto module = AaxModule::Load(TEST_GAIN_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(module->RegisterResult(), AAX_SUCCESS);
    const HostEffectDescriptor* effect = module->FirstEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(module->Collection().Effects().front().id, "com.test.aax.Gain");
    {
        auto instance = AaxInstance::Create(*effect, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, 44100.0f, error);
        ASSERT_NE(instance, nullptr) << error;
        // The gain parameter's taper runs from 0 to 2, so normalized 1.0 sets gain 2 and the last
        // input sample 1.0 comes out as 2.0.
        instance->Effect().SetParameterNormalizedValue("gain", 1.0);
        float in[4] = {0.25f, 0.5f, -0.5f, 1.0f};
        float out[4] = {};
        float* inputs[1] = {in};
        float* outputs[1] = {out};
        instance->Render(inputs, outputs, 4);
        EXPECT_EQ(out[3], 2.0f);
        HostChunk chunk;
        // Chunk index 0 is the effect's 'TGN1' chunk, which holds the gain as one double, hence 8
        // bytes.
        ASSERT_EQ(instance->SaveChunk(0, chunk), AAX_SUCCESS);
        EXPECT_EQ(chunk.data.size(), 8u);
    }
}

TEST(AaxModule, RefusesWhatIsNoModule) {
    std::string error;
    EXPECT_EQ(AaxModule::Load("/nonexistent.aaxplugin", error), nullptr);
    EXPECT_NE(error.find("no plug-in binary"), std::string::npos);
    // The trailing slash of the input adds no second separator; only the first 31 characters are
    // compared.
    EXPECT_EQ(zvbundle::BinaryPath("/x/Name.aaxplugin/").substr(0, 31), "/x/Name.aaxplugin/Contents/x86_");
}

} // namespace
