#pragma once
// The host-independent plug-in object.
//
// It owns the parameters, presets, channel configuration and channel records,
// the editor and the cairo canvas once they are handed to it, and the plug-in
// lock; it knows which plug-in format hosts it and which host program runs it.
// Its virtual operations are every call that passes between the plug-in class,
// the format wrappers and the editor. Format wrappers derive from it and fill
// in the host-facing operations; the plug-in class derives from a wrapper and
// fills in the audio and state operations.
//
// Threads: the plug-in lock is re-entrant and the system relies on that (a
// preset change inside the locked process call restores state, which locks
// again). Block operations run on the audio thread under that lock, held by
// the wrapper's process call; they take no lock themselves and never allocate.
#include <atomic>
#include <cstdint>
#include <functional>

#include "ChannelRecords.h"
#include "CoreTypes.h"
#include "CritLock.h"
#include "GrowString.h"
#include "HeapBlock.h"
#include "HostKind.h"
#include "IParameter.h"
#include "IPresetSlot.h"
#include "IStateChunk.h"
#include "PtrArray.h"

class IGraphics;
class zcairo_canvas;
class EditorResizing;

class IEffectBase {
public:
    static constexpr int kNameSize = 128; // effect, product and maker names
    // What a processing set-up accepts. The largest block sizes the channel
    // scratch buffers (8 MiB per channel at the maximum); the rates are those
    // the equaliser's oversampling and filter designs are made for (at the
    // lowest rate the oversampling factor is 88).
    static constexpr std::int32_t kMaxBlockFrames = 1 << 20;
    static constexpr double kMinSampleRate = 1000.0;
    static constexpr double kMaxSampleRate = 1000000.0;
    // The most channels of one direction a channel configuration item may
    // name; items beyond it are ignored.
    static constexpr std::int32_t kMaxChannelCount = 64;

    // channelConfiguration: blank-separated "inputs-outputs" items, e.g. "1-1 2-2".
    IEffectBase(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                const char* effectName, const char* productName, const char* makerName, std::int32_t version,
                std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency, bool doesMidi,
                bool stateChunks, bool isInstrument, FormatApi format);
    IEffectBase(const IEffectBase&) = delete;
    IEffectBase& operator=(const IEffectBase&) = delete;

    // ---- Virtual operations, in interface order ----

