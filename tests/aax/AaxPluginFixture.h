#pragma once
// The equaliser as the simulated host sees it, in this process: the effect
// described into a host collection (GetEffectDescriptions, called as the
// ACF registration calls it) and instances made through its creation
// procedure with host-owned render contexts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IEffectAAX.h"
#include "ZarvikVeltaro.h"
#include "aaxlayer/AAX_Exports.h"
#include "aaxlayer/hosting/AaxInstance.h"

namespace aaxtest {

class AaxPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStdout(); // the description prints its inputs lines
        const AAX_Result described = GetEffectDescriptions(&collection);
        descriptionOutput = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(described, AAX_SUCCESS);
        effect = collection.Effect("com.Zarvik.aax.ZarvikVeltaro");
        ASSERT_NE(effect, nullptr);
    }

    std::unique_ptr<aaxhost::AaxInstance> Make(AAX_EStemFormat format, float rate = 44100.0f) {
        std::string error;
        auto instance = aaxhost::AaxInstance::Create(*effect, format, format, rate, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }
    static ZarvikVeltaro& Plugin(aaxhost::AaxInstance& instance) {
        return dynamic_cast<ZarvikVeltaro&>(instance.Effect());
    }

    aaxhost::HostCollection collection;
    const aaxhost::HostEffectDescriptor* effect = nullptr;
    std::string descriptionOutput;
};

// Host-owned channel buffers of one block.
struct Block {
    Block(std::int32_t channels, std::int32_t frames, float value = 0.0f)
        : in(channels, std::vector<float>(frames, value)), out(channels, std::vector<float>(frames, 0.0f)) {
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
};

// Renders one block with stdout captured; answers what was printed.
inline std::string RenderCaptured(aaxhost::AaxInstance& instance, Block& block, std::int32_t frames) {
    ::testing::internal::CaptureStdout();
    instance.Render(block.inPointers.data(), block.outPointers.data(), frames);
    return ::testing::internal::GetCapturedStdout();
}

} // namespace aaxtest
