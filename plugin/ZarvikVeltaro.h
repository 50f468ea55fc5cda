#pragma once
// The equaliser plug-in: declares the 23 parameters, owns the equaliser engine
// and the automatic-input-level detector, turns parameter changes into engine
// values, runs the engine per block and saves its settings as JSON.
//
// Threads: constructed and destroyed on the host's creating thread (under
// PluginCreationLock). ParameterChanged, ResetProcessing and the state calls
// take the plug-in lock themselves; RenderBlock runs on the audio thread with
// the lock already held by the wrapper's process call. The lock is re-entrant,
// and the output link and state restore rely on that.
#include <array>
#include <cstdint>

#include "AutoLevel.h"
#include "ParameterIndex.h"
#include "PluginWrapper.h"
#include "ProductDescription.h"
#include "Veltaro.h"

class ZarvikVeltaro final : public PluginWrapper {
public:
    static constexpr const char* kVersionText = product::kVersionText; // as saved in the state
    static constexpr std::int32_t kReadoutCount = 8;

    ZarvikVeltaro();
    ~ZarvikVeltaro() override;

    // Prepares the engine and the auto level for the current sample rate,
    // block size and input connections. Takes the plug-in lock.
    void ResetProcessing() override;
    // Activation clears every filter memory of the engine. Takes the plug-in lock.
    void ActivationChanged(bool active) override;
    // Applies parameter index's current plain value to the engine (and, for
    // InputGain, the output link). An index outside 0 to 22 changes nothing.
    void ParameterChanged(std::int32_t index, ChangeSource source) override;
    // Audio thread, plug-in lock held by the caller, never allocates. Works in
    // place on inputs (at least two pointers; the plug-in's own buffers, never
    // the host's), then copies the processed channels to outputs. Input
    // samples that are not finite are processed as silence and counted.
    // frames below 1 touches nothing.
    void RenderBlock(double** inputs, double** outputs, std::int32_t frames) override;
    // Appends int32 n and n bytes of compact JSON text. Takes the plug-in lock.
    bool SerializeState(IStateChunk& chunk) override;
    // Reads the JSON state at position (falling back to the binary parameter
    // chunk), announces every parameter with source StateRestore and returns
    // the position after the record, or -1. Takes the plug-in lock.
    std::int32_t UnserializeState(const IStateChunk& chunk, std::int32_t position) override;

    // Channels the engine processes and RenderBlock copies out: 2 until the
    // first reset, then 2 when input 1 is connected, else 1.
    std::int32_t ProcessedChannelCount() const { return channelCount_; }
    const Veltaro& Engine() const { return engine_; }
    // Editor list indexes of the two meters and the eight readouts.
    std::int32_t InputMeterIndex() const { return inputMeterIndex_; }
    std::int32_t OutputMeterIndex() const { return outputMeterIndex_; }
    const std::array<std::int32_t, kReadoutCount>& ReadoutIndexes() const { return readoutIndexes_; }
    // Input samples that were not finite (NaN or infinity) and were processed
    // as silence, since construction. Audio thread writes; read it between blocks.
    std::uint64_t NonFiniteInputSamples() const { return nonFiniteInputSamples_; }
    const AutoLevel& InputLevelDetector() const { return autoLevel_; }

private:
    IParameter& Parameter(ParameterIndex index) const { return *ParameterAt(Index(index)); }
    void DefineParameters();
    // The InputGain row's second half: OutputGain follows -InputGain while
    // LinkOutputToInput is on, except for host changes and state or preset
    // restores (which bring back the saved OutputGain).
    void ApplyOutputLink(ChangeSource source);
    // Runs the detector over the block and sets InputGain from its gain.
    void RunAutoInputLevel(double** inputs, std::int32_t frames);
    // Shows a plug-in-made change of a parameter in the editor, when there is one.
    void ShowInEditor(ParameterIndex index);
    // Hides or shows the eight readouts (the Readouts row), when there is an editor.
    void ShowReadouts(bool shown);
    // Gives the meter control the linear peak of every frame of the two
    // channels, times gain. Audio thread; allocation-free.
    void FeedMeter(std::int32_t meterIndex, double* const* channels, std::int32_t frames, double gain) const;

    Veltaro engine_;
    // List indexes of editor controls; -1 while there is no such control.
    std::int32_t inputMeterIndex_ = -1;
    std::int32_t outputMeterIndex_ = -1;
    // Readouts of HighShelfFreq, Eq2Freq, Eq1Freq, LowShelfFreq, HighShelfGain,
    // Eq2Gain, Eq1Gain, LowShelfGain.
    std::array<std::int32_t, kReadoutCount> readoutIndexes_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t channelCount_ = 2;
    AutoLevel autoLevel_;
    std::uint64_t nonFiniteInputSamples_ = 0;
};