    virtual ~IEffectBase();
    // Base: takes and releases the plug-in lock (waits for a running block).
    virtual void ResetProcessing();
    // Base: takes and releases the plug-in lock. The caller has already stored
    // the new value in the parameter.
    virtual void ParameterChanged(std::int32_t index, ChangeSource source);
    // Base: copies input i to output i where both exist and fills the other
    // outputs with silence. Audio thread, plug-in lock held. inputs or outputs
    // is null when the object has no such channels.
    virtual void RenderBlock(double** inputs, double** outputs, std::int32_t frames);
    virtual void EditorOpened() {}
    virtual void EditorClosed() {}
    virtual void ReservedA() {}
    // Called by the editor on every second timer tick without a redraw.
    virtual void EditorIdle() {}
    // Base: takes and releases the plug-in lock (waits for a running block).
    virtual void ActivationChanged(bool active);
    // Base: hands the message to SendMidiToHost.
    virtual void HandleMidiMessage(const IMidiMessage* message);
    virtual void ReservedB(void* argument);
    // Base: empties text (when given) and answers false.
    virtual bool MidiNoteLabel(std::int32_t note, char* text);
    // Appends the state to chunk. Base: SerializeParams.
    virtual bool SerializeState(IStateChunk& chunk);
    // Reads a state at position; returns the position after it, or -1.
    // Base: UnserializeParams.
    virtual std::int32_t UnserializeState(const IStateChunk& chunk, std::int32_t position);
    // Whether values[start + i] equals every parameter's plain value within
    // 0.00001 after rounding both to single precision. values must hold at
    // least one double per parameter after start. Takes no lock.
    virtual bool StateEquals(const double* values, std::int32_t start);
    virtual void EditorResizeConfirmed() {}
    virtual void EditorWindowResized(std::int32_t viewMode, double width, double height);
    virtual bool ReservedC() { return false; }
    // Called by VST 3 initialize after SetHost and before the first preset loads.
    virtual void HostKnown() {}
    virtual void ShowHostParamMenu(std::int32_t index, std::int32_t x, std::int32_t y);
    // A control's change on its way to the host: applies the value, tells the
    // host (InformHostOfParamChange) and announces it with source Editor, under
    // the plug-in lock. Window thread. An index outside the list or a value
    // that is not a number does nothing; the value is clamped into 0 to 1.
    virtual void SetParameterFromGUI(std::int32_t index, double normalised);
    virtual void BeginInformHostOfParamChange(std::int32_t index) = 0;
    virtual void InformHostOfParamChange(std::int32_t index, double normalised) = 0;
    virtual void EndInformHostOfParamChange(std::int32_t index) = 0;
    virtual void ReservedD() = 0;
    virtual bool IsOfflineRender() { return false; }
    virtual std::int32_t HostSamplePosition() = 0;
    virtual double HostTempo() = 0;
    virtual void HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) = 0;
    virtual void HostTransport(ITransportInfo& info) = 0;
    virtual IHostKind GetHostKind() { return hostKind_; }
    virtual FormatApi GetFormatApi() { return format_; }
    virtual void ResizeEditor(std::int32_t width, std::int32_t height) = 0;
    virtual void ReservedE() {}
    // Takes ownership of the editor: creates its draw surfaces, pushes every
    // parameter's normalised value into its controls and binds the canvas to
    // its pixels, under the plug-in lock. Null changes nothing; an editor
    // attached earlier is deleted.
    virtual void AttachEditor(IGraphics* editor);
    // Latency in samples; resizes and clears the bypass delay line.
    virtual void SetLatencySamples(std::int32_t samples);
    virtual bool SendMidiToHost(const IMidiMessage* message) = 0;
    virtual bool ReservedF(void* argument);
    // Pushes every parameter's plain value into the editor, when there is one.
    virtual void RefreshParamControls();
    virtual void MarkStateChanged() {}
    // Called by LoadPreset after a successful load.
    virtual void PresetsChanged() {}
    // Resizes every scratch buffer to frames doubles and clears them (frames
    // below 0 count as 0). Set-up thread with no block in flight, or the AAX
    // render under the lock; this is the only block-path call that allocates.
    virtual void SetBlockFrames(std::int32_t frames);

    // ---- Parameters, host, editor ----

    IParameter* ParameterAt(std::int32_t index) const { return parameters_.At(index); }
    std::int32_t ParameterCount() const { return parameters_.Count(); }
    // Identifies the host program by name (see FindHostKind).
    void SetHost(const char* name, std::int32_t version);
    // Whether a channel configuration matches; a negative count matches any.
    bool LegalIO(std::int32_t inputs, std::int32_t outputs) const;
    // ParameterChanged(i, source) for every parameter in index order.
    void NotifyAllParameters(ChangeSource source);
    void StoreSampleRate(double rate) { sampleRate_ = rate; }
    // Binds the canvas again to the editor's current draw bitmap, when there is
    // an editor and the canvas has a surface and a context.
    void RebuildCanvas();
    // Takes ownership of the canvas (deleting one held before). Must happen
    // before AttachEditor.
    void SetCanvas(zcairo_canvas* canvas);

    // ---- What every wrapper does for its host (the wrappers only translate) ----

    // The host's change of parameter index: applies the normalised value,
    // shows it in the editor and announces it with source Host, under the
    // plug-in lock. An index outside the list or a value that is not a
    // number does nothing. Any host thread, or the audio thread inside a
    // block (the lock is re-entrant).
    void ApplyHostValue(std::int32_t index, double normalised);
    // The parameter index of a host's numeric parameter id, where the
    // format numbers the parameters from firstId on; -1 when the id names
    // no parameter.
    std::int32_t ParameterIndexForHostId(std::int64_t hostId, std::int32_t firstId) const;
    // The saved state as every format stores it: SerializeState appended to
    // chunk under the plug-in lock. False (chunk unchanged) when the plug-in
    // refused or memory ran out.
    bool SaveHostState(IStateChunk& chunk);
    // Reads a saved state at position under the plug-in lock, all or
    // nothing: a state the plug-in cannot read (even one whose reader
    // applied part of it before giving up), or one that accept (when given)
    // refuses on seeing the position after it, leaves every value as it
    // was. Answers the position after the state, or -1.
    std::int32_t RestoreHostState(const IStateChunk& chunk, std::int32_t position,
                                  const std::function<bool(std::int32_t next)>& accept = {});

    // ---- Channels and blocks (audio thread, plug-in lock held) ----

    void ConnectInputs(std::int32_t start, std::int32_t count, bool connected);
    void ConnectOutputs(std::int32_t start, std::int32_t count, bool connected);
    bool InputConnected(std::int32_t index) const;
    bool OutputConnected(std::int32_t index) const;

    // Host buffers are consumed in order, one per connected channel visited.
    // Frames beyond the block size are not converted (see RunBlockSingle).
    void BindInputsSingle(std::int32_t start, std::int32_t count, float* const* hostChannels, std::int32_t frames);
    void BindInputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels);
    // Like BindInputsSingle for 64-bit host buffers: frames samples copied
    // into the scratch buffers, so processing in place never writes into a
    // buffer the host may read again. What the VST 3 wrapper uses.
    void CopyInputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels, std::int32_t frames);
    void BindOutputsSingle(std::int32_t start, std::int32_t count, float* const* hostChannels);
    void BindOutputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels);

    // One block: RenderBlock over the bound channels (and, single precision,
    // the narrowing copy to the host's outputs). A block longer than the block
    // size is processed up to the block size and the rest of every bound host
    // output is silenced: the scratch and engine buffers hold only that much,
    // and nothing is allocated on the audio path. After the block the host
    // buffers are forgotten (entries back on scratch buffers).
    void RunBlockSingle(std::int32_t frames);
    void RunBlockDouble(std::int32_t frames);
    // Pass-through: through the bypass delay while the latency is above 0,
    // else a straight copy; same frame rule as the block calls.
    void BypassSingle(std::int32_t frames);
    void BypassDouble(std::int32_t frames);
    void ClearScratchBuffers();

    // Bus labels: input index 0 or 1 only, output any index from 0.
    void SetInputBusLabel(std::int32_t index, const char* text);
    void SetOutputBusLabel(std::int32_t index, const char* text);
    // "" when there is no label at index.
    const char* InputBusLabel(std::int32_t index) const;
    const char* OutputBusLabel(std::int32_t index) const;

    std::int32_t InputCount() const { return inputs_.Count(); }
    std::int32_t OutputCount() const { return outputs_.Count(); }
    const IInputChannel* InputChannel(std::int32_t index) const { return inputs_.At(index); }
    const IOutputChannel* OutputChannel(std::int32_t index) const { return outputs_.At(index); }
    // The pointer arrays handed to RenderBlock (null without channels).
    double** InputPointers() const { return static_cast<double**>(inputPointers_.Data()); }
    double** OutputPointers() const { return static_cast<double**>(outputPointers_.Data()); }
    std::int32_t ChannelPairCount() const { return channelPairs_.Count(); }
    const IChannelPair* ChannelPairAt(std::int32_t index) const { return channelPairs_.At(index); }

    // Takes ownership of the bypass delay line (deleting one held before). A
    // line for more inputs or outputs than the object has is deleted at once
    // and the one held before is kept.
    void AdoptBypassDelay(IBypassDelay* delay);
    IBypassDelay* BypassDelay() const { return bypassDelay_; }

    // ---- Presets and the binary parameter chunk ----

    // count times: the first preset not yet initialised gets the name ("Empty"
    // for null) and the current state.
    void FillDefaultPresets(const char* name, std::int32_t count);
    // Restores a preset (stores the current state in one never filled).
    // Takes no lock itself; the state reader locks. Returns false outside the
    // list or when the state cannot be read.
    bool LoadPreset(std::int32_t index);
    // "" outside the list.
    const char* PresetName(std::int32_t index) const;
    std::int32_t PresetCount() const { return presets_.Count(); }
    const IPresetSlot* PresetAt(std::int32_t index) const { return presets_.At(index); }
    // Appends int32 N, then N doubles: the plain values in index order.
    bool SerializeParams(IStateChunk& chunk);
    // Reads a parameter chunk at position, clamps each value into its range
    // (a value that is not finite is skipped), then announces every parameter
    // with source StateRestore. Returns the position after the last value, or
    // -1 when the count or a value is cut off.
    std::int32_t UnserializeParams(const IStateChunk& chunk, std::int32_t position);

    // ---- Plain reads and the fields the wrappers set ----

    CritLock& Lock() { return lock_; }
    const char* EffectName() const { return effectName_; }
    const char* ProductName() const { return productName_; }
    const char* MakerName() const { return makerName_; }
    std::int32_t UniqueCode() const { return uniqueCode_; }
    std::int32_t MakerCode() const { return makerCode_; }
    std::int32_t Version() const { return version_; }
    std::int32_t HostVersion() const { return hostVersion_; }
    bool StateChunks() const { return stateChunks_; }
    bool IsInstrument() const { return isInstrument_; }
    bool DoesMidi() const { return doesMidi_; }
    // Read by host queries outside the process call, hence atomic.
    bool Bypassed() const { return bypassed_.load(std::memory_order_relaxed); }
    void SetBypassed(bool bypassed) { bypassed_.store(bypassed, std::memory_order_relaxed); }
    std::int32_t CurrentPreset() const { return currentPreset_; }
    double SampleRate() const { return sampleRate_; }
    std::int32_t BlockSize() const { return blockSize_; }
    std::int32_t Latency() const { return latency_; }
    std::int32_t TailSize() const { return tailSize_; }
    // Borrowed group texts of the parameters, filled by the VST 3 wrapper.
    PtrArray<const char>& GroupList() { return groupList_; }
    zcairo_canvas* Canvas() const { return canvas_; }
    IGraphics* Editor() const { return editor_; }
    EditorResizing* EditorResize() const { return editorResize_; }
    // Installs the editor-resize component (not owned: the editor it is
    // attached to owns it, and its destructor clears this pointer). Install
    // it before any state is read or written: its settings are part of the state.
    void SetEditorResize(EditorResizing* resizing) { editorResize_ = resizing; }

