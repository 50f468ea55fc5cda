/*
 * Implements the shared harness pieces: Bytes turns the fuzzer's input into values byte by byte,
 * giving zeros once it runs out; Instance creates the equaliser through the module's create
 * function and hands it to a hosted wrapper; Take and Describe capture and compare its values bit
 * for bit; and the Check functions abort through Fail when a rule breaks. HostileStream and
 * WildParameterChanges act as a faulty host's state stream and parameter list. Ignored and Trace
 * read their environment variable once, on first call, and keep that answer for the rest of the
 * process.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "InProcessPlugin.h"
#include "PluginCreation.h"
#include "ZarvikVeltaro.h"
#include "vst3layer/helpers/FObject.h"

namespace fuzz {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Past the end this returns 0 without moving position_, so every later read is also 0.
std::uint8_t Bytes::Byte() { return Empty() ? 0 : data_[position_++]; }

// Little-endian: bytes 01 02 03 04 give 0x04030201. With two bytes left, the upper two bytes come
// out 0.
std::uint32_t Bytes::U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
}

std::uint64_t Bytes::U64() {
    const std::uint64_t low = U32();
    // The first four bytes form the low half and the next four the high half, so the order matches
    // U32.
    return low | static_cast<std::uint64_t>(U32()) << 32;
}

// Reinterprets the bits unchanged, so NaN payloads, infinities, negative zero and subnormals all
// reach the caller.
double Bytes::Pick(std::uint64_t bits) { return std::bit_cast<double>(bits); }

std::vector<std::uint8_t> Bytes::Take(std::size_t n) {
    // Clamped to what is left: with 3 bytes left, Take(10) returns 3 bytes and leaves the reader
    // empty.
    const std::size_t count = std::min(n, Left());
    std::vector<std::uint8_t> out(data_ + position_, data_ + position_ + count);
    position_ += count;
    return out;
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "\n==== FUZZ CHECK FAILED: %s\n", message.c_str());
    std::fflush(stderr);
    // abort rather than exit, so libFuzzer records the input as a crash; the flush puts the
    // message out first.
    std::abort();
}

bool Ignored(const char* check) {
    // Parsed once, on the first call: changing the variable later in the process has no effect.
    // Names must match exactly, with no trimming of spaces.
    static const std::vector<std::string> ignored = [] {
        std::vector<std::string> names;
        const char* list = std::getenv("ZV_FUZZ_IGNORE");
        std::istringstream text(list != nullptr ? list : "");
        for (std::string name; std::getline(text, name, ',');)
            names.push_back(name);
        return names;
    }();
    return std::find(ignored.begin(), ignored.end(), check) != ignored.end();
}

void Trace(const std::string& line) {
    // Read once and cached, like the ignore list; only a value beginning with '1' enables tracing.
    static const bool enabled = [] {
        const char* flag = std::getenv("ZV_FUZZ_TRACE");
        return flag != nullptr && flag[0] == '1';
    }();
    if (enabled)
        std::fprintf(stderr, "  %s\n", line.c_str());
}

Instance::Instance() {
    plugin_ = dynamic_cast<ZarvikVeltaro*>(CreatePluginObject());
    // A create function that gives no object, or one of another type, is a finding in itself.
    if (plugin_ == nullptr)
        Fail("CreatePluginObject gave no equaliser");
    // plugin_ stays a borrowed pointer from here on; hosted_ owns the object.
    hosted_ = testsupport::AdoptCreated(plugin_);
}

Instance::~Instance() = default;

tresult Instance::Initialize() { return hosted_->Initialize(&application_); }

void Instance::Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels) {
    testsupport::StartProcessing(*hosted_, rate, maxBlock, sampleSize, channels);
}

std::vector<ParamID> KnownIds() {
    std::vector<ParamID> ids;
    // Plugin parameters occupy ids 0 .. kParameterCount-1 in index order, then the two extra ids
    // follow, so Snapshot::normalised lines up with this list.
    for (ParamID id = 0; id < static_cast<ParamID>(kParameterCount); ++id)
        ids.push_back(id);
    ids.push_back(0x62706173); // 'bpas'
    ids.push_back(0x70727374); // 'prst'
    return ids;
}

// Values are stored as raw bits, so equality is exact: the same NaN compares equal, while 0.0 and
// -0.0 count as a change.
Snapshot Take(Instance& instance) {
    Snapshot s;
    ZarvikVeltaro& plugin = instance.Plugin();
    for (int32 i = 0; i < plugin.ParameterCount(); ++i)
        s.plain.push_back(std::bit_cast<std::uint64_t>(plugin.ParameterAt(i)->Value()));
    for (ParamID id : KnownIds())
        s.normalised.push_back(std::bit_cast<std::uint64_t>(instance.Controller().getParamNormalized(id)));
    s.bypassed = plugin.Bypassed();
    return s;
}

std::string Describe(const Snapshot& before, const Snapshot& after) {
    std::ostringstream text;
    text.precision(17);
    // Walks only the common length; a difference in vector length alone produces no text.
    for (std::size_t i = 0; i < before.plain.size() && i < after.plain.size(); ++i)
        if (before.plain[i] != after.plain[i])
            text << " parameter " << i << ": " << std::bit_cast<double>(before.plain[i]) << " -> "
                 << std::bit_cast<double>(after.plain[i]) << ";";
    const std::vector<ParamID> ids = KnownIds();
    for (std::size_t i = 0; i < before.normalised.size() && i < after.normalised.size(); ++i)
        if (before.normalised[i] != after.normalised[i])
            text << " normalised " << ids[i] << ": " << std::bit_cast<double>(before.normalised[i]) << " -> "
                 << std::bit_cast<double>(after.normalised[i]) << ";";
    if (before.bypassed != after.bypassed)
        text << " bypass " << before.bypassed << " -> " << after.bypassed << ";";
    return text.str();
}

void CheckParameters(Instance& instance, const std::string& where) {
    ZarvikVeltaro& plugin = instance.Plugin();
    for (int32 i = 0; i < plugin.ParameterCount(); ++i) {
        const IParameter* p = plugin.ParameterAt(i);
        const double v = p->Value();
        // isfinite is tested first because NaN fails both range comparisons and would otherwise
        // pass.
        if (!std::isfinite(v) || v < p->Min() || v > p->Max()) {
            std::ostringstream text;
            text.precision(17);
            text << where << ": parameter " << i << " is " << v << ", outside " << p->Min() << " .. " << p->Max();
            Fail(text.str());
        }
    }
    // Covers the parameter ids and also the two extra ids, read through the controller as a host
    // would.
    for (ParamID id : KnownIds()) {
        const double n = instance.Controller().getParamNormalized(id);
        if (!std::isfinite(n) || n < 0.0 || n > 1.0) {
            std::ostringstream text;
            text.precision(17);
            text << where << ": the host reads parameter " << id << " as " << n;
            Fail(text.str());
        }
    }
}

void CheckRefusalChangedNothing(tresult result, const Snapshot& before, Instance& instance, const std::string& where) {
    // An accepted call may change anything; only refusals are held to the snapshot.
    if (result == kResultOk || Ignored("refusal"))
        return;
    const Snapshot after = Take(instance);
    if (!(after == before))
        Fail(where + " answered " + std::to_string(result) + " but changed:" + Describe(before, after));
}

// ---- HostileStream ----

HostileStream::HostileStream(std::vector<std::uint8_t> bytes, int32 piece, int64 failAt, Failure failure)
    : MemoryStream(std::move(bytes)), piece_(std::max(piece, 1)), failAt_(failAt), failure_(failure) {
    // In this mode the base stream itself handles the fault from failAt_ on, and read below simply
    // passes through to it.
    if (failure_ == Failure::FalseWithBytes)
        failReadsFrom(failAt_);
}

// With piece 4 and failAt 8: a read at position 4 (4 + 4 <= 8) succeeds; at position 6 the read
// would cross the fault, so it fails whole and delivers nothing, not even bytes 6 and 7.
tresult HostileStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // Every read is capped at piece_, which the constructor keeps at least 1, so callers that
    // assume one read fills the buffer see short reads.
    const int32 n = std::min(numBytes, piece_);
    if (failAt_ < 0 || failure_ == Failure::FalseWithBytes || n <= 0 || position() + n <= failAt_)
        return MemoryStream::read(buffer, n, numBytesRead);
    // Failing reads report 0 bytes whenever the caller asked for a count.
    if (numBytesRead != nullptr)
        *numBytesRead = 0;
    switch (failure_) {
    case Failure::ShortOk: return kResultOk;
    case Failure::Error: return kInternalError;
    default: return kResultFalse;
    }
}

// ---- WildParameterChanges ----

void WildParameterChanges::Add(ParamID id, std::vector<Point> points) { queues_.push_back(std::make_unique<Queue>(id, std::move(points))); }

tresult WildParameterChanges::queryInterface(const TUID queriedIid, void** obj) {
    return answerInterfaces<FUnknown, IParameterChanges>(queriedIid, this, obj);
}

// Out-of-range indexes, negative ones included, give null rather than touching the vector.
IParamValueQueue* WildParameterChanges::getParameterData(int32 index) {
    if (index < 0 || index >= static_cast<int32>(queues_.size()))
        return nullptr;
    return queues_[static_cast<std::size_t>(index)].get();
}

// Refuses every addition: index -1 and no queue.
IParamValueQueue* WildParameterChanges::addParameterData(const ParamID&, int32& index) {
    index = -1;
    return nullptr;
}

tresult WildParameterChanges::Queue::queryInterface(const TUID queriedIid, void** obj) {
    return answerInterfaces<FUnknown, IParamValueQueue>(queriedIid, this, obj);
}

// Points are returned exactly as stored, with no sorting or clamping of offsets or values.
tresult WildParameterChanges::Queue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
    if (index < 0 || index >= static_cast<int32>(points_.size()))
        return kResultFalse;
    sampleOffset = points_[static_cast<std::size_t>(index)].offset;
    value = points_[static_cast<std::size_t>(index)].value;
    return kResultOk;
}

// Refuses every addition, like the list's addParameterData.
tresult WildParameterChanges::Queue::addPoint(int32, ParamValue, int32& index) {
    index = -1;
    return kResultFalse;
}

// ---- checks through processing ----

void CheckFiniteBlock(Instance& instance, int32 frames, const std::string& where) {
    // frames is used directly as a size; callers pass a positive block length the instance was
    // prepared for.
    std::vector<double> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
    for (int32 i = 0; i < frames; ++i) {
        // The left channel stays within +/-0.5 and the right holds 0.9 every seventh frame and
        // -0.25 elsewhere, so the input is bounded and finite.
        left[i] = 0.5 * std::sin(0.05 * i);
        right[i] = (i % 7 == 0) ? 0.9 : -0.25;
    }
    std::vector<double> outLeft(left.size(), 0.0), outRight(right.size(), 0.0);
    double* inputs[] = {left.data(), right.data()};
    double* outputs[] = {outLeft.data(), outRight.data()};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.channelBuffers64 = inputs;
    AudioBusBuffers out{};
    out.numChannels = 2;
    out.channelBuffers64 = outputs;
    ProcessData data{};
    // The fixed 64-bit stereo layout requires that Prepare set up 64-bit samples and two channels.
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample64;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    // The result is not checked; only the output samples are.
    instance.Processor().process(data);
    // The block is still processed when the check is ignored, so the instance's state advances the
    // same either way.
    if (Ignored("finite"))
        return;
    for (int32 i = 0; i < frames; ++i)
        if (!std::isfinite(outLeft[i]) || !std::isfinite(outRight[i]))
            Fail(where + ": a finite block came out with a non-finite sample at frame " + std::to_string(i));
}

} // namespace fuzz
