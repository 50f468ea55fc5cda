#pragma once
// IEffectVST3: makes an IEffectBase a VST 3 single-component effect, one object
// that is at once the host's component, audio processor, edit controller, unit
// information and MIDI mapping. The plug-in class derives from it and passes
// its IEffectBase construction values (the format is always VST 3).
//
// Threads: process runs on the host's audio thread and holds the plug-in lock
// for the whole block; getState and setState hold it while the plug-in's
// state is written or read (not while the host's stream is); the
// set-up calls run on the host's set-up thread while no block is processed;
// setParamNormalized and the queries take no lock. Every host-facing call is
// noexcept: failures below (allocation) become result codes.
//
// Lifetime: one reference count for the whole object (the SDK base's); the
// last release deletes it through the most derived destructor.
#include <cstdint>
#include <vector>

#include "IEffectBase.h"
#include "vst3layer/helpers/SingleComponentEffect.h"
#include "vst3layer/interfaces/MidiMapping.h"
#include "vst3layer/interfaces/PlugView.h"
#include "vst3layer/interfaces/Units.h"

class IEffectVST3 : public IEffectBase,
                    public Steinberg::Vst::IUnitInfo,
                    public Steinberg::Vst::SingleComponentEffect,
                    public Steinberg::Vst::IMidiMapping {
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;
    using uint32 = Steinberg::uint32;
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;
    using String128 = Steinberg::Vst::String128;

    // Host-visible ids of the two parameters the wrapper adds to the plug-in's.
    static constexpr ParamID kBypassId = 0x62706173;  // 'bpas'
    static constexpr ParamID kPresetId = 0x70727374;  // 'prst', also the program list's id
    // setState reads at most this many bytes from the host's stream; a longer
    // stream is no state of ours: kResultFalse and nothing changes.
    static constexpr int32 kMaxStateBytes = 1 << 20;

    // The IEffectBase construction values; the format is VST 3. The
    // equaliser passes 23, "1-1 2-2", 1, "ZarvikVeltaro", "", "Zarvik",
    // 0x00020102, 'VLT7', 'ZvRk', 0, false, false, false.
    IEffectVST3(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                const char* effectName, const char* productName, const char* makerName, std::int32_t version,
                std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency, bool doesMidi,
                bool stateChunks, bool isInstrument);
    ~IEffectVST3() override;

    // ---- IEffectBase: what the wrapper answers for the plug-in ----
    void ShowHostParamMenu(std::int32_t index, std::int32_t x, std::int32_t y) override;
    // Edit gestures to the host's component handler (parameter id = index);
    // nothing without a handler. Window thread.
    void BeginInformHostOfParamChange(std::int32_t index) override;
    void InformHostOfParamChange(std::int32_t index, double normalised) override;
    void EndInformHostOfParamChange(std::int32_t index) override;
    void ReservedD() override {}
    // Offline when the stored set-up's process mode is kOffline.
    bool IsOfflineRender() override;
    // Transport of the last process call that brought a context (a copy, so
    // it stays valid after that call); before any: tempo 0, position 0, 4/4,
    // stopped. Audio thread.
    std::int32_t HostSamplePosition() override;
    double HostTempo() override;
    void HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) override;
    void HostTransport(ITransportInfo& info) override;
    // With an editor: the oldest view expects a new size and its frame is asked
    // for {0, 0, width, height}. Nothing without a view or a frame.
    void ResizeEditor(std::int32_t width, std::int32_t height) override;
    // Resizes the bypass delay and tells the host (restartComponent kLatencyChanged).
    void SetLatencySamples(std::int32_t samples) override;
    bool SendMidiToHost(const IMidiMessage* message) override;

    // ---- FUnknown, for every interface part ----
    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) noexcept override;
    uint32 addRef() noexcept override;
    uint32 release() noexcept override;

    // ---- FObject ----
    Steinberg::FClassID isA() const noexcept override { return "IEffectVST3"; }
    bool isTypeOf(Steinberg::FClassID name, bool askBaseClass = true) const noexcept override;

    // ---- IPluginBase (component and controller alike) ----
    tresult initialize(Steinberg::FUnknown* context) noexcept override;
    tresult terminate() noexcept override;

    // ---- IComponent / IEditController state: the plug-in's state, then an int32 bypass flag ----
    tresult setState(Steinberg::IBStream* state) noexcept override;
    tresult getState(Steinberg::IBStream* state) noexcept override;
    tresult setComponentState(Steinberg::IBStream* state) noexcept override;

    // ---- IComponent ----
    tresult setActive(Steinberg::TBool state) noexcept override;

    // ---- IEditController ----
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) noexcept override;
    tresult getParamValueByString(ParamID id, Steinberg::Vst::TChar* string,
                                  ParamValue& valueNormalized) noexcept override;
    ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) noexcept override;
    ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) noexcept override;
    ParamValue getParamNormalized(ParamID id) noexcept override;
    tresult setParamNormalized(ParamID id, ParamValue value) noexcept override;
    // A new editor view for the name "editor" (exactly), appended to the views
    // list; null for any other name. Does not check for an editor.
    Steinberg::IPlugView* createView(Steinberg::FIDString name) noexcept override;

    // ---- IEditController2 ----
    tresult setKnobMode(Steinberg::Vst::KnobMode mode) noexcept override;

    // ---- IAudioProcessor ----
    tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                               Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts) noexcept override;
    tresult canProcessSampleSize(int32 symbolicSampleSize) noexcept override;
    uint32 getLatencySamples() noexcept override;
    tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) noexcept override;
    tresult process(Steinberg::Vst::ProcessData& data) noexcept override;
    uint32 getTailSamples() noexcept override;

    // ---- IUnitInfo ----
    int32 getUnitCount() noexcept override;
    tresult getUnitInfo(int32 unitIndex, Steinberg::Vst::UnitInfo& info) noexcept override;
    int32 getProgramListCount() noexcept override;
    tresult getProgramListInfo(int32 listIndex, Steinberg::Vst::ProgramListInfo& info) noexcept override;
    tresult getProgramName(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                           String128 name) noexcept override;
    tresult getProgramInfo(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                           Steinberg::Vst::CString attributeId, String128 attributeValue) noexcept override;
    tresult hasProgramPitchNames(Steinberg::Vst::ProgramListID listId, int32 programIndex) noexcept override;
    tresult getProgramPitchName(Steinberg::Vst::ProgramListID listId, int32 programIndex, Steinberg::int16 midiPitch,
                                String128 name) noexcept override;
    Steinberg::Vst::UnitID getSelectedUnit() noexcept override;
    tresult selectUnit(Steinberg::Vst::UnitID unitId) noexcept override;
    tresult getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 busIndex,
                         int32 channel, Steinberg::Vst::UnitID& unitId) noexcept override;
    tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, Steinberg::IBStream* data) noexcept override;

    // ---- IMidiMapping: no controller is mapped ----
    tresult getMidiControllerAssignment(int32 busIndex, Steinberg::int16 channel,
                                        Steinberg::Vst::CtrlNumber midiControllerNumber,
                                        ParamID& id) noexcept override;

    // Called by a view being destroyed: removes its first entry, if any.
    void ForgetView(Steinberg::IPlugView* view);
    std::size_t ViewCount() const { return views_.size(); }

