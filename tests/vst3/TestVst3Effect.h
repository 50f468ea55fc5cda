#pragma once
// A small plug-in built on IEffectVST3 for the wrapper's tests, shaped like
// the equaliser where it matters to the wrapper: channel configurations
// "1-1 2-2", one preset, parameters of every kind (a shaped Double, a plain
// Double, a Bool, an Enum and one left undefined), one group, a state that
// is longer than 128 bytes, and a RenderBlock that works in place on its
// input buffers before copying them to the outputs (as the equaliser does).
//
// Everything it records is written under the plug-in lock (or before any
// other thread runs) into fixed-size counters, so the process path stays
// free of allocations.
#include <array>
#include <atomic>
#include <cstdint>

#include "IEffectVST3.h"

class TestVst3Effect : public IEffectVST3 {
public:
    enum Index : std::int32_t { Gain, Freq, Active, Mode, Undefined, kParameterCount };
    static constexpr const char* kGroup = "Filter";
    // Appended to the parameter chunk in the saved state.
    static constexpr const char* kStateNote =
        "TestVst3Effect state: a parameter chunk followed by this note, so that the whole state is well over "
        "one 128-byte read";

    // deleted (optional) is set when the object is destroyed.
    explicit TestVst3Effect(std::atomic<bool>* deleted = nullptr);
    ~TestVst3Effect() override;

    void ParameterChanged(std::int32_t index, ChangeSource source) override;
    void ResetProcessing() override;
    // Input c times the gain, in place, then copied to output c.
    void RenderBlock(double** inputs, double** outputs, std::int32_t frames) override;
    bool SerializeState(IStateChunk& chunk) override;
    std::int32_t UnserializeState(const IStateChunk& chunk, std::int32_t position) override;

    // ParameterChanged calls of one source for one parameter.
    int Changes(std::int32_t index, ChangeSource source) const;
    int ChangesOfSource(ChangeSource source) const;
    void ClearChanges();
    int Resets() const { return resets_; }
    // While set, ResetProcessing runs out of memory (throws std::bad_alloc).
    void FailResets(bool fail) { failResets_ = fail; }
    int Renders() const { return renders_; }
    double LinearGain() const { return gain_; }

private:
    std::array<std::array<int, 5>, kParameterCount> changes_{};
    int resets_ = 0;
    bool failResets_ = false;
    int renders_ = 0;
    double gain_ = 1.0;
    std::atomic<bool>* deleted_;
};
