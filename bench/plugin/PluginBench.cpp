// ZarvikVeltaro::RenderBlock as the core's block runner calls it: every
// section on (shelves and bands with gain, high-pass on, low-pass below
// 20 kHz, saturation and hiss on), one second of stereo noise per iteration in
// 512-frame blocks, with the automatic input level off and on (on, it also
// re-announces InputGain and the linked OutputGain every block). The
// "x_realtime" counter is seconds of audio per second of CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PluginCreation.h"
#include "ZarvikVeltaro.h"

namespace {

constexpr int kBlockFrames = 512;

void SetValue(ZarvikVeltaro& plugin, ParameterIndex index, double plain) {
    plugin.ParameterAt(Index(index))->SetValue(plain);
}

void RunPlugin(benchmark::State& state, double rate, bool autoLevel) {
    auto* plugin = dynamic_cast<ZarvikVeltaro*>(CreatePluginObject());
    if (plugin == nullptr) {
        state.SkipWithError("CreatePluginObject failed");
        return;
    }
    plugin->ConnectInputs(0, 2, true);
    plugin->ConnectOutputs(0, 2, true);
    plugin->StoreSampleRate(rate);
    plugin->SetBlockFrames(kBlockFrames);
    SetValue(*plugin, ParameterIndex::LowShelfGain, 6);
    SetValue(*plugin, ParameterIndex::Eq1Gain, -6);
    SetValue(*plugin, ParameterIndex::Eq2Gain, 6);
    SetValue(*plugin, ParameterIndex::HighShelfGain, -6);
    SetValue(*plugin, ParameterIndex::HighPassOn, 1);
    SetValue(*plugin, ParameterIndex::LowPassFreq, 15000);
    SetValue(*plugin, ParameterIndex::SaturationAmount, 250);
    SetValue(*plugin, ParameterIndex::HissLevel, -80);
    SetValue(*plugin, ParameterIndex::AutoInputLevel, autoLevel ? 1 : 0);
    plugin->NotifyAllParameters(ChangeSource::StateRestore);
    plugin->ResetProcessing();

    const int frames = static_cast<int>(rate);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    std::vector<std::vector<double>> input(2, std::vector<double>(static_cast<std::size_t>(frames)));
    for (auto& channel : input)
        for (double& x : channel)
            x = noise(random);
    std::vector<std::vector<double>> work(2, std::vector<double>(kBlockFrames));
    std::vector<std::vector<double>> out(2, std::vector<double>(kBlockFrames));

    for (auto _ : state) {
        for (int offset = 0; offset < frames; offset += kBlockFrames) {
            const int n = std::min(kBlockFrames, frames - offset);
            for (std::size_t c = 0; c < 2; ++c)
                std::copy_n(input[c].begin() + offset, n, work[c].begin());
            double* inputs[] = {work[0].data(), work[1].data()};
            double* outputs[] = {out[0].data(), out[1].data()};
            plugin->RenderBlock(inputs, outputs, n);
        }
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    plugin->release();
}

void BM_Plugin44100(benchmark::State& state) { RunPlugin(state, 44100, false); }
void BM_Plugin48000(benchmark::State& state) { RunPlugin(state, 48000, false); }
void BM_Plugin44100AutoLevel(benchmark::State& state) { RunPlugin(state, 44100, true); }
void BM_Plugin48000AutoLevel(benchmark::State& state) { RunPlugin(state, 48000, true); }

BENCHMARK(BM_Plugin44100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plugin48000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plugin44100AutoLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plugin48000AutoLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
