// The editor's heaviest kit calls: a whole 700 x 600 picture blitted onto the
// draw bitmap in each blend mode (the backdrop and full redraws), and one
// short text line. "pixels" counts destination pixels written per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "PixKit.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 600;

// A picture with every alpha value, so the alpha modes take no shortcut.
void FillPicture(PixKit_MemBitmap& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Bits()[y * picture.RowSpan() + x] =
                (static_cast<PixKit_Pixel>(x + y) & 0xFFu) << 24 | static_cast<PixKit_Pixel>(x * 7919 + y * 104729);
}

void BlitWholeEditor(benchmark::State& state, int mode, float weight) {
    PixKit_SysBitmap draw(kWidth, kHeight);
    PixKit_Fill(&draw, 0xFF404040u);
    PixKit_MemBitmap picture(kWidth, kHeight);
    FillPicture(picture);
    for (auto _ : state) {
        PixKit_Blit(&draw, &picture, 0, 0, 0, 0, kWidth, kHeight, weight, mode);
        benchmark::DoNotOptimize(draw.Bits());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
}

void BM_CopyWhole(benchmark::State& state) { BlitWholeEditor(state, kPixKitBlitCopy, 1.0f); }
void BM_AlphaBlendWhole(benchmark::State& state) { BlitWholeEditor(state, kPixKitBlitAlphaBlend, 1.0f); }
void BM_AlphaBlendWholeGreyed(benchmark::State& state) { BlitWholeEditor(state, kPixKitBlitAlphaBlend, 0.25f); }
void BM_AddWhole(benchmark::State& state) { BlitWholeEditor(state, kPixKitBlitAddAlpha, 1.0f); }
void BM_DodgeWhole(benchmark::State& state) { BlitWholeEditor(state, kPixKitBlitDodgeAlpha, 1.0f); }

void BM_TextLine(benchmark::State& state) {
    PixKit_SysBitmap draw(200, 40);
    PixKit_CachedFont font;
    PixKit_FontDesc desc;
    std::strcpy(desc.face, "Arial");
    desc.height = 14;
    font.SetFromDesc(desc);
    for (auto _ : state) {
        PixKit_Rect rect{0, 0, 200, 40};
        font.DrawText(&draw, "Frequency 2.5 kHz", -1, &rect,
                        kPixKitTextSingleLine | kPixKitTextVCenter | kPixKitTextCenter);
        benchmark::DoNotOptimize(draw.Bits());
    }
}

} // namespace

BENCHMARK(BM_CopyWhole);
BENCHMARK(BM_AlphaBlendWhole);
BENCHMARK(BM_AlphaBlendWholeGreyed);
BENCHMARK(BM_AddWhole);
BENCHMARK(BM_DodgeWhole);
BENCHMARK(BM_TextLine);
BENCHMARK_MAIN();