private:
    // initialize's first-call part: buses, the host-visible parameter list, units.
    void BuildBusesAndParameters();
    void RegisterParameter(std::int32_t index);
    // Unit of a parameter's group: 0 for none, else its 1-based place in the
    // group list (appended when new).
    std::int32_t UnitForGroup(const char* group);
    // Which channels are connected, as a bit pattern (first 16 inputs, first
    // 15 outputs).
    std::int32_t ConnectedChannels() const;
    // Replaces bus 0 of list by a new one of channels when its count differs.
    void RebuildMainBus(Steinberg::Vst::BusList& list, std::int32_t channels, const char* name);
    // The last point of every queue, applied before the block's audio.
    void ApplyParameterChanges(Steinberg::Vst::IParameterChanges& changes);
    // Bypass, preset, or a plug-in parameter (IEffectBase::ApplyHostValue).
    void ApplyHostChange(ParamID id, ParamValue value);
    template <typename Sample>
    void BindAndRun(Steinberg::Vst::ProcessData& data, std::int32_t frames);
    // The plug-in's state, then the bypass flag, under the plug-in lock.
    tresult RestoreState(Steinberg::IBStream* state);

    // Copy of the host's transport record of the last process call that brought one.
    Steinberg::Vst::ProcessContext context_{};
    bool hasContext_ = false;
    // Buses and parameters registered (initialize until terminate).
    bool built_ = false;
    // Editor views created and not yet destroyed, oldest first, no reference
    // held (each view removes itself when the host releases it).
    std::vector<Steinberg::IPlugView*> views_;
    // Per-block host input pointers, padded with nulls to the plug-in's input
    // count so a bus with fewer channels is never read past its end. Sized
    // once at construction; the audio path only writes them.
    std::vector<float*> inputs32_;
    std::vector<double*> inputs64_;
};

// Builds one plug-in object under the process-wide creation lock; null when
// construction failed. Defined by the plug-in (shared with the AAX build);
// the VST 3 module's create function calls it and hands the object's
// IAudioProcessor to the host.
IEffectBase* CreatePluginObject();
