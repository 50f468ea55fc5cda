// IEffectVST3's controller calls outside processing: parameter texts and
// conversions, direct sets, MIDI mapping, edit gestures, latency, views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WrapperHost.h"

namespace wrappertest {
namespace {

using Call = vst3layer::RecordingComponentHandler::Call;

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override { host.Start(); }
    std::string Text(ParamID id, double normalized, tresult expected = kResultOk) {
        String128 text;
        std::fill(std::begin(text), std::end(text), u'x');
        EXPECT_EQ(host.Controller()->getParamStringByValue(id, normalized, text), expected) << id << " " << normalized;
        return expected == kResultOk ? Utf8(text) : std::string();
    }
    WrapperHost host;
};

TEST_F(ControllerTest, ParameterTexts) {
    EXPECT_EQ(Text(TestVst3Effect::Active, 1.0), "on");
    EXPECT_EQ(Text(TestVst3Effect::Active, 0.0), "off");
    EXPECT_EQ(Text(TestVst3Effect::Mode, 0.5), "Medium");
    EXPECT_EQ(Text(TestVst3Effect::Gain, 0.75), "12.0");
    EXPECT_EQ(Text(TestVst3Effect::Freq, 1.0), "20000");
    // The value the effect stores for a normalised value: Freq's step of 1
    // rounds 3805.502... up to 3806, where the bare travel would show 3805.
    EXPECT_EQ(Text(TestVst3Effect::Freq, 0.5), "3806");
    // Outside 0 to 1 the text is that of the nearest end; a shaped
    // parameter never shows "nan".
    EXPECT_EQ(Text(TestVst3Effect::Freq, -0.5), "20");
    EXPECT_EQ(Text(TestVst3Effect::Gain, INFINITY), "24.0");
    Text(TestVst3Effect::Gain, std::nan(""), kResultFalse);
    Text(IEffectVST3::kBypassId, 1.0, kResultFalse);
    Text(IEffectVST3::kPresetId, 0.0, kResultFalse);
    Text(TestVst3Effect::kParameterCount, 0.0, kResultFalse);
    Text(0xFFFFFFFF, 0.0, kResultFalse);
    EXPECT_EQ(host.Controller()->getParamStringByValue(TestVst3Effect::Gain, 0.5, nullptr), kResultFalse);
}

TEST_F(ControllerTest, NormalisedValuesAndConversions) {
    IEditController* controller = host.Controller();
    TestVst3Effect& effect = host.Effect();
    // One curved view everywhere: the queries and the registered parameter agree.
    const double shaped = std::pow((1000.0 - 20.0) / (20000.0 - 20.0), 1.0 / 2.4);
    EXPECT_NEAR(controller->getParamNormalized(TestVst3Effect::Freq), shaped, 1e-12);
    EXPECT_NEAR(controller->plainParamToNormalized(TestVst3Effect::Freq, 1000.0), shaped, 1e-12);
    // The plain value is the one the effect stores: Freq's step of 1 rounds
    // 3805.502... to a whole number.
    EXPECT_EQ(controller->normalizedParamToPlain(TestVst3Effect::Freq, 0.5), std::round(20.0 + 19980.0 * std::pow(0.5, 2.4)));
    EXPECT_EQ(controller->normalizedParamToPlain(TestVst3Effect::Freq, shaped), 1000.0);
    // Gain's step of 0.1 leaves the value unrounded.
    EXPECT_NEAR(controller->normalizedParamToPlain(TestVst3Effect::Gain, 0.3), -24.0 + 48.0 * 0.3, 1e-12);
    EXPECT_EQ(controller->plainParamToNormalized(IEffectVST3::kBypassId, 0.7), 0.7);
    EXPECT_EQ(controller->plainParamToNormalized(999, -3.0), -3.0);
    EXPECT_EQ(controller->getParamNormalized(IEffectVST3::kPresetId), 0.0);
    EXPECT_EQ(controller->getParamNormalized(999), 0.0);

    // A direct set stores the value and nothing else.
    effect.ClearChanges();
    EXPECT_EQ(controller->setParamNormalized(TestVst3Effect::Gain, 0.25), kResultOk);
    EXPECT_DOUBLE_EQ(effect.ParameterAt(TestVst3Effect::Gain)->Value(), -12.0);
    EXPECT_EQ(effect.ChangesOfSource(ChangeSource::Host), 0);
    EXPECT_TRUE(host.Handler().entries().empty());
}

TEST_F(ControllerTest, DirectSetsWithOddValues) {
    IEditController* controller = host.Controller();
    TestVst3Effect& effect = host.Effect();
    struct Case {
        ParamID id;
        double value;
        tresult result;
        double plainAfter; // of parameter id (or of Gain for the switches)
    };
    const Case cases[] = {
        {TestVst3Effect::Gain, std::nan(""), kResultFalse, 0.0},
        {TestVst3Effect::Gain, INFINITY, kResultOk, 24.0},
        {TestVst3Effect::Gain, -INFINITY, kResultOk, -24.0},
        {TestVst3Effect::Gain, 2.0, kResultOk, 24.0},
        {TestVst3Effect::Freq, -1.0, kResultOk, 20.0},
        {TestVst3Effect::Freq, std::numeric_limits<double>::denorm_min(), kResultOk, 20.0},
        {TestVst3Effect::Mode, 0.74, kResultOk, 1.5},
        {IEffectVST3::kBypassId, 1.0, kResultFalse, 0.0},
        {IEffectVST3::kPresetId, 1.0, kResultFalse, 0.0},
        {TestVst3Effect::kParameterCount, 0.5, kResultFalse, 0.0},
    };
    for (const Case& c : cases) {
        effect.ParameterAt(TestVst3Effect::Gain)->SetValue(0.0);
        EXPECT_EQ(controller->setParamNormalized(c.id, c.value), c.result) << c.id << " " << c.value;
        const ParamID shown = c.id < ParamID{TestVst3Effect::kParameterCount} ? c.id : ParamID{TestVst3Effect::Gain};
        EXPECT_DOUBLE_EQ(effect.ParameterAt(static_cast<std::int32_t>(shown))->Value(), c.plainAfter)
            << c.id << " " << c.value;
    }
    EXPECT_FALSE(effect.Bypassed());
}

TEST_F(ControllerTest, NoMidiControllerIsMapped) {
    void* mapping = nullptr;
    ASSERT_EQ(host.Controller()->queryInterface(IMidiMapping::iid, &mapping), kResultOk);
    auto* midi = static_cast<IMidiMapping*>(mapping);
    for (CtrlNumber controller : {CtrlNumber{0}, CtrlNumber{7}, CtrlNumber{127}, CtrlNumber{129}}) {
        ParamID id = 12345;
        EXPECT_EQ(midi->getMidiControllerAssignment(0, 0, controller, id), kResultFalse);
        EXPECT_EQ(id, 12345u);
    }
    midi->release();
}

TEST_F(ControllerTest, EditGesturesReachTheComponentHandler) {
    TestVst3Effect& effect = host.Effect();
    host.Handler().clear();
    effect.BeginInformHostOfParamChange(3);
    effect.SetParameterFromGUI(3, 1.0);
    effect.EndInformHostOfParamChange(3);
    const auto entries = host.Handler().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].call, Call::BeginEdit);
    EXPECT_EQ(entries[0].id, 3u);
    EXPECT_EQ(entries[1].call, Call::PerformEdit);
    EXPECT_EQ(entries[1].value, 1.0);
    EXPECT_EQ(entries[2].call, Call::EndEdit);
    EXPECT_EQ(effect.Changes(3, ChangeSource::Editor), 1);

    // Without a handler nothing happens.
    host.Controller()->setComponentHandler(nullptr);
    effect.InformHostOfParamChange(0, 0.5);
    EXPECT_EQ(host.Handler().entries().size(), 3u);
}

