/*
 * Runs one per-sample saturation loop built in two versions, picking the version by the processor.
 * The AVX2 probe runs once during static initialisation, and SaturateBlock only reads its flag.
 */
#include "Saturation.h"

namespace saturation {

namespace {
// This is evaluated at load. __builtin_cpu_init must precede __builtin_cpu_supports this early.
const bool HasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
} // namespace

bool CpuHasAvx2() noexcept { return HasAvx2; }

void SaturateBlockBaseline(double* samples, int count, double drive, double inverse) noexcept {
    for (int i = 0; i < count; ++i)
        samples[i] = Saturate(samples[i], drive, inverse);
}

__attribute__((target("avx2"))) void SaturateBlockAvx2(double* samples, int count, double drive,
                                                        double inverse) noexcept {
    for (int i = 0; i < count; ++i)
        samples[i] = Saturate(samples[i], drive, inverse);
}

void SaturateBlock(double* samples, int count, double drive, double inverse) noexcept {
    if (HasAvx2)
        SaturateBlockAvx2(samples, count, drive, inverse);
    else
        SaturateBlockBaseline(samples, count, drive, inverse);
}

} // namespace saturation
