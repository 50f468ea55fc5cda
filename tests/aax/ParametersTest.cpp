// The host-visible parameters, host updates, editor reports and transport.
#include <cmath>
#include <cstring>
#include <utility>

#include "AAX_CIEffectTaperDelegate.h"
#include "AaxPluginFixture.h"
#include "HostKind.h"
#include "ParameterIndex.h"

namespace {

using namespace aaxtest;
using aaxhost::AutomationRequest;

TEST_F(AaxPluginTest, MasterBypassFirstThenOneParameterPerIParameter) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    ZarvikVeltaro& plugin = Plugin(*instance);
    std::int32_t count = 0;
    params.GetNumberOfParameters(&count);
    // The 24 are the master bypass at index 0 plus the 23 parameters that ParameterCount reports
    // further down, so the host's index is always one more than the plug-in's.
    ASSERT_EQ(count, 24);
    AAX_CString text;
    params.GetParameterIDFromIndex(0, &text);
    EXPECT_EQ(text, "");
    params.GetParameterName("", &text);
    EXPECT_EQ(text, "Master Bypass");
    params.GetMasterBypassParameter(&text);
    EXPECT_EQ(text, ""); // names the same parameter
    std::int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    params.GetParameterNumberOfSteps("", &steps);
    params.GetParameterType("", &type);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(type, AAX_eParameterType_Discrete);
    params.GetParameterValueString("", &text, 32);
    EXPECT_EQ(text, "bypass");

