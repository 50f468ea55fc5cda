// The hosting helper every host of the project uses (render tool, tests):
// load, create, initialise, state, and teardown in the hosts' order.
#include <gtest/gtest.h>

#include "TestGainIds.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostedPlugin.h"

namespace {

TEST(HostedPlugin, LoadsTheFirstAudioEffectAndKeepsItsStateThroughStreams) {
    std::string error;
    auto plugin = vst3layer::HostedPlugin::Load(TESTGAIN_BUNDLE, error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_TRUE(plugin->Complete());
    EXPECT_EQ(plugin->ClassName(), testgain::kClassName);
    EXPECT_EQ(plugin->BinaryPath(), std::string(TESTGAIN_BINARY));
    vst3layer::HostApplication host("Hosted Plugin Test");
    ASSERT_EQ(plugin->Initialize(&host), Steinberg::kResultOk);
    ASSERT_EQ(plugin->SetActive(true), Steinberg::kResultOk);
    plugin->SetProcessing(true);
    std::vector<unsigned char> state;
    ASSERT_EQ(plugin->SaveState(state), Steinberg::kResultOk);
    EXPECT_FALSE(state.empty());
    EXPECT_EQ(plugin->RestoreState(state), Steinberg::kResultOk);
    plugin.reset(); // processing off, inactive, terminated, released, unloaded: no crash, no leak
}

TEST(HostedPlugin, RefusesWhatIsNoPlugin) {
    std::string error;
    EXPECT_EQ(vst3layer::HostedPlugin::Load("/nonexistent.vst3", error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(vst3layer::HostedPlugin::Load(MODULE_WITHOUT_ENTRY, error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
