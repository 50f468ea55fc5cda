// Whole-engine benchmarks: every section on (shelves and bands with gain,
// high-pass on, low-pass below 20 kHz, saturation and hiss on), one second of
// the built-in test signal per iteration in 512-frame host blocks. The
// "x_realtime" counter is seconds of audio processed per second of CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "EngineScenario.h"
#include "Veltaro.h"

namespace {

constexpr int BlockFrames = 512;

void RunEngine(benchmark::State& state, int rate, int channels, bool gliding) {
    auto engine = std::make_unique<Veltaro>();
    enginescenario::ConfigureAllSectionsOn(*engine, rate, BlockFrames, channels);
    const std::vector<std::vector<double>> input = enginescenario::TestSignal(rate, channels, 1.0);
    std::vector<std::vector<double>> work = input;
    const int frames = static_cast<int>(input[0].size());

    for (auto _ : state) {
        for (int c = 0; c < channels; ++c)
            std::copy(input[c].begin(), input[c].end(), work[c].begin());
        for (int offset = 0; offset < frames; offset += BlockFrames) {
            if (gliding)
                enginescenario::ToggleTargets(*engine); // all eight values keep moving
            double* pointers[2] = {work[0].data() + offset, channels == 2 ? work[1].data() + offset : nullptr};
            engine->ProcessInPlace(pointers, std::min(BlockFrames, frames - offset));
        }
        benchmark::DoNotOptimize(work[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["factor"] = engine->Factor;
    state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Engine44100Stereo(benchmark::State& state) { RunEngine(state, 44100, 2, false); }
void BM_Engine48000Stereo(benchmark::State& state) { RunEngine(state, 48000, 2, false); }
void BM_Engine44100Mono(benchmark::State& state) { RunEngine(state, 44100, 1, false); }
void BM_Engine48000Mono(benchmark::State& state) { RunEngine(state, 48000, 1, false); }
void BM_Engine44100StereoGliding(benchmark::State& state) { RunEngine(state, 44100, 2, true); }

BENCHMARK(BM_Engine44100Stereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine48000Stereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine44100Mono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine48000Mono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine44100StereoGliding)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
