#pragma once
// A cascade of second-order sections (stages) of the DspOld filter kit.
//
// Each stage is H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - c1 z^-1 - c2 z^-2); in
// the usual notation with a0 + a1 z^-1 + a2 z^-2 below, c1 = -a1/a0,
// c2 = -a2/a0 and every b is divided by a0. The stage array lives in the object
// that contains the cascade (the filters' storage); a Cascade is never copied.
#include "DspOldComplex.h"
#include "DspOldLayout.h"

namespace DspOld {

class Cascade {
public:
    struct Stage {
        double c1;
        double c2;
        double b0;
        double b1;
        double b2;
    };

    Cascade(const Cascade&) = delete;
    Cascade& operator=(const Cascade&) = delete;

    int StageCount() const noexcept { return stageCount_; }
    int Capacity() const noexcept { return capacity_; }
    Stage& StageAt(int index) noexcept { return stages_[index]; }
    const Stage& StageAt(int index) const noexcept { return stages_[index]; }

    // Turns a digital layout into stages (pole pairs and zero pairs fill the
    // stages from the last one down, real poles and zeros collect in stage 0)
    // and scales stage 0's numerator so that the magnitude at layout.NormalW is
    // layout.NormalGain. Only the magnitude is normalised: a real zero at +1
    // becomes the factor -(1 - z^-1), so an odd-order high-pass comes out with
    // gain -1 in its pass band. The stage count is clamped to the capacity.
    void ApplyLayout(const Layout& layout) noexcept;

    // Multiplies the numerator by the zero factor u0 + u1 z^-1 + u2 z^-2 (see
    // ApplyLayout); placed counts the numerators already moved into place.
    void AddZeroFactor(double u0, double u1, double u2, int& placed) noexcept;

    // Complex response of all stages at angular frequency w (radians per sample).
    Complex ComplexGainAt(double w) const noexcept;

protected:
    Cascade(Stage* stages, int capacity, int stageCount) noexcept;
    ~Cascade() = default;

private:
    // The stage that the placed-th pair goes to; stage 0 when none is left.
    int PairSlot(int placed) const noexcept;

    Stage* stages_;
    int capacity_;
    int stageCount_;
};

} // namespace DspOld
