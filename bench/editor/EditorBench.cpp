// Drawing a 700 x 600 editor of 45 controls (pictures, switches, cairo knobs
// with text) into its draw bitmap: everything from scratch, one timer tick
// with one knob changed, and one tick with nothing changed.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include "CairoKnob.h"
#include "IBitmapControl.h"
#include "IGraphicsHeadless.h"
#include "PixKit.h"
#include "TestEffect.h"
#include "zcairo_canvas.h"

namespace {
// The pictures come from this executable's resources, except the 700 x 600
// backdrop, which is drawn here rather than committed.
class BenchEditor : public IGraphicsHeadless {
public:
    using IGraphicsHeadless::IGraphicsHeadless;
    PixKit_MemBitmap* LoadPlatformBitmap(std::int32_t id, const char* name) override {
        if (id != 100)
            return IGraphicsHeadless::LoadPlatformBitmap(id, name);
        auto* bitmap = new PixKit_MemBitmap(700, 600);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(bitmap->Bits()), CAIRO_FORMAT_ARGB32, 700, 600,
            bitmap->RowSpan() * 4);
        cairo_t* cr = cairo_create(surface);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 700, 600);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.10, 0.12, 0.16);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.30, 0.34, 0.40);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        cairo_pattern_destroy(gradient);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return bitmap;
    }
};

class EditorFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        effect = new TestEffect();
        effect->DefineStandardParameters();
        canvas = new zcairo_canvas(effect);
        effect->SetCanvas(canvas);
        editor = new BenchEditor(effect, 700, 600);
        editor->SetBackdrop(100, "background.png");
        IBitmapRef* knobBack = editor->LoadPicture(101, "knob.png", 1, false);
        IBitmapRef* button = editor->LoadPicture(102, "button.png", 2, false);
        IBitmapRef* select = editor->LoadPicture(103, "q-select.png", 3, false);
        // 16 knob places on a 4 x 4 grid: 12 over a picture, all cairo-drawn.
        for (int i = 0; i < 16; ++i) {
            const int x = 30 + (i % 4) * 90;
            const int y = 30 + (i / 4) * 110;
            if (i < 12)
                editor->AppendControl(new IBitmapControl(effect, x + 10, y + 15, -1, knobBack, 0));
            knobs.push_back(new CairoKnob(effect, canvas, {x, y, x + 50, y + 60}, i % 23, 104 + i % 2));
            editor->AppendControl(knobs.back());
        }
        for (int i = 0; i < 10; ++i)
            editor->AppendControl(new ISwitchControl(effect, 420 + (i % 2) * 70, 20 + (i / 2) * 115, 1, button, 0));
        for (int i = 0; i < 6; ++i)
            editor->AppendControl(
                new ISwitchFramesControl(effect, 570, 20 + i * 95, 2, select, false, 0));
        effect->AttachEditor(editor);
        if (editor->ControlCount() != 45)
            std::abort();
        // Settle: the first ticks draw everything twice.
        editor->RedrawArea({0, 0, 700, 600});
        editor->RedrawArea({0, 0, 700, 600});
    }
    void TearDown(const benchmark::State&) override {
        delete effect;
        knobs.clear();
    }

    TestEffect* effect = nullptr;
    zcairo_canvas* canvas = nullptr;
    BenchEditor* editor = nullptr;
    std::vector<CairoKnob*> knobs;
};
} // namespace

BENCHMARK_F(EditorFixture, FullRedraw)(benchmark::State& state) {
    for (auto _ : state) {
        editor->RedrawArea({0, 0, 700, 600});
        benchmark::DoNotOptimize(editor->DrawPixels()[0]);
    }
}

BENCHMARK_F(EditorFixture, OneKnobChangedTick)(benchmark::State& state) {
    double value = 0.0;
    for (auto _ : state) {
        value = value > 0.9 ? 0.0 : value + 0.01;
        knobs[5]->SetValue(value);
        knobs[5]->FlagDirty(false);
        knobs[5]->FlagClean(); // only this tick's draw is measured, not the redraw-again one
        editor->Tick();
    }
}

BENCHMARK_F(EditorFixture, IdleTick)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->Tick());
}

BENCHMARK_MAIN();
