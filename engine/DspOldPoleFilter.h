#pragma once
// Filters designed from an analog prototype: the Butterworth low- and high-pass
// of the DspOld kit.
#include "DspOldCascadeFilter.h"
#include "DspOldLayout.h"

namespace DspOld {

// A cascade filter together with its digital layout.
class PoleFilter : public CascadeFilter {
public:
    virtual ~PoleFilter() = default;

    // Designs the filter: prototype, bilinear map, normalisation, ApplyLayout.
    // Replaces coefficients and stage count; the memory is kept.
    virtual void Design(const DesignSpec& spec) = 0;

    const Layout& DigitalLayout() const noexcept { return digital_; }

protected:
    PoleFilter(Stage* stages, int capacity, StageMemory* memory, int channels, Layout& digital) noexcept
        : CascadeFilter(stages, capacity, 0, memory, channels), digital_(digital) {}

    Layout& digital_;
};

// Type parameter: maps the analog layout into the digital one.
struct LowPass {
    // Poles and zeros through BilinearLowPass; normalised at the analog
    // frequency (0) with the analog gain (1).
    static void Transform(const DesignSpec& spec, Layout& digital, const Layout& analog) noexcept;
};

struct HighPass {
    // Poles and zeros through BilinearHighPass; normalised at pi minus the
    // analog frequency (so at half the sampling rate).
    static void Transform(const DesignSpec& spec, Layout& digital, const Layout& analog) noexcept;
};

template <int N, int Channels>
struct PoleFilterStorage {
    CascadeFilterStorage<(N + 1) / 2, Channels> CascadeStore;
    LayoutSpace<N> Digital;
    LayoutSpace<N> Analog;
};

// A pole filter of design DesignType (Butter) and type TypeType (LowPass or
// HighPass) with room for order N and memory for Channels channels.
template <class DesignType, class TypeType, int N, int Channels>
class PoleFilterSpace : private PoleFilterStorage<N, Channels>, public PoleFilter {
    using Storage = PoleFilterStorage<N, Channels>;

public:
    PoleFilterSpace() noexcept
        : PoleFilter(Storage::CascadeStore.StageStore.data(), (N + 1) / 2, Storage::CascadeStore.MemoryStore.data(),
                     Channels, Storage::Digital) {}

    void Design(const DesignSpec& spec) override {
        DesignType::DesignPrototype(Storage::Analog, spec);
        TypeType::Transform(spec, Storage::Digital, Storage::Analog);
        ApplyLayout(Storage::Digital);
    }

    const Layout& AnalogLayout() const noexcept { return Storage::Analog; }
};

template <int N, int Channels>
using ButterLowPass = PoleFilterSpace<Butter, LowPass, N, Channels>;

template <int N, int Channels>
using ButterHighPass = PoleFilterSpace<Butter, HighPass, N, Channels>;

} // namespace DspOld
