/*
 * Implements the wrapper tests' effect. The constructor defines its parameters. ParameterChanged
 * counts each change by parameter and source, and turns Gain into the linear factor that
 * RenderBlock applies. The state is the parameter chunk followed by a fixed note, read back in
 * that order. ParameterChanged and ResetProcessing update their counters under the plug-in lock,
 * and the accessors read them back for assertions.
 */
#include "TestVst3Effect.h"

#include <cmath>
#include <cstring>
#include <new>

TestVst3Effect::TestVst3Effect(std::atomic<bool>* deleted)
    : IEffectVST3(kParameterCount, "1-1 2-2", 1, "WrapperTest", "", "Zarvik", 0x00020102, FourCharCode("WrTs"),
                  FourCharCode("ZvRk"), 0, false, false, false),
      deleted_(deleted) {
    // Gain runs from -24 to +24 dB and starts at 0 dB. Index Undefined gets no Define call at all.
    ParameterAt(Gain)->DefineDouble("Gain", 0.0, -24.0, 24.0, 0.1, "dB", "", 1.0);
    ParameterAt(Freq)->DefineDouble("Freq", 1000.0, 20.0, 20000.0, 1.0, "Hz", kGroup, 2.4);
    ParameterAt(Active)->DefineBool("Active", true, "", "");
    IParameter* mode = ParameterAt(Mode);
    // Value texts 0 to 2 name the three entries of the Enum.
    mode->DefineEnum("Mode", 1, 3, "", kGroup);
    mode->AddValueText(0, "Wide");
    mode->AddValueText(1, "Medium");
    mode->AddValueText(2, "Narrow");
    FillDefaultPresets("-", 1);
}

// The optional flag lets a test see the moment reference counting has destroyed the object.
TestVst3Effect::~TestVst3Effect() {
    if (deleted_ != nullptr)
        *deleted_ = true;
}

// Counts only in-range indices and the five sources the inner array holds. A Gain change
// recomputes the factor as 10^(dB/20): 6 dB gives about 1.995, and -20 dB gives 0.1.
void TestVst3Effect::ParameterChanged(std::int32_t index, ChangeSource source) {
    IEffectBase::ParameterChanged(index, source);
    CritLockGuard guard(&Lock());
    const auto s = static_cast<std::size_t>(source);
    if (index >= 0 && index < kParameterCount && s < 5)
        ++changes_[static_cast<std::size_t>(index)][s];
    if (index == Gain)
        gain_ = std::pow(10.0, ParameterAt(Gain)->Value() / 20.0);
}

// With FailResets set, this throws std::bad_alloc before counting, so a failed reset leaves Resets
// unchanged.
void TestVst3Effect::ResetProcessing() {
    CritLockGuard guard(&Lock());
    if (failResets_)
        throw std::bad_alloc();
    ++resets_;
}

// Counts every call, even with null buffer arrays. Handles at most two channels, bounded by both
// channel counts. Skips the copy when an output buffer is the input buffer itself.
void TestVst3Effect::RenderBlock(double** inputs, double** outputs, std::int32_t frames) {
    ++renders_;
    if (inputs == nullptr || outputs == nullptr)
        return;
    for (std::int32_t c = 0; c < 2 && c < InputCount() && c < OutputCount(); ++c) {
        if (inputs[c] == nullptr || outputs[c] == nullptr)
            continue;
        for (std::int32_t f = 0; f < frames; ++f)
            inputs[c][f] *= gain_;
        if (outputs[c] != inputs[c])
            std::memcpy(outputs[c], inputs[c], static_cast<std::size_t>(frames) * sizeof(double));
    }
}

// The note is written only if the parameters serialised successfully.
bool TestVst3Effect::SerializeState(IStateChunk& chunk) {
    return SerializeParams(chunk) && chunk.WriteString(kStateNote);
}

// A negative position from the parameters is returned unchanged. Otherwise the note is read into a
// local and dropped, and the result is whatever ReadString returns.
std::int32_t TestVst3Effect::UnserializeState(const IStateChunk& chunk, std::int32_t position) {
    position = UnserializeParams(chunk, position);
    if (position < 0)
        return position;
    GrowString note;
    return chunk.ReadString(note, position);
}

// at() throws std::out_of_range for an index or a source outside the arrays.
int TestVst3Effect::Changes(std::int32_t index, ChangeSource source) const {
    return changes_.at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(source));
}

int TestVst3Effect::ChangesOfSource(ChangeSource source) const {
    int total = 0;
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        total += Changes(i, source);
    return total;
}

void TestVst3Effect::ClearChanges() { changes_ = {}; }