    // The 23 parameters as the host sees them: identifier, name, steps (128
    // for a continuous parameter, one per display text for a discrete one),
    // default as a normalised value and as text, and the texts at the two
    // ends of the range.
    struct Row {
        const char* id;
        const char* name;
        std::int32_t steps;
        AAX_EParameterType type;
        double defaultNormalised;
        const char* defaultText;
        const char* minText;
        const char* maxText;
    };
    constexpr auto kContinuous = AAX_eParameterType_Continuous;
    constexpr auto kDiscrete = AAX_eParameterType_Discrete;
    // The loop below reads rows[i] as the parameter at host index i + 1, so the rows must stay in
    // identifier order "1" to "23"; inserting a row out of place shifts every later check.
    const Row rows[] = {
        {"1", "Low Shelf Freq", 128, kContinuous, 0.0, "35.00Hz", "35.00Hz", "700.00Hz"},
        {"2", "Low Shelf Gain", 128, kContinuous, 0.5, "0.00dB", "-15.00dB", "15.00dB"},
        {"3", "EQ1 Freq", 128, kContinuous, 0.0, "150.00Hz", "150.00Hz", "3000.00Hz"},
        {"4", "EQ1 Gain", 128, kContinuous, 0.5, "0.00dB", "-15.00dB", "15.00dB"},
        {"5", "EQ1 Q", 3, kDiscrete, 0.5, "Medium", "Wide", "Narrow"},
        {"6", "EQ2 Freq", 128, kContinuous, 0.0, "400.00Hz", "400.00Hz", "8000.00Hz"},
        {"7", "EQ2 Gain", 128, kContinuous, 0.5, "0.00dB", "-15.00dB", "15.00dB"},
        {"8", "EQ2 Q", 3, kDiscrete, 0.5, "Medium", "Wide", "Narrow"},
        {"9", "High Shelf Freq", 128, kContinuous, 0.0, "750.00Hz", "750.00Hz", "15000.00Hz"},
        {"10", "High Shelf Gain", 128, kContinuous, 0.5, "0.00dB", "-15.00dB", "15.00dB"},
        {"11", "High Pass on/off", 2, kDiscrete, 0.0, "off", "off", "on"},
        {"12", "Input Gain", 128, kContinuous, 0.5, "0.00dB", "-30.00dB", "30.00dB"},
        {"13", "Output Gain", 128, kContinuous, 0.5, "0.00dB", "-30.00dB", "30.00dB"},
        {"14", "Analog saturation on/off", 2, kDiscrete, 1.0, "on", "off", "on"},
        {"15", "Saturation amount", 128, kContinuous, 0.0, "100.00%", "100.00%", "400.00%"},
        {"16", "EQ active", 2, kDiscrete, 1.0, "on", "off", "on"},
        {"17", "Analog noise on/off", 2, kDiscrete, 1.0, "on", "off", "on"},
        {"18", "Hiss level", 128, kContinuous, 0.0, "-100.00dB", "-100.00dB", "-70.00dB"},
        {"19", "Auto input level", 2, kDiscrete, 0.0, "off", "off", "on"},
        {"20", "Link output to input", 2, kDiscrete, 1.0, "on", "off", "on"},
        {"21", "Low Pass Freq.", 128, kContinuous, 1.0, "20000.00Hz", "2000.00Hz", "20000.00Hz"},
        // 39 Hz on the curved travel: ((39 - 20) / 180)^(1 / 2.4).
        {"22", "High Pass Freq.", 128, kContinuous, 0.39184753877111334, "39.00Hz", "20.00Hz", "200.00Hz"},
        {"23", "Readouts", 2, kDiscrete, 0.0, "off", "off", "on"},
    };
    ASSERT_EQ(plugin.ParameterCount(), 23);
    for (std::int32_t i = 0; i < 23; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.id);
        // Index 0 is taken by the master bypass, so plug-in parameter i is host index i + 1 and
        // has identifier "i + 1".
        params.GetParameterIDFromIndex(i + 1, &text);
        EXPECT_EQ(text, row.id);
        params.GetParameterName(row.id, &text);
        EXPECT_EQ(text, row.name);
        params.GetParameterNumberOfSteps(row.id, &steps);
        EXPECT_EQ(steps, row.steps);
        params.GetParameterType(row.id, &type);
        EXPECT_EQ(type, row.type);
        bool automatable = false;
        params.GetParameterIsAutomatable(row.id, &automatable);
        EXPECT_TRUE(automatable);
        // Preset to -1 so that a getter which leaves its output untouched fails the comparison
        // instead of passing on a value left over from the previous row.
        double normalized = -1.0;
        params.GetParameterNormalizedValue(row.id, &normalized);
        EXPECT_NEAR(normalized, row.defaultNormalised, 1e-12);
        normalized = -1.0;
        params.GetParameterDefaultNormalizedValue(row.id, &normalized);
        EXPECT_NEAR(normalized, row.defaultNormalised, 1e-12);
        params.GetParameterValueString(row.id, &text, 32);
        EXPECT_EQ(text, row.defaultText);
    }
    // The ends of each range, set as the host sets them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Each row is driven to normalised 0 and then 1 through the same call a host uses for
        // automation, and the display text must match the range's ends, e.g. "12" gives "-30.00dB"
        // and "30.00dB".
        for (const auto& [normalised, expected] : {std::pair{0.0, row.minText}, std::pair{1.0, row.maxText}}) {
            ASSERT_EQ(params.UpdateParameterNormalizedValue(row.id, normalised, AAX_eUpdateSource_Automation),
                      AAX_SUCCESS);
            params.GetParameterValueString(row.id, &text, 32);
            EXPECT_EQ(text, expected) << normalised;
        }
        // Puts every parameter back to its default, so the checks after the loop see defaults
        // again: "11" at 0.0 reads "off" and "1" at 0.0 reads "35.00Hz".
        params.UpdateParameterNormalizedValue(row.id, row.defaultNormalised, AAX_eUpdateSource_Automation);
    }
    params.GetParameterValueString("11", &text, 32); // High Pass on/off
    EXPECT_EQ(text, "off");
    params.GetParameterValueString("5", &text, 32);  // EQ1 Q
    EXPECT_EQ(text, "Medium");
    params.GetParameterValueString("1", &text, 32);  // Low Shelf Freq
    EXPECT_EQ(text, "35.00Hz");
    params.GetParameterValueString("15", &text, 32); // Saturation amount
    // Only the unit suffix is checked here; the full default text was already compared in the
    // first loop.
    EXPECT_EQ(text.back(), '%');
}

