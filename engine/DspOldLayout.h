#pragma once
// Pole/zero description of a filter in the DspOld kit, and the Butterworth
// prototype with the two bilinear maps that turn it into a digital layout.
#include <array>

#include "DspOldComplex.h"

namespace DspOld {

// What to design. The engine passes SampleRate 1.0 and a normalised cutoff
// (cycles per sample, 0 to 0.5).
struct DesignSpec {
    int Order = 0;
    double SampleRate = 1.0;
    double CutoffFrequency = 0.0; // in the unit of SampleRate
};

// Poles and zeros (each list with its count), the normalising angular
// frequency (radians per sample) and the gain wanted there. The storage lives
// in LayoutSpace; a Layout is never copied.
class Layout {
public:
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    int Capacity() const noexcept { return capacity_; }
    int PoleCount() const noexcept { return poleCount_; }
    int ZeroCount() const noexcept { return zeroCount_; }
    // Counts are clamped into 0 .. Capacity().
    void SetPoleCount(int count) noexcept { poleCount_ = Clamp(count); }
    void SetZeroCount(int count) noexcept { zeroCount_ = Clamp(count); }

    Complex* Poles() noexcept { return poles_; }
    const Complex* Poles() const noexcept { return poles_; }
    Complex* Zeros() noexcept { return zeros_; }
    const Complex* Zeros() const noexcept { return zeros_; }

    double NormalW = 0.0;
    double NormalGain = 1.0;

protected:
    Layout(Complex* poles, Complex* zeros, int capacity) noexcept
        : poles_(poles), zeros_(zeros), capacity_(capacity) {}
    ~Layout() = default;

private:
    int Clamp(int count) const noexcept {
        return count < 0 ? 0 : (count > capacity_ ? capacity_ : count);
    }

    Complex* poles_;
    Complex* zeros_;
    int capacity_;
    int poleCount_ = 0;
    int zeroCount_ = 0;
};

template <int N>
struct LayoutStorage {
    std::array<Complex, N> PoleStore{};
    std::array<Complex, N> ZeroStore{};
};

// A Layout with room for N poles and N zeros.
template <int N>
class LayoutSpace : private LayoutStorage<N>, public Layout {
public:
    LayoutSpace() noexcept : Layout(this->PoleStore.data(), this->ZeroStore.data(), N) {}
};

struct Butter {
    // Analog Butterworth prototype of spec.Order (clamped to the layout's
    // capacity): poles on a circle of radius tan(pi/4) as the library computes
    // it, all zeros at infinity, normalised at w 0 with gain 1.
    static void DesignPrototype(Layout& analog, const DesignSpec& spec) noexcept;
};

// Bilinear maps of one analog list (poles or zeros) into a digital list, with
// k = tan(pi * cutoff / sampleRate). Low-pass: infinity -> -1, s -> (1 + s k) /
// (1 - s k). High-pass: infinity -> +1, s -> -(1 + s/k) / (1 - s/k).
void BilinearLowPass(const DesignSpec& spec, Complex* digital, const Complex* analog, int count) noexcept;
void BilinearHighPass(const DesignSpec& spec, Complex* digital, const Complex* analog, int count) noexcept;

} // namespace DspOld
