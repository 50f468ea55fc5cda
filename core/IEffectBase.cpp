// IEffectBase: construction, destruction, the base behaviours of the virtual
// interface, host identification and editor attachment.
#include "IEffectBase.h"

#include "EditorSeam.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "IGraphics.h"
#include "TextHelpers.h"
#include "zcairo_canvas.h"

namespace {
// snprintf cuts names to 127 characters plus the terminator; a null name leaves the field empty.
void CopyName(char (&dest)[IEffectBase::kNameSize], const char* src) {
    std::snprintf(dest, sizeof dest, "%s", src != nullptr ? src : "");
}

// Reads an optionally signed decimal number as "%d" would (leading blanks
// skipped), saturating instead of overflowing. Returns the position after it,
// or null when there is no number.
const char* ReadCount(const char* p, std::int32_t& value) {
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return nullptr;
    std::int64_t number = 0;
    // Digits keep being consumed after saturation, so " -99999999999" gives -2147483647 and
    // returns the position after its last digit, while "x" returns null with value untouched.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        number = std::min<std::int64_t>(number * 10 + (*p - '0'), std::numeric_limits<std::int32_t>::max());
    value = static_cast<std::int32_t>(negative ? -number : number);
    return p;
}
} // namespace

// Parameters and presets are created first, then the names are copied. Last, the channel
// configuration is parsed, which also creates the channel records from the largest counts found.
IEffectBase::IEffectBase(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                         const char* effectName, const char* productName, const char* makerName,
                         std::int32_t version, std::int32_t uniqueCode, std::int32_t makerCode,
                         std::int32_t latency, bool doesMidi, bool stateChunks, bool isInstrument, FormatApi format)
    : uniqueCode_(uniqueCode), makerCode_(makerCode), version_(version), format_(format),
      stateChunks_(stateChunks), isInstrument_(isInstrument), doesMidi_(doesMidi), latency_(latency) {
    WriteTrace("IEffectBase::IEffectBase", __LINE__, "%s:%s", effectName != nullptr ? effectName : "",
               TimeStampText());
    // A list that cannot grow stays shorter.
    for (std::int32_t i = 0; i < nParams; ++i)
        if (auto* parameter = new IParameter(); !parameters_.Append(parameter))
            delete parameter;
    for (std::int32_t i = 0; i < nPresets; ++i)
        if (auto* preset = new IPresetSlot(); !presets_.Append(preset))
            delete preset;
    CopyName(effectName_, effectName);
    CopyName(productName_, productName);
    CopyName(makerName_, makerName);
    ParseChannelConfiguration(channelConfiguration);
}

// For "1-1 2-2" this appends pairs (1,1) and (2,2) and creates two input and two output records.
// An item without a dash, such as "2", gives (2,0), and one that does not start with a number
// gives (0,0).
void IEffectBase::ParseChannelConfiguration(const char* text) {
    std::int32_t maxInputs = 0;
    std::int32_t maxOutputs = 0;
    // Every blank starts a new item, so a trailing blank adds a (0, 0) pair.
    for (const char* p = text; p != nullptr;) {
        std::int32_t inputs = 0;
        std::int32_t outputs = 0;
        if (const char* after = ReadCount(p, inputs); after != nullptr && *after == '-')
            ReadCount(after + 1, outputs);
        // An absurd count is refused before it can size anything: the item
        // is dropped.
        if (inputs <= kMaxChannelCount && outputs <= kMaxChannelCount) {
            if (auto* pair = new IChannelPair{inputs, outputs}; !channelPairs_.Append(pair))
                delete pair;
            maxInputs = std::max(maxInputs, inputs);
            maxOutputs = std::max(maxOutputs, outputs);
        }
        p = std::strchr(p, ' ');
        if (p != nullptr)
            ++p;
    }
    CreateChannelRecords(maxInputs, maxOutputs);
}

// The pointer arrays are sized in bytes, and the record counts are read back from their sizes, so
// a failed allocation yields fewer records than asked rather than records outside the array. Each
// record's entry points at its own slot, which starts null.
void IEffectBase::CreateChannelRecords(std::int32_t inputs, std::int32_t outputs) {
    const auto slot = static_cast<std::int32_t>(sizeof(double*));
    inputs = std::clamp(inputs, 0, kMaxChannelCount);
    outputs = std::clamp(outputs, 0, kMaxChannelCount);
    inputPointers_.SetSize(inputs * slot, false);
    outputPointers_.SetSize(outputs * slot, false);
    inputs = inputPointers_.Size() / slot;
    outputs = outputPointers_.Size() / slot;
    for (std::int32_t i = 0; i < inputs; ++i) {
        auto* channel = new IInputChannel();
        channel->entry = InputPointers() + i;
        *channel->entry = nullptr;
        if (!inputs_.Append(channel))
            delete channel;
    }
    for (std::int32_t i = 0; i < outputs; ++i) {
        auto* channel = new IOutputChannel();
        channel->entry = OutputPointers() + i;
        *channel->entry = nullptr;
        if (!outputs_.Append(channel))
            delete channel;
    }
}

ZV_EDITOR_SEAM IEffectBase::~IEffectBase() {
    // The editor goes first: its controls refer to the parameters and draw
    // through the canvas.
    delete editor_;
    editor_ = nullptr;
    parameters_.Clear(true);
    presets_.Clear(true);
    inputs_.Clear(true);
    outputs_.Clear(true);
    channelPairs_.Clear(true);
    inputBusLabels_.Clear(true);
    outputBusLabels_.Clear(true);
    delete bypassDelay_;
    bypassDelay_ = nullptr;
    delete canvas_;
    canvas_ = nullptr;
    // The group texts are borrowed, so this list alone is cleared with false.
    groupList_.Clear(false);
}

