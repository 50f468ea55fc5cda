// The equaliser's editor drawn headless from the module's pictures and fonts:
// the whole 700 x 600 editor, and one timer tick in which one meter received
// a new level (the meters redraw on every tick while the window is open, so
// this is also the cost of an idle open editor's tick; at 30 ticks a second,
// a tick under 0.33 ms keeps an idle editor under 1 % of a core).
#include <benchmark/benchmark.h>

#include "IControl.h"
#include "IGraphics.h"
#include "ZarvikVeltaro.h"

namespace {

struct Release {
    void operator()(ZarvikVeltaro* plugin) const { plugin->release(); }
};

std::unique_ptr<ZarvikVeltaro, Release> ShownPlugin() {
    std::unique_ptr<ZarvikVeltaro, Release> plugin(new ZarvikVeltaro());
    plugin->ParameterAt(Index(ParameterIndex::Readouts))->SetValue(1.0);
    plugin->NotifyAllParameters(ChangeSource::StateRestore);
    plugin->RefreshParamControls();
    return plugin;
}

// One timer tick: the dirty area drawn (a window would then show it).
void Tick(IGraphics& editor) {
    IBounds area;
    if (editor.CollectDirtyArea(&area))
        editor.RedrawArea(area);
}

void FullRedraw(benchmark::State& state) {
    auto plugin = ShownPlugin();
    IGraphics& editor = *plugin->Editor();
    for (auto _ : state)
        editor.RedrawArea({0, 0, editor.Width(), editor.Height()});
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

void OneMeterChangedTick(benchmark::State& state) {
    auto plugin = ShownPlugin();
    IGraphics& editor = *plugin->Editor();
    IControl& meter = *editor.ControlAt(plugin->InputMeterIndex());
    editor.RedrawArea({0, 0, editor.Width(), editor.Height()});
    for (int i = 0; i < 4; ++i)
        Tick(editor);
    double level = 0.01;
    for (auto _ : state) {
        level = level > 0.05 ? 0.01 : level * 1.1;
        meter.ValueFromHost(level);
        Tick(editor);
    }
}
BENCHMARK(OneMeterChangedTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
