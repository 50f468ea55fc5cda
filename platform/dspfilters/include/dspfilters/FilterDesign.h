#pragma once
// A designed filter with its per-channel state, run over blocks of
// per-channel buffers in place.
//
// Set-up (SetParams, Reset) happens outside the audio path; Process allocates
// nothing. One thread at a time.
#include <array>

#include "DirectFormII.h"
#include "Params.h"

namespace Dsp {

// The channel-count-independent face of FilterDesign.
class Filter {
public:
    virtual ~Filter() = default;

    virtual int ChannelCount() const noexcept = 0;
    virtual const Params& GetParams() const noexcept = 0;
    // Redesigns the filter; the memory is kept (call Reset to clear it).
    virtual void SetParams(const Params& params) noexcept = 0;
    // Clears every channel's memory.
    virtual void Reset() noexcept = 0;
    // Filters frames samples of each of ChannelCount() buffers in place.
    virtual void Process(int frames, double* const* channels) noexcept = 0;
};

// DesignClass: e.g. Legendre::Design::LowPass<4>; StateType: DirectFormII.
template <class DesignClass, int Channels, class StateType = DirectFormII>
class FilterDesign final : public Filter {
    static_assert(Channels >= 1, "at least one channel");

public:
    FilterDesign() noexcept { design_.Setup(params_); }

    int ChannelCount() const noexcept override { return Channels; }
    const Params& GetParams() const noexcept override { return params_; }

    void SetParams(const Params& params) noexcept override {
        params_ = params;
        design_.Setup(params_);
    }

    void Reset() noexcept override {
        for (auto& channel : state_)
            for (auto& stage : channel)
                stage.Reset();
    }

    // Every sample runs through all MaxStages stages (unused ones are exact
    // identities), and all channels advance together, so the independent
    // stage recurrences overlap.
    void Process(int frames, double* const* channels) noexcept override {
        if (frames <= 0 || channels == nullptr)
            return;
        for (int c = 0; c < Channels; ++c)
            if (channels[c] == nullptr)
                return;
        std::array<BiquadStage, Stages> stages;
        for (int s = 0; s < Stages; ++s)
            stages[s] = design_.Stage(s);
        auto state = state_;
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < Channels; ++c) {
                double x = channels[c][i];
                for (int s = 0; s < Stages; ++s)
                    x = state[c][s].Process(x, stages[s]);
                channels[c][i] = x;
            }
        }
        state_ = state;
    }

    const DesignClass& Design() const noexcept { return design_; }

private:
    static constexpr int Stages = DesignClass::MaxStages;

    Params params_{};
    DesignClass design_{};
    std::array<std::array<StateType, Stages>, Channels> state_{};
};

} // namespace Dsp
