// What a careless or hostile host may send: values that are not finite,
// parameter indexes outside the list, sample rates the equaliser is not made
// for; and host calls on one thread while another renders.
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "AaxPluginFixture.h"
#include "ParameterIndex.h"

namespace {

using namespace aaxtest;

// "" (the master bypass), then "1" to "23".
std::vector<std::string> AllIdentifiers() {
    std::vector<std::string> identifiers{""};
    for (std::int32_t i = 1; i <= kParameterCount; ++i)
        identifiers.push_back(std::to_string(i));
    return identifiers;
}

TEST_F(AaxPluginTest, NonFiniteHostValuesChangeNeitherSide) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    ZarvikVeltaro& plugin = Plugin(*instance);
    // Every parameter away from its minimum first, so a fall to it shows.
    for (const std::string& id : AllIdentifiers())
        ASSERT_EQ(params.UpdateParameterNormalizedValue(id.c_str(), 0.75, AAX_eUpdateSource_Automation), AAX_SUCCESS);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double bad : {kNaN, kInfinity, -kInfinity}) {
        for (const std::string& id : AllIdentifiers()) {
            SCOPED_TRACE("value " + std::to_string(bad) + ", parameter \"" + id + "\"");
            double hostBefore = -1.0;
            params.GetParameterNormalizedValue(id.c_str(), &hostBefore);
            const std::int32_t index = id.empty() ? -1 : std::stoi(id) - 1;
            const double pluginBefore = index >= 0 ? plugin.ParameterAt(index)->Value() : 0.0;
            std::int32_t changesBefore = 0;
            params.GetNumberOfChanges(&changesBefore);

            EXPECT_EQ(params.UpdateParameterNormalizedValue(id.c_str(), bad, AAX_eUpdateSource_Automation),
                      AAX_SUCCESS);
            double hostAfter = -1.0;
            params.GetParameterNormalizedValue(id.c_str(), &hostAfter);
            EXPECT_EQ(hostAfter, hostBefore);
            if (index >= 0) {
                EXPECT_EQ(plugin.ParameterAt(index)->Value(), pluginBefore);
            }
            std::int32_t changesAfter = 0;
            params.GetNumberOfChanges(&changesAfter);
            EXPECT_EQ(changesAfter, changesBefore);
        }
    }
    bool bypassed = false;
    plugin.MasterBypass()->GetValueAsBool(&bypassed);
    EXPECT_TRUE(bypassed);
}

// The core reports an editor change by parameter index; an index outside the
// list names no parameter, least of all the master bypass.
TEST_F(AaxPluginTest, ReportsOfIndexesOutsideTheListReachNoParameter) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    instance->Automation().ClearRequests();
    for (const std::int32_t index : {-1, 23, 24, 1000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(plugin.ParameterIdentifier(index), nullptr);
        plugin.BeginInformHostOfParamChange(index);
        plugin.InformHostOfParamChange(index, 1.0);
        plugin.EndInformHostOfParamChange(index);
        EXPECT_TRUE(instance->Automation().Requests().empty());
        double bypass = -1.0;
        instance->Effect().GetParameterNormalizedValue("", &bypass);
        EXPECT_EQ(bypass, 0.0);
    }
    // The last index in the list still names its parameter.
    EXPECT_STREQ(plugin.ParameterIdentifier(22), "23");
    plugin.InformHostOfParamChange(22, 1.0);
    ASSERT_EQ(instance->Automation().Requests().size(), 1u);
    EXPECT_EQ(instance->Automation().Requests()[0].id, "23");
}

// The same sample rates as the VST 3 set-up: 1 000 to 1 000 000 Hz. Others
// are refused when the host initialises the effect.
TEST_F(AaxPluginTest, SampleRatesOutsideTheSupportedRangeAreRefusedAtInitialisation) {
    struct Rate {
        float hertz;
        bool accepted;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const Rate rate : {Rate{1000.0f, true}, Rate{44100.0f, true}, Rate{192000.0f, true},
                            Rate{1000000.0f, true}, Rate{0.0f, false}, Rate{1.0f, false}, Rate{3.0f, false},
                            Rate{999.9f, false}, Rate{1000000.125f, false}, Rate{2000000.0f, false},
                            Rate{-44100.0f, false}, Rate{nan, false}, Rate{infinity, false}}) {
        SCOPED_TRACE(rate.hertz);
        std::string error;
        auto instance = aaxhost::AaxInstance::Create(*effect, AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo,
                                                     rate.hertz, error);
        if (rate.accepted) {
            ASSERT_NE(instance, nullptr) << error;
            EXPECT_EQ(Plugin(*instance).SampleRate(), static_cast<double>(rate.hertz));
        } else {
            EXPECT_EQ(instance, nullptr);
            EXPECT_EQ(error, "Initialize failed (result -20011)");
        }
    }
}

// Rendering on one thread while another sends what a host sends from its
// own threads: parameter updates, the master bypass, chunks saved and
// restored. The thread sanitizer flavour checks that nothing races; every
// flavour checks that host and plug-in agree afterwards.
TEST_F(AaxPluginTest, HostCallsWhileRenderingOnAnotherThread) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    ZarvikVeltaro& plugin = Plugin(*instance);
    const std::string autoLevel = std::to_string(Index(ParameterIndex::AutoInputLevel) + 1);
    params.UpdateParameterNormalizedValue(autoLevel.c_str(), 1.0, AAX_eUpdateSource_Automation);
    aaxhost::HostChunk saved;
    ASSERT_EQ(instance->SaveChunk(0, saved), AAX_SUCCESS);

    // The audio thread renders until the host has made all its calls, so the
    // two always overlap.
    std::atomic<bool> hostDone{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        Block block(2, 256);
        for (std::size_t f = 0; f < 256; ++f)
            block.in[0][f] = block.in[1][f] = 0.4f * std::sin(0.07f * static_cast<float>(f));
        while (!hostDone || blocks < 50) {
            instance->Render(block.inPointers.data(), block.outPointers.data(), 256);
            ++blocks;
        }
    });
    ::testing::internal::CaptureStdout(); // the attach line of every block
    for (int round = 0; round < 1000; ++round) {
        const std::string id = std::to_string(1 + round % kParameterCount);
        EXPECT_EQ(params.UpdateParameterNormalizedValue(id.c_str(), (round % 7) / 6.0, AAX_eUpdateSource_Automation),
                  AAX_SUCCESS);
        params.UpdateParameterNormalizedValue("", round % 2, AAX_eUpdateSource_Automation);
        if (round % 10 == 0) {
            aaxhost::HostChunk chunk;
            EXPECT_EQ(instance->SaveChunk(0, chunk), AAX_SUCCESS);
            EXPECT_EQ(instance->RestoreChunk(round % 20 == 0 ? saved : chunk), AAX_SUCCESS);
            instance->Automation().ClearRequests();
        }
    }
    hostDone = true;
    audio.join();
    ::testing::internal::GetCapturedStdout();

    // Block by block the auto level moves the gains without telling the host,
    // so the two copies are compared after one more restore.
    ASSERT_EQ(instance->RestoreChunk(saved), AAX_SUCCESS);
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
        double hostValue = -1.0;
        params.GetParameterNormalizedValue(std::to_string(i + 1).c_str(), &hostValue);
        EXPECT_NEAR(hostValue, plugin.ParameterAt(i)->NormalizedValue(), 1e-9) << i;
    }
}

} // namespace