// A taper from 35 to 700 with exponent 2.4: the ends map exactly, real values outside the range
// clamp (800 gives 1, 10 gives 0), NaN gives 0, and a round trip through 0.3 comes back within
// 1e-12, so no step rounding is applied.
TEST(AaxTaperDelegate, ShapedTravelWithoutStepRounding) {
    const AAX_CIEffectTaperDelegate<double> taper(35.0, 700.0, 2.4);
    EXPECT_EQ(taper.NormalizedToReal(0.0), 35.0);
    EXPECT_EQ(taper.NormalizedToReal(1.0), 700.0);
    EXPECT_EQ(taper.RealToNormalized(800.0), 1.0);
    EXPECT_EQ(taper.RealToNormalized(10.0), 0.0);
    EXPECT_EQ(taper.RealToNormalized(std::nan("")), 0.0);
    EXPECT_NEAR(taper.RealToNormalized(taper.NormalizedToReal(0.3)), 0.3, 1e-12);
    std::unique_ptr<AAX_ITaperDelegate<double>> copy(taper.Clone());
    EXPECT_EQ(copy->GetMaximumValue(), 700.0);
    // A range with equal ends maps its only value to 0.
    const AAX_CIEffectTaperDelegate<double> flat(5.0, 5.0, 1.0);
    EXPECT_EQ(flat.RealToNormalized(5.0), 0.0);
}

// Input Gain spans -30 to 30 dB, so normalised 0.5 is 0 dB and 0.75 is -30 + 0.75 * 60 = 15 dB;
// each accepted update adds one to the change count.
TEST_F(AaxPluginTest, HostUpdateReachesTheParameterAndCountsAChange) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    ZarvikVeltaro& plugin = Plugin(*instance);
    std::int32_t before = 0;
    params.GetNumberOfChanges(&before);

    ASSERT_EQ(params.UpdateParameterNormalizedValue("12", 0.5, AAX_eUpdateSource_Automation), AAX_SUCCESS);
    EXPECT_EQ(plugin.ParameterAt(Index(ParameterIndex::InputGain))->Value(), 0.0);
    ASSERT_EQ(params.UpdateParameterNormalizedValue("12", 0.75, AAX_eUpdateSource_Automation), AAX_SUCCESS);
    EXPECT_EQ(plugin.ParameterAt(Index(ParameterIndex::InputGain))->Value(), 15.0);
    // A host change does not move the linked output gain.
    EXPECT_EQ(plugin.ParameterAt(Index(ParameterIndex::OutputGain))->Value(), 0.0);
    std::int32_t after = 0;
    params.GetNumberOfChanges(&after);
    EXPECT_EQ(after, before + 2);

    // "24" lies past the last identifier, and "0", "x" and "-1" name no parameter; each is refused
    // and none may add to the change count.
    for (const char* unknown : {"24", "0", "x", "-1"}) {
        EXPECT_EQ(params.UpdateParameterNormalizedValue(unknown, 1.0, AAX_eUpdateSource_Automation),
                  AAX_ERROR_INVALID_PARAMETER_ID)
            << unknown;
    }
    // `before` is reused to hold the count after the refused updates, ready for the bypass check
    // below.
    params.GetNumberOfChanges(&before);
    EXPECT_EQ(before, after);

    // The master bypass changes no IParameter but counts.
    ASSERT_EQ(params.UpdateParameterNormalizedValue("", 1.0, AAX_eUpdateSource_Automation), AAX_SUCCESS);
    bool bypassed = false;
    plugin.MasterBypass()->GetValueAsBool(&bypassed);
    EXPECT_TRUE(bypassed);
    params.GetNumberOfChanges(&after);
    EXPECT_EQ(after, before + 1);
    // Not a number changes neither side (HostCallsTest checks the host's copy too).
    ASSERT_EQ(params.UpdateParameterNormalizedValue("12", std::nan(""), AAX_eUpdateSource_Automation), AAX_SUCCESS);
    // Still 15 dB from the 0.75 update above.
    EXPECT_EQ(plugin.ParameterAt(Index(ParameterIndex::InputGain))->Value(), 15.0);
}

