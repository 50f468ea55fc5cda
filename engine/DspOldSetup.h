#pragma once
// Closed-form set-ups of stage 0 of a DspOld cascade, and the fast sine/cosine
// and square root that the shelf set-ups use.
//
// Frequencies are normalised (cycles per sample, 0 to 0.5). The shelves run on
// every block while a shelf value glides, hence the approximations: their
// transition curves differ slightly from the exact formulas, while the end
// gains (A^2 and 1) stay exact. None of these touches filter memory.
#include "DspOldCascade.h"

namespace DspOld {

// Parabolic sine and cosine of an angle in radians, wrapped once into -pi .. pi.
// Sine of 0 is exactly 0; the error stays below about 1e-3.
void FastSinCos(double x, double& sine, double& cosine) noexcept;

// Square root in one step on the bit pattern (no refinement): exact for even
// powers of two, linear between them (2 gives 1.5, 10 gives 3.25). t > 0.
double OneStepSqrt(double t) noexcept;

// Band-pass with 0 dB peak: gain 1 and phase 0 at the centre f; Q > 0.
void SetupBandPass(Cascade& cascade, double f, double q) noexcept;

// Shelves of gainDb at f with shelf slope S; sine/cosine by FastSinCos and both
// square roots by OneStepSqrt.
void SetupLowShelfFast(Cascade& cascade, double f, double gainDb, double slope) noexcept;
void SetupHighShelfFast(Cascade& cascade, double f, double gainDb, double slope) noexcept;

// The shelf coefficient formulas (Audio EQ Cookbook) given cos(w), A and
// 2 sqrt(A) alpha.
void SetLowShelfCoefficients(Cascade& cascade, double cosW, double a, double twoSqrtAAlpha) noexcept;
void SetHighShelfCoefficients(Cascade& cascade, double cosW, double a, double twoSqrtAAlpha) noexcept;

} // namespace DspOld
