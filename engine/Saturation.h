#pragma once
// The saturation curve of the analog stage and its block pass.
//
// y = 0.00398107061586 |e| + (1/u)(0.987205578654548 e - 0.276564992819501 e^3
//     + 0.0586098193062338 e^5 - 0.00527015426360292 e^7), e = u x,
// limited to -1 .. 1 (u the drive, 1/u its inverse). The even term is not
// divided by the drive. Allocation-free; any thread.
#include <algorithm>
#include <cmath>

namespace saturation {

inline double Saturate(double x, double drive, double inverse) noexcept {
    const double e = drive * x;
    const double e3 = e * e * e;
    const double e5 = e3 * e * e;
    const double e7 = e5 * e * e;
    const double y = 0.00398107061586 * std::fabs(e) +
                     inverse * (0.987205578654548 * e - 0.276564992819501 * e3 + 0.0586098193062338 * e5 -
                                0.00527015426360292 * e7);
    return std::min(std::max(y, -1.0), 1.0);
}

// The block pass, built twice: for the baseline instruction set and for AVX2.
// Both give the same bits, since every lane does the same multiplies, adds and
// comparisons in the same order and nothing is fused (-ffp-contract=off, no
// FMA target). SaturateBlock picks one by the processor, asked once at load
// (a plain flag rather than an ifunc, which the sanitizer runtimes cannot
// resolve that early).
void SaturateBlockBaseline(double* samples, int count, double drive, double inverse) noexcept;
void SaturateBlockAvx2(double* samples, int count, double drive, double inverse) noexcept;
void SaturateBlock(double* samples, int count, double drive, double inverse) noexcept;
bool CpuHasAvx2() noexcept;

} // namespace saturation