void IEffectBase::ResetProcessing() { CritLockGuard guard(&lock_); }

void IEffectBase::ParameterChanged(std::int32_t, ChangeSource) { CritLockGuard guard(&lock_); }

void IEffectBase::ActivationChanged(bool) { CritLockGuard guard(&lock_); }

void IEffectBase::HandleMidiMessage(const IMidiMessage* message) { SendMidiToHost(message); }

void IEffectBase::ReservedB(void*) {}

bool IEffectBase::MidiNoteLabel(std::int32_t, char* text) {
    if (text != nullptr)
        text[0] = '\0';
    return false;
}

// The state defaults to the parameter chunk alone, so a plug-in with nothing else to save need not
// override either call.
bool IEffectBase::SerializeState(IStateChunk& chunk) { return SerializeParams(chunk); }

std::int32_t IEffectBase::UnserializeState(const IStateChunk& chunk, std::int32_t position) {
    return UnserializeParams(chunk, position);
}

void IEffectBase::EditorWindowResized(std::int32_t, double, double) {}

void IEffectBase::ShowHostParamMenu(std::int32_t, std::int32_t, std::int32_t) {}

bool IEffectBase::ReservedF(void*) { return false; }

void IEffectBase::SetParameterFromGUI(std::int32_t index, double normalised) {
    WriteTrace("IEffectBase::SetParameterFromGUI", __LINE__, "%d:%f", index, normalised);
    IParameter* parameter = ParameterAt(index);
    // The checks come before the lock, so a bad index or a NaN never waits for a running block;
    // 1.3 becomes 1.0 and -0.2 becomes 0.0.
    if (parameter == nullptr || std::isnan(normalised))
        return;
    normalised = std::clamp(normalised, 0.0, 1.0);
    CritLockGuard guard(&lock_);
    parameter->ApplyNormalized(normalised);
    // The host hears the value as the control gave it, not as rounded.
    InformHostOfParamChange(index, normalised);
    // Announced last, since ParameterChanged expects the value to be stored in the parameter
    // already.
    ParameterChanged(index, ChangeSource::Editor);
}

void IEffectBase::SetHost(const char* name, std::int32_t version) {
    hostKind_ = FindHostKind(name);
    hostVersion_ = version;
    // The version is read as three bytes, so 0x00030102 is traced as v3.1.2; the kind is traced
    // only as known or unknown.
    const auto bits = static_cast<std::uint32_t>(version);
    WriteTrace("IEffectBase::SetHost", __LINE__, "%s:%s:v%u.%u.%u", hostKind_ != HostKinds::Unknown ? "known" : "unknown",
               name != nullptr ? name : "", bits >> 16, (bits >> 8) & 0xFF, bits & 0xFF);
}

// Stops at the first matching pair: with pairs (1,1) and (2,2), LegalIO(2, -1) is true and
// LegalIO(1, 2) is false.
bool IEffectBase::LegalIO(std::int32_t inputs, std::int32_t outputs) const {
    bool legal = false;
    for (std::int32_t i = 0; i < channelPairs_.Count() && !legal; ++i) {
        const IChannelPair* pair = channelPairs_.At(i);
        legal = (inputs < 0 || inputs == pair->inputs) && (outputs < 0 || outputs == pair->outputs);
    }
    WriteTrace("IEffectBase::LegalIO", __LINE__, "%d:%d:%s", inputs, outputs, legal ? "legal" : "illegal");
    return legal;
}

// Each call goes through the virtual ParameterChanged, so a derived override sees every index in
// turn.
void IEffectBase::NotifyAllParameters(ChangeSource source) {
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        ParameterChanged(i, source);
}

ZV_EDITOR_SEAM void IEffectBase::SetCanvas(zcairo_canvas* canvas) {
    // Handing in the held canvas again must not delete it. Any other pointer, null included,
    // replaces the old canvas and deletes it.
    if (canvas == canvas_)
        return;
    delete canvas_;
    canvas_ = canvas;
}

ZV_EDITOR_SEAM void IEffectBase::AttachEditor(IGraphics* editor) {
    if (editor == nullptr)
        return;
    CritLockGuard guard(&lock_);
    // Draw surfaces are created before values are pushed and before the canvas binds to the
    // editor's pixels.
    editor->CreateDrawSurfaces();
    // The component lives in one editor's control list: one already placed
    // in an earlier editor goes with that editor, not into this one too.
    editor->AttachResizing(editorResize_);
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        editor->PushParamValue(i, ParameterAt(i)->NormalizedValue(), true);
    // Attaching the same editor again keeps it. A different earlier editor is deleted only after
    // the new one has its surfaces and values.
    if (editor_ != editor)
        delete editor_;
    editor_ = editor;
    if (canvas_ != nullptr)
        canvas_->BindEditorPixels(editor_);
}

// Takes no lock and pushes plain values with false as the last argument, where AttachEditor pushes
// normalised values with true.
ZV_EDITOR_SEAM void IEffectBase::RefreshParamControls() {
    if (editor_ == nullptr)
        return;
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        editor_->PushParamValue(i, ParameterAt(i)->Value(), false);
}

ZV_EDITOR_SEAM void IEffectBase::RebuildCanvas() {
    if (editor_ == nullptr || canvas_ == nullptr || !canvas_->Bound())
        return;
    // The old surface is released before binding, so the canvas follows the editor's current
    // bitmap rather than one bound earlier.
    canvas_->ReleaseSurface();
    canvas_->BindEditorPixels(editor_);
}