// An editor gesture reaches the host as three automation requests in order: Begin gives Touch,
// SetParameterFromGUI gives Set with the normalised value, End gives Release. All three use host
// identifier "4", which is EQ1 Gain.
TEST_F(AaxPluginTest, EditorChangesReachTheHostAsTouchSetRelease) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    // Clears the log so the expected count of 3 covers only this gesture.
    instance->Automation().ClearRequests();
    plugin.BeginInformHostOfParamChange(Index(ParameterIndex::Eq1Gain));
    plugin.SetParameterFromGUI(Index(ParameterIndex::Eq1Gain), 1.0);
    plugin.EndInformHostOfParamChange(Index(ParameterIndex::Eq1Gain));
    const auto& requests = instance->Automation().Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, AutomationRequest::Touch);
    EXPECT_EQ(requests[1].kind, AutomationRequest::Set);
    EXPECT_EQ(requests[1].value, 1.0);
    EXPECT_EQ(requests[2].kind, AutomationRequest::Release);
    for (const auto& request : requests)
        EXPECT_EQ(request.id, "4");
    double hostValue = 0.0;
    instance->Effect().GetParameterNormalizedValue("4", &hostValue);
    // The host's copy follows the Set request, and normalised 1.0 is the top of EQ1 Gain's -15 to
    // 15 dB range.
    EXPECT_EQ(hostValue, 1.0);
    EXPECT_EQ(plugin.ParameterAt(Index(ParameterIndex::Eq1Gain))->Value(), 15.0);
}

TEST_F(AaxPluginTest, HostIdentityBlockSizeAndSampleRate) {
    auto instance = Make(AAX_eStemFormat_Mono, 48000.0f);
    ZarvikVeltaro& plugin = Plugin(*instance);
    EXPECT_EQ(plugin.GetHostKind(), 2);
    EXPECT_EQ(plugin.HostVersion(), 0x20102);
    EXPECT_EQ(plugin.GetFormatApi(), FormatApi::Aax);
    // 1024 is the block size before any block has been rendered; the first rendered block replaces
    // it.
    EXPECT_EQ(plugin.BlockSize(), 1024);
    EXPECT_EQ(plugin.SampleRate(), 48000.0);
    // Two inputs are reported even though the stem format is mono.
    EXPECT_EQ(plugin.InputCount(), 2);
}

// The plug-in's transport is whatever the host's transport state held when the last block was
// rendered. Ticks here are 960000 per quarter note, so 2880000 reads as 3.0, and a loop from
// 960000 to 8640000 reads as 1.0 to 9.0.
TEST_F(AaxPluginTest, TransportOfTheLastRenderedBlock) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    // Zero because no block has carried a transport yet.
    EXPECT_EQ(plugin.HostTempo(), 0.0); // before any block
    aaxhost::TransportState& state = instance->TransportState().state;
    // One past 2^32 plus 4, i.e. 4294967301, so the two sample positions checked below can differ.
    state.sampleLocation = (std::int64_t{1} << 32) + 5;
    state.tempo = 96.0;
    state.numerator = 7;
    state.denominator = 8;
    state.playing = true;
    state.tickPosition = 960000 * 3;
    state.looping = true;
    state.loopStartTick = 960000;
    state.loopEndTick = 960000 * 9;
    Block block(2, 64);
    // Rendering a single 64-frame block is what hands the state set above to the plug-in.
    RenderCaptured(*instance, block, 64);
    // HostSamplePosition reports only 5 for this location, while info.samplePosition below keeps
    // the full 4294967301.
    EXPECT_EQ(plugin.HostSamplePosition(), 5);
    EXPECT_EQ(plugin.HostTempo(), 96.0);
    ITransportInfo info;
    plugin.HostTransport(info);
    EXPECT_EQ(info.numerator, 7);
    EXPECT_EQ(info.denominator, 8);
    EXPECT_TRUE(info.playing);
    EXPECT_EQ(info.quarterNotePosition, 3.0);
    EXPECT_EQ(info.samplePosition, 4294967301.0);
    EXPECT_TRUE(info.cycling);
    EXPECT_EQ(info.cycleStart, 1.0);
    EXPECT_EQ(info.cycleEnd, 9.0);
    // Latency set by the plug-in must show up in the host's controller state; it is put back to 0
    // afterwards.
    plugin.SetLatencySamples(12);
    std::int32_t latency = 0;
    instance->ControllerState().GetSignalLatency(&latency);
    EXPECT_EQ(latency, 12);
    plugin.SetLatencySamples(0);
}

} // namespace