private:
    void ParseChannelConfiguration(const char* text);
    // Puts back values saved before a refused state; each changed one is
    // announced as the host's own change (the output link does not follow).
    void RestoreValues(const double* values, std::int32_t count);
    void CreateChannelRecords(std::int32_t inputs, std::int32_t outputs);
    // Entries of every channel back on its own scratch buffer; host buffer
    // pointers forgotten.
    void DropHostBuffers();
    // After a block of processed frames out of frames: the narrowing copy to
    // single-precision host outputs, silence for the rest, host buffers dropped.
    void FinishBlock(std::int32_t processed, std::int32_t frames);
    double** RenderInputs() const { return InputCount() > 0 ? InputPointers() : nullptr; }
    double** RenderOutputs() const { return OutputCount() > 0 ? OutputPointers() : nullptr; }
    // Silence frames from..to of every output bound to a host buffer.
    void SilenceHostTail(std::int32_t from, std::int32_t to);
    std::int32_t FramesToProcess(std::int32_t frames) const;
    // Host samples of either width into the connected inputs' scratch buffers.
    template <typename Sample>
    void CopyInputs(std::int32_t start, std::int32_t count, Sample* const* hostChannels, std::int32_t frames);
    void CopyThrough(std::int32_t frames);

    PtrArray<IChannelPair> channelPairs_;
    CritLock lock_;
    char effectName_[kNameSize] = {};
    char productName_[kNameSize] = {};
    char makerName_[kNameSize] = {};
    std::int32_t uniqueCode_;
    std::int32_t makerCode_;
    std::int32_t version_;
    FormatApi format_;
    IHostKind hostKind_ = HostKinds::Unidentified;
    std::int32_t hostVersion_ = 0;
    bool stateChunks_;
    bool isInstrument_;
    bool doesMidi_;
    std::atomic<bool> bypassed_{false};
    std::int32_t currentPreset_ = 0;
    double sampleRate_ = 44100.0;
    std::int32_t blockSize_ = 0;
    std::int32_t latency_;
    std::int32_t tailSize_ = 0;
    IBypassDelay* bypassDelay_ = nullptr;
    PtrArray<const char> groupList_;
    zcairo_canvas* canvas_ = nullptr;
    IGraphics* editor_ = nullptr;
    EditorResizing* editorResize_ = nullptr; // the equaliser installs none
    PtrArray<IParameter> parameters_;
    PtrArray<IPresetSlot> presets_;
    HeapBlock inputPointers_{4096};
    HeapBlock outputPointers_{4096};
    PtrArray<IInputChannel> inputs_;
    PtrArray<IOutputChannel> outputs_;
    PtrArray<GrowString> inputBusLabels_;
    PtrArray<GrowString> outputBusLabels_;
};
