/*
 * Builds second-order stage coefficients from a digital pole/zero layout and evaluates their
 * response. ApplyLayout puts each conjugate pole pair in its own stage, counting down from the
 * last stage. It merges real poles into stage 0 and moves stage 0 out once it holds a full
 * second-order factor. AddZeroFactor does the same for zeros, and ComplexGainAt drives the final
 * scaling.
 */
#include "DspOldCascade.h"

#include <algorithm>
#include <cmath>

namespace DspOld {

namespace {

// With c1 = c2 = b1 = b2 = 0 and b0 = 1, the stage passes its input unchanged.
constexpr Cascade::Stage IdentityStage{0.0, 0.0, 1.0, 0.0, 0.0};

// A pole or zero whose imaginary part is this small counts as real.
bool IsReal(const Complex& value) noexcept {
    return value.imag() == 0.0 || std::abs(value.imag()) < 1e-6;
}

} // namespace

Cascade::Cascade(Stage* stages, int capacity, int stageCount) noexcept
    : stages_(stages), capacity_(capacity), stageCount_(std::clamp(stageCount, 0, capacity)) {
    // Every stage starts as identity, including those beyond stageCount_.
    std::fill(stages_, stages_ + capacity_, IdentityStage);
}

int Cascade::PairSlot(int placed) const noexcept {
    // Example with 2 stages: placed 0 gives stage 1, and placed 1 or more gives stage 0.
    return std::max(0, stageCount_ - placed - 1);
}

void Cascade::ApplyLayout(const Layout& layout) noexcept {
    const int poles = layout.PoleCount();
    const int zeros = layout.ZeroCount();
    // Example: 3 poles and 3 zeros give max(2, 2) = 2 stages.
    stageCount_ = std::min(std::max((poles + 1) / 2, (zeros + 1) / 2), capacity_);
    std::fill(stages_, stages_ + stageCount_, IdentityStage);
    if (stageCount_ == 0)
        return;

    Stage& first = stages_[0];
    int placed = 0;
    for (int i = 0; i < poles; ++i) {
        const Complex& p = layout.Poles()[i];
        if (IsReal(p)) {
            // Multiplies stage 0's denominator by (1 - p z^-1).
            first.c2 = -(first.c1 * p.real());
            first.c1 = first.c1 + p.real();
            // For a first real pole, -(0 x p) is -0.0, which compares equal to 0.0, so the pole
            // stays in stage 0. A second real pole makes c2 nonzero and moves the factor to a free
            // stage.
            if (first.c2 != 0.0 && stageCount_ - placed - 1 > 0) {
                Stage& target = stages_[stageCount_ - placed - 1];
                target.c1 = first.c1;
                target.c2 = first.c2;
                first.c1 = 0.0;
                first.c2 = 0.0;
                ++placed;
            }
        } else if (p.imag() > 0.0) {
            // The pole and its conjugate: (1 - p z^-1)(1 - conj(p) z^-1).
            Stage& target = stages_[PairSlot(placed)];
            target.c1 = 2.0 * p.real();
            target.c2 = -(p.real() * p.real() + p.imag() * p.imag());
            ++placed;
        }
    }

    // Numerators fill the stages from the last one down on their own, separately from the
    // denominators, so the counter starts again.
    placed = 0;
    for (int i = 0; i < zeros; ++i) {
        const Complex& z = layout.Zeros()[i];
        if (IsReal(z))
            AddZeroFactor(-z.real(), 1.0, 0.0, placed);
        else if (z.imag() > 0.0)
            AddZeroFactor(z.real() * z.real() + z.imag() * z.imag(), -2.0 * z.real(), 1.0, placed);
    }

    // Only stage 0's numerator is scaled. Example: at w = 0 the gain is the product of (b0 + b1 +
    // b2) / (1 - c1 - c2) over the stages.
    const double gain = std::abs(ComplexGainAt(layout.NormalW));
    const double scale = layout.NormalGain / gain;
    first.b0 *= scale;
    first.b1 *= scale;
    first.b2 *= scale;
}

void Cascade::AddZeroFactor(double u0, double u1, double u2, int& placed) noexcept {
    if (stageCount_ == 0)
        return;
    if (u2 != 0.0) {
        // A pair overwrites the target's numerator rather than multiplying it.
        Stage& target = stages_[PairSlot(placed)];
        target.b0 = u0;
        target.b1 = u1;
        target.b2 = u2;
        ++placed;
        return;
    }
    // Multiplies stage 0's numerator (whose b2 is 0 here) by (u0 + u1 z^-1).
    Stage& first = stages_[0];
    const double b0 = first.b0;
    const double b1 = first.b1;
    first.b0 = b0 * u0;
    first.b1 = b0 * u1 + b1 * u0;
    // Example: two zeros at -1 give 1 + z^-1 and then 1 + 2 z^-1 + z^-2, which moves out when a
    // stage is free.
    first.b2 = b1 * u1;
    if (first.b2 != 0.0 && stageCount_ - placed - 1 > 0) {
        Stage& target = stages_[stageCount_ - placed - 1];
        target.b0 = first.b0;
        target.b1 = first.b1;
        target.b2 = first.b2;
        first.b0 = 1.0;
        first.b1 = 0.0;
        first.b2 = 0.0;
        ++placed;
    }
}

Complex Cascade::ComplexGainAt(double w) const noexcept {
    // z1 = e^(-iw) and z2 = e^(-2iw); with no stages the result is 1.
    const Complex z1(std::cos(-w), std::sin(-w));
    const Complex z2(std::cos(-2.0 * w), std::sin(-2.0 * w));
    Complex numerator(1.0, 0.0);
    Complex denominator(1.0, 0.0);
    for (int i = 0; i < stageCount_; ++i) {
        const Stage& s = stages_[i];
        const Complex b1z = Scale(z1, s.b1);
        const Complex b2z = Scale(z2, s.b2);
        const Complex c1z = Scale(z1, s.c1);
        const Complex c2z = Scale(z2, s.c2);
        const Complex top(s.b0 + b1z.real() + b2z.real(), b1z.imag() + b2z.imag());
        const Complex bottom(1.0 - c1z.real() - c2z.real(), -c1z.imag() - c2z.imag());
        numerator = Multiply(numerator, top);
        denominator = Multiply(denominator, bottom);
    }
    return Divide(numerator, denominator);
}

} // namespace DspOld

