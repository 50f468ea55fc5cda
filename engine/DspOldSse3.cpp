// The two-channel vector path of the DspOld kit. Only this function is compiled
// for SSE3; the rest of the module stays on the baseline instruction set, and
// CascadeFilter calls this only when the processor probe found SSE3.
#include <pmmintrin.h>

#include "DspOldCascadeFilter.h"

namespace DspOld {

__attribute__((target("sse3"))) void ProcessTwoChannelSse3(int frames, double* samples,
                                                           const Cascade::Stage& stage,
                                                           StageMemory* memory) noexcept {
    const __m128d c1 = _mm_loaddup_pd(&stage.c1);
    const __m128d c2 = _mm_loaddup_pd(&stage.c2);
    const __m128d b0 = _mm_loaddup_pd(&stage.b0);
    const __m128d b1 = _mm_loaddup_pd(&stage.b1);
    const __m128d b2 = _mm_loaddup_pd(&stage.b2);
    const __m128d inputOffset = _mm_set1_pd(1e-18);
    const __m128d denormalGuard = _mm_set1_pd(1e-25);
    __m128d w1 = _mm_set_pd(memory[1].w1, memory[0].w1);
    __m128d w2 = _mm_set_pd(memory[1].w2, memory[0].w2);
    for (int i = 0; i < frames; ++i) {
        double* frame = samples + 2 * i;
        const __m128d x = _mm_add_pd(_mm_loadu_pd(frame), inputOffset);
        // w = c1 w1 + x + c2 w2 + 1e-25, added left to right as on the scalar path.
        const __m128d w = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(c1, w1), x), _mm_mul_pd(c2, w2)),
                                     denormalGuard);
        const __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, w), _mm_mul_pd(b1, w1)), _mm_mul_pd(b2, w2));
        _mm_storeu_pd(frame, y);
        w2 = w1;
        w1 = w;
    }
    _mm_storel_pd(&memory[0].w1, w1);
    _mm_storeh_pd(&memory[1].w1, w1);
    _mm_storel_pd(&memory[0].w2, w2);
    _mm_storeh_pd(&memory[1].w2, w2);
}

} // namespace DspOld