TEST_F(ControllerTest, LatencyChangeRestartsTheComponent) {
    TestVst3Effect& effect = host.Effect();
    host.Handler().clear();
    effect.SetLatencySamples(3);
    EXPECT_EQ(host.Processor()->getLatencySamples(), 3u);
    const auto entries = host.Handler().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].call, Call::RestartComponent);
    EXPECT_EQ(entries[0].value, kLatencyChanged);
    // The bypass path now delays by the latency.
    host.Queue(IEffectVST3::kBypassId, 1.0);
    ASSERT_EQ(host.Process32(8), kResultOk);
    EXPECT_EQ(host.out32.samples[0][2], 0.0f);
    EXPECT_EQ(host.out32.samples[0][3], host.in32.samples[0][0]);
}

TEST_F(ControllerTest, TheHostParameterMenuNeedsAView) {
    host.Handler().offerContextMenus(true);
    EXPECT_EQ(host.Controller()->createView(nullptr), nullptr);
    // Without a view the host's parameter menu and a resize do nothing.
    host.Handler().clear();
    host.Effect().ShowHostParamMenu(0, 10, 20);
    EXPECT_TRUE(host.Handler().entries().empty());
    host.Effect().ResizeEditor(800, 650);
    // With one, the menu is the host's context menu for that view.
    IPlugView* view = host.Controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    host.Effect().ShowHostParamMenu(0, 10, 20);
    EXPECT_FALSE(host.Handler().entries().empty());
    view->release();

    void* second = nullptr;
    ASSERT_EQ(host.Controller()->queryInterface(IEditController2::iid, &second), kResultOk);
    auto* controller2 = static_cast<IEditController2*>(second);
    EXPECT_EQ(controller2->setKnobMode(kLinearMode), kResultOk);
    EXPECT_EQ(controller2->setKnobMode(77), kResultOk);
    EXPECT_EQ(controller2->openHelp(0), kResultFalse);
    EXPECT_EQ(controller2->openAboutBox(0), kResultFalse);
    controller2->release();
    EXPECT_FALSE(host.Effect().SendMidiToHost(nullptr));
}

} // namespace
} // namespace wrappertest
