// Several host threads on one plug-in object at once, as real hosts do: the
// audio thread runs blocks under the plug-in lock (as the wrappers' process
// calls do) and applies host automation, a state thread saves and restores
// the state and compares it, and the window thread sends editor changes. Run
// under the thread sanitizer this shows the locking leaves no data race.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestEffect.h"

namespace {
// Records nothing: ParameterChanged is entered from several threads, and the
// test only needs the base's locking.
class QuietEffect : public TestEffect {
public:
    using TestEffect::TestEffect;
    void ParameterChanged(std::int32_t index, ChangeSource source) override {
        IEffectBase::ParameterChanged(index, source);
        if (source == ChangeSource::StateRestore)
            restored.fetch_add(1, std::memory_order_relaxed);
    }
    void InformHostOfParamChange(std::int32_t, double) override { informed.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int> restored{0};
    std::atomic<int> informed{0};
};
} // namespace

TEST(Concurrency, BlockRunnerStateReaderAndEditor) {
    QuietEffect effect;
    effect.DefineStandardParameters();
    effect.FillDefaultPresets("-", 1);
    effect.ConnectInputs(0, 2, true);
    effect.ConnectOutputs(0, 2, true);
    effect.SetBlockFrames(64);

    constexpr int kRounds = 300;
    std::atomic<bool> stop{false};

    std::thread audio([&] {
        std::vector<float> in(64, 0.25f), out0(64), out1(64);
        float* ins[] = {in.data(), in.data()};
        float* outs[] = {out0.data(), out1.data()};
        for (int round = 0; round < kRounds; ++round) {
            CritLockGuard block(&effect.Lock());
            IParameter* parameter = effect.ParameterAt(round % 23);
            parameter->ApplyNormalized((round % 10) / 10.0);
            effect.ParameterChanged(round % 23, ChangeSource::Host);
            if (round % 50 == 0)
                effect.LoadPreset(0); // re-enters the lock through the state reader
            effect.BindInputsSingle(0, 2, ins, 64);
            effect.BindOutputsSingle(0, 2, outs);
            if (round % 3 == 0) {
                effect.BypassSingle(64);
            } else {
                effect.RunBlockSingle(64);
            }
        }
        stop = true;
    });

    std::thread state([&] {
        while (!stop) {
            IStateChunk chunk;
            effect.SerializeParams(chunk);
            effect.UnserializeParams(chunk, 0);
            std::vector<double> values(23);
            for (std::int32_t i = 0; i < 23; ++i)
                values[static_cast<std::size_t>(i)] = effect.ParameterAt(i)->Value(); // no lock, as the AAX compare
            effect.StateEquals(values.data(), 0);
            effect.ResetProcessing();
        }
    });

    std::thread window([&] {
        for (int round = 0; !stop; ++round)
            effect.SetParameterFromGUI(round % 23, (round % 7) / 7.0);
    });

    audio.join();
    state.join();
    window.join();
    EXPECT_GE(effect.restored.load(), 23 * (kRounds / 50));
    for (std::int32_t i = 0; i < 23; ++i) {
        const IParameter* parameter = effect.ParameterAt(i);
        EXPECT_GE(parameter->Value(), parameter->Min());
        EXPECT_LE(parameter->Value(), parameter->Max());
    }
}
