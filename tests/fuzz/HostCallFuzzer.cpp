// Fuzz harness: a random sequence of host calls on one fresh equaliser.
//
// Each step takes an operation byte and its arguments from the input: bus
// arrangements, set-up with odd rates, block sizes and sample sizes,
// activation, processing with odd block lengths, missing or null buffers,
// in-place buffers, 32 or 64 bits whatever the set-up said, parameter queues
// with wild ids, offsets and values, direct parameter sets, state round
// trips, states from the input's bytes, a second initialize, and the
// controller's conversions.
// Checks after every step: every parameter finite and in range; a refused
// state changed nothing; set-up, activation and arrangements changed no value
// and not the bypass; a block whose input is finite comes out finite; a state
// the plug-in saved is taken back.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "FuzzSupport.h"
#include "ZarvikVeltaro.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/interfaces/ProcessContext.h"
#include "vst3layer/interfaces/Speakers.h"

namespace {

using namespace fuzz;
using namespace Steinberg;
using namespace Steinberg::Vst;

// Caps the number of operations per input, so one input cannot run without end.
constexpr int kMaxSteps = 48;
// Upper bound for frame counts drawn from raw bytes in Process.
constexpr int32 kMaxFrames = 32768;

// The operation byte is taken modulo Count, so every byte value maps to one of these eleven
// operations.
enum class Op : std::uint8_t {
    Arrangement,
    Setup,
    Active,
    Processing,
    Process,
    DirectSet,
    StateRoundTrip,
    StateFromBytes,
    Initialize,
    Conversions,
    Queries,
    Count
};

struct Host {
    Instance instance;
    // Updated only when setupProcessing answers kResultOk, so Process's default sample size
    // follows the last accepted set-up.
    int32 setupSampleSize = kSample32;
};

void Arrangement(Host& host, Bytes& in) {
    static const SpeakerArrangement kinds[] = {SpeakerArr::kEmpty, SpeakerArr::kMono, SpeakerArr::kStereo,
                                               SpeakerArr::kStereo, SpeakerArr::k30Music, SpeakerArr::k51};
    SpeakerArrangement ins[2];
    SpeakerArrangement outs[2];
    // numIns and numOuts range from 0 to 2; with 0 the arrays are still passed, filled.
    const int32 numIns = in.Byte() % 3;
    const int32 numOuts = in.Byte() % 3;
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t b = in.Byte();
        // A byte of 0xF0 or above (16 of 256 values) takes a raw 64-bit arrangement; lower bytes
        // pick from the table.
        ins[i] = b >= 0xF0 ? in.U64() : kinds[b % std::size(kinds)];
        const std::uint8_t c = in.Byte();
        outs[i] = c >= 0xF0 ? in.U64() : kinds[c % std::size(kinds)];
    }
    const tresult result = host.instance.Processor().setBusArrangements(ins, numIns, outs, numOuts);
    Trace("setBusArrangements " + std::to_string(numIns) + " in (" + std::to_string(ins[0]) + ", " +
          std::to_string(ins[1]) + "), " + std::to_string(numOuts) + " out (" + std::to_string(outs[0]) + ", " +
          std::to_string(outs[1]) + "): " + std::to_string(result));
}

void Setup(Host& host, Bytes& in) {
    // The table holds plain rates alongside a zero, a negative, a fractional and tiny ones, so
    // set-up sees rates it must refuse or survive.
    static const double rates[] = {44100, 48000, 88200, 96000, 192000, 22050, 8000, 11025, 32000, 384000,
                                   1, 3, 4, 100, 0, -44100, 1e6, 44100.5, 29400, 17640};
    static const int32 blocks[] = {512, 256, 1024, 64, 1, 2, 17, 4096, 8192, 8193, 20000, 0, -1, 65536,
                                   1 << 20, std::numeric_limits<int32>::max()};
    const std::uint8_t r = in.Byte();
    // The same 0xF0 escape as in Arrangement, here giving any double bit pattern, NaN included.
    const double rate = r >= 0xF0 ? in.AnyDouble() : rates[r % std::size(rates)];
    const std::uint8_t b = in.Byte();
    const int32 maxBlock = b >= 0xF0 ? static_cast<int32>(in.U32()) : blocks[b % std::size(blocks)];
    const std::uint8_t s = in.Byte();
    // Below 0xF0 the low bit chooses kSample64 or kSample32; above it any 32-bit value is claimed.
    const int32 sampleSize = s >= 0xF0 ? static_cast<int32>(in.U32()) : (s & 1 ? kSample64 : kSample32);
    // Modes 0 to 3 are passed, one beyond the modes the interface defines.
    const int32 mode = static_cast<int32>(in.Byte() % 4);
    ProcessSetup setup{mode, sampleSize, maxBlock, rate};
    const tresult result = host.instance.Processor().setupProcessing(setup);
    Trace("setupProcessing mode " + std::to_string(mode) + ", size " + std::to_string(sampleSize) + ", block " +
          std::to_string(maxBlock) + ", rate " + std::to_string(rate) + ": " + std::to_string(result));
    // A refused set-up leaves the previous sample size, so a later block uses the last size the
    // plug-in accepted.
    if (result == kResultOk)
        host.setupSampleSize = sampleSize;
}

// The block's input: finite unless the kind says otherwise.
struct Signal {
    int kind = 0;
    std::uint32_t seed = 1;
    // Kinds 0 to 4 and 7 give finite samples; 5 holds one NaN at frame 3, and 6 an infinity at
    // frames 1, 101, 201 and on.
    double Sample(int channel, int32 i) const {
        switch (kind) {
        case 0: return 0.0;
        case 1: return 0.6 * std::sin(0.01 * (i + 1) * (channel + 1));
        case 2: {
            // Hashes seed, frame and channel, so the noise repeats for the same input but differs
            // per channel.
            std::uint32_t x = seed + static_cast<std::uint32_t>(i) * 2654435761u + static_cast<std::uint32_t>(channel) * 40503u;
            x ^= x >> 13;
            x *= 0x5bd1e995u;
            x ^= x >> 15;
            // Maps the 32-bit hash from [0, 2^32) onto [-1, 1).
            return (static_cast<double>(x) / 4294967296.0 - 0.5) * 2.0;
        }
        case 3: return (i % 2 == 0 ? 1.0 : -1.0) * 1000.0;
        // Subnormal values, which can slow or upset filter state without being non-finite.
        case 4: return i % 3 == 0 ? 1e-310 : -1e-310;
        case 5: return i == 3 ? std::numeric_limits<double>::quiet_NaN() : 0.5;
        case 6: return i % 100 == 1 ? std::numeric_limits<double>::infinity() : -0.5;
        default: return i % 2 == 0 ? 1.0 : -1.0;
        }
    }
    // Guards the output check in ProcessWith: only blocks fed finite input must come out finite.
    bool Finite() const { return kind != 5 && kind != 6; }
};

ParamValue WildValue(Bytes& in) {
    const std::uint8_t v = in.Byte();
    // Only cases 0 to 2 and 6 to 7 stay within 0 .. 1; case 4 gives 0 down to -255 and case 5 1 to
    // 256.
    switch (v % 8) {
    case 0: return 0.0;
    case 1: return 1.0;
    case 2: return 0.5;
    case 3: return in.AnyDouble();
    case 4: return -1.0 * in.Byte();
    case 5: return 1.0 + in.Byte();
    // Two cases in eight land here, giving a value in 0 .. 1 in steps of 1/255.
    default: return in.Byte() / 255.0;
    }
}

int32 WildOffset(Bytes& in, int32 frames) {
    // For frames 512 this yields 0, 256, 511, 512 (one past the block), -1 .. -256, or any 32-bit
    // value.
    switch (in.Byte() % 6) {
    case 0: return 0;
    case 1: return frames / 2;
    case 2: return frames - 1;
    case 3: return frames;
    // in.Byte() is at most 255, so this gives -1 down to -256.
    case 4: return -1 - in.Byte();
    default: return static_cast<int32>(in.U32());
    }
}

ParamID WildId(Bytes& in) {
    // Built once, on the first call, and shared by later inputs.
    static const std::vector<ParamID> known = KnownIds();
    const std::uint8_t b = in.Byte();
    if (b >= 0xF0)
        return in.U32();
    // Bytes below 0xF0 select a known id, wrapping around the list, so most picks name a real
    // parameter or one of the two extra ids.
    return known[b % known.size()];
}

template <typename Sample>
struct Buffers {
    // Per bus: the channel pointer array a host passes, and the channels.
    std::vector<std::vector<std::vector<Sample>>> channels;
    // Each bus's pointer vector must outlive the call, since the AudioBusBuffers hold its data()
    // pointer.
    std::vector<std::vector<Sample*>> pointers;
};

// frames may be 0 or negative (a careless host's count): the buffers are then empty.
template <typename Sample>
void Fill(Buffers<Sample>& buffers, std::vector<AudioBusBuffers>& buses, Bytes& in, int32 frames,
          const Signal* signal) {
    // A negative count is clamped to 0 for sizing, while the caller still reports the original
    // frames to the plug-in.
    frames = std::max(frames, 0);
    const int count = static_cast<int>(buses.size());
    buffers.channels.resize(static_cast<std::size_t>(count));
    buffers.pointers.resize(static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
        // Zero to three channels per bus, whatever the arrangement says.
        const int32 channels = in.Byte() % 4;
        buses[b].numChannels = channels;
        // One byte value in 256 marks every channel silent.
        buses[b].silenceFlags = in.Byte() == 0xFF ? ~0ull : 0ull;
        // Channel buffers start zeroed; output buses keep those zeros because they are filled with
        // no signal.
        buffers.channels[b].assign(static_cast<std::size_t>(channels), std::vector<Sample>(static_cast<std::size_t>(frames)));
        buffers.pointers[b].assign(static_cast<std::size_t>(channels), nullptr);
        for (int32 c = 0; c < channels; ++c) {
            std::vector<Sample>& channel = buffers.channels[b][c];
            for (int32 i = 0; i < frames; ++i)
                channel[i] = signal != nullptr ? static_cast<Sample>(signal->Sample(c, i)) : Sample(0);
            // A null channel pointer now and then: the plug-in must not use it.
            buffers.pointers[b][c] = in.Byte() == 0xFE ? nullptr : channel.data();
        }
        // The same bus can also get a null pointer array while numChannels stays nonzero.
        Sample** array = in.Byte() == 0xFD ? nullptr : buffers.pointers[b].data();
        // Only the field matching Sample is set; the other stays null from value initialisation.
        if constexpr (std::is_same_v<Sample, float>)
            buses[b].channelBuffers32 = array;
        else
            buses[b].channelBuffers64 = array;
    }
}

template <typename Sample>
void ProcessWith(Host& host, Bytes& in, int32 sampleSize, int32 frames) {
    Signal signal;
    signal.kind = in.Byte() % 8;
    signal.seed = in.U32();
    // Bus counts are drawn independently of the arrangement set earlier, from 0 to 2 each.
    std::vector<AudioBusBuffers> inputs(in.Byte() % 3);
    std::vector<AudioBusBuffers> outputs(in.Byte() % 3);
    Buffers<Sample> inBuffers;
    Buffers<Sample> outBuffers;
    Fill(inBuffers, inputs, in, frames, &signal);
    Fill(outBuffers, outputs, in, frames, nullptr);
    // In place now and then: the output bus 0 takes the input bus 0's channels.
    if (!inputs.empty() && !outputs.empty() && in.Byte() % 4 == 0) {
        // The bus copy carries the input's pointer array, so output and input share channel
        // memory.
        outputs[0] = inputs[0];
        outBuffers.pointers[0] = inBuffers.pointers[0];
        // Clearing the output channels stops the finite check from reading them twice; the shared
        // samples are checked through inBuffers.
        outBuffers.channels[0].clear();
    }

    WildParameterChanges changes;
    // Up to seven queues with up to three points each; a queue with no points is allowed.
    const int queues = in.Byte() % 8;
    for (int q = 0; q < queues; ++q) {
        const ParamID id = WildId(in);
        std::vector<WildParameterChanges::Point> points(in.Byte() % 4);
        for (auto& p : points) {
            p.offset = WildOffset(in, frames);
            p.value = WildValue(in);
        }
        changes.Add(id, std::move(points));
    }
    ProcessContext context{};
    const bool withContext = in.Byte() % 2 == 0;
    if (withContext) {
        // Every context field comes from raw bytes, so tempo, rate and time signature may be zero,
        // negative or NaN.
        context.state = in.U32();
        context.sampleRate = in.AnyDouble();
        context.projectTimeSamples = static_cast<TSamples>(in.U64());
        context.projectTimeMusic = in.AnyDouble();
        context.tempo = in.AnyDouble();
        context.timeSigNumerator = static_cast<int32>(in.U32());
        context.timeSigDenominator = static_cast<int32>(in.U32());
    }

    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = sampleSize;
    data.numSamples = frames;
    data.numInputs = static_cast<int32>(inputs.size());
    data.numOutputs = static_cast<int32>(outputs.size());
    // The null byte is consumed only when the bus list is non-empty, because of the short-circuit;
    // a count above 0 can still come with a null array.
    data.inputs = inputs.empty() || in.Byte() == 0xFC ? nullptr : inputs.data();
    data.outputs = outputs.empty() || in.Byte() == 0xFC ? nullptr : outputs.data();
    // With queues present the list is always passed; with none, half the time an empty list is
    // passed instead of null.
    data.inputParameterChanges = changes.Empty() && in.Byte() % 2 == 0 ? nullptr : &changes;
    data.processContext = withContext ? &context : nullptr;
    // Any answer is accepted; the checks that follow look only at parameters and samples.
    const tresult result = host.instance.Processor().process(data);
    Trace("process " + std::to_string(frames) + " frames, " + std::to_string(sizeof(Sample) * 8) + "-bit (claimed " +
          std::to_string(sampleSize) + "), signal " + std::to_string(signal.kind) + ", " +
          std::to_string(inputs.size()) + " in / " + std::to_string(outputs.size()) + " out buses, " +
          std::to_string(queues) + " queues: " + std::to_string(result));

    CheckParameters(host.instance, "process");
    // Parameters are checked even for non-finite input; only the sample check is skipped.
    if (!signal.Finite() || Ignored("finite"))
        return;
    // Input buffers are checked too, so a plug-in that writes non-finite values into its inputs,
    // or into shared in-place channels, is caught.
    for (auto* buffers : {&inBuffers, &outBuffers})
        for (std::size_t b = 0; b < buffers->channels.size(); ++b)
            for (std::size_t c = 0; c < buffers->channels[b].size(); ++c)
                for (std::size_t i = 0; i < buffers->channels[b][c].size(); ++i)
                    if (!std::isfinite(static_cast<double>(buffers->channels[b][c][i])))
                        Fail("process: finite input, non-finite sample at bus " + std::to_string(b) + " channel " +
                             std::to_string(c) + " frame " + std::to_string(i) + " (" +
                             (buffers == &inBuffers ? "an input buffer" : "an output buffer") + ", " +
                             std::to_string(sizeof(Sample) * 8) + "-bit, " + std::to_string(frames) + " frames)");
}

void Process(Host& host, Bytes& in) {
    static const int32 lengths[] = {512, 256, 1, 2, 3, 7, 17, 63, 64, 100, 127, 128, 255, 257, 511,
                                    513, 1000, 1024, 2048, 4095, 4096, 4097, 8192, 8193, 0, -1, 20000};
    const std::uint8_t l = in.Byte();
    // The modulo keeps raw lengths within 0 .. kMaxFrames: a raw value of 40000 gives 40000 %
    // 32769 = 7231.
    const int32 frames = l >= 0xF0 ? static_cast<int32>(in.U32() % (kMaxFrames + 1)) : lengths[l % std::size(lengths)];
    const std::uint8_t s = in.Byte();
    // s % 4 of 0, or 3 below 0xF0, keeps the set-up's size; 1 and 2 force 32 or 64 bits; 3 with
    // 0xF0 or above claims any value.
    int32 sampleSize = host.setupSampleSize;
    if (s % 4 == 1)
        sampleSize = kSample32;
    else if (s % 4 == 2)
        sampleSize = kSample64;
    else if (s % 4 == 3 && s >= 0xF0)
        sampleSize = static_cast<int32>(in.U32());
    // The buffers match the sample size the call claims, as a host's do.
    if (sampleSize == kSample32)
        ProcessWith<float>(host, in, sampleSize, frames);
    else
        ProcessWith<double>(host, in, sampleSize, frames);
}

void DirectSet(Host& host, Bytes& in) {
    const ParamID id = WildId(in);
    const ParamValue value = WildValue(in);
    // The answer is only traced; CheckParameters after the step judges the outcome.
    const tresult result = host.instance.Controller().setParamNormalized(id, value);
    Trace("setParamNormalized " + std::to_string(id) + " " + std::to_string(value) + ": " + std::to_string(result));
}

void StateRoundTrip(Host& host, Bytes&) {
    vst3layer::MemoryStream saved;
    const Snapshot before = Take(host.instance);
    Trace("state round trip");
    // A plug-in must always be able to save its own state.
    if (host.instance.Component().getState(&saved) != kResultOk)
        Fail("getState failed");
    if (!(Take(host.instance) == before))
        Fail("getState changed the plug-in:" + Describe(before, Take(host.instance)));
    // setState reads from where getState left the stream, so it must be rewound first.
    saved.rewind();
    const tresult restored = host.instance.Component().setState(&saved);
    if (restored != kResultOk)
        Fail("a state the plug-in saved was refused: " + std::to_string(restored));
    // Everything comes back as saved, the output gain too with the link on.
    const Snapshot after = Take(host.instance);
    if (!(after == before))
        Fail("a saved state came back different:" + Describe(before, after));
}

void StateFromBytes(Host& host, Bytes& in) {
    // A 12-bit length, 0 .. 4095: bytes 0x34 then 0x12 give 0x234, that is 564.
    const std::size_t length = in.Byte() | static_cast<std::size_t>(in.Byte() & 0x0F) << 8;
    const int32 piece = 1 + in.Byte();
    const std::uint8_t f = in.Byte();
    // f of 0 means the stream never fails; otherwise the fault sits at a multiple of 4 from 0 to
    // 1020, so it can fall on a field boundary.
    const int64 failAt = f == 0 ? -1 : in.Byte() * 4;
    // Count is 4, so f % 4 picks the mode; f of 4, 8 and so on gives FalseWithBytes with a real
    // fault position.
    const auto failure = static_cast<HostileStream::Failure>(f % static_cast<int>(HostileStream::Failure::Count));
    // Often a real state with a few bytes changed, else raw bytes.
    std::vector<std::uint8_t> bytes;
    if (in.Byte() % 2 == 0) {
        vst3layer::MemoryStream saved;
        // The saved state starts from the plug-in's current values; its answer is not checked
        // here.
        host.instance.Component().getState(&saved);
        bytes = saved.bytes();
        const int edits = in.Byte() % 8;
        for (int e = 0; e < edits && !bytes.empty(); ++e)
            bytes[in.U32() % bytes.size()] = in.Byte();
        // Length 0 keeps the whole state; otherwise the state is cut to length, which never
        // lengthens it.
        bytes.resize(std::min(bytes.size(), length == 0 ? bytes.size() : length));
    } else {
        bytes = in.Take(length);
    }
    HostileStream stream(std::move(bytes), piece, failAt, failure);
    const Snapshot before = Take(host.instance);
    // Either the processor side or the controller side reads the state, so each parser meets the
    // same faults.
    const bool controller = in.Byte() % 2 == 1;
    const tresult result = controller ? host.instance.Controller().setComponentState(&stream)
                                      : host.instance.Component().setState(&stream);
    const std::string where = controller ? "setComponentState" : "setState";
    Trace(where + " from " + std::to_string(stream.bytes().size()) + " bytes: " + std::to_string(result));
    CheckParameters(host.instance, where);
    // A refused state must leave parameters, normalised values and bypass exactly as before.
    CheckRefusalChangedNothing(result, before, host.instance, where);
}

void Conversions(Host& host, Bytes& in) {
    IEditController& controller = host.instance.Controller();
    const ParamID id = WildId(in);
    const ParamValue value = WildValue(in);
    Trace("conversions of " + std::to_string(id) + " at " + std::to_string(value));
    // These results are dropped: the calls only have to survive wild ids and values.
    controller.normalizedParamToPlain(id, value);
    controller.plainParamToNormalized(id, value);
    String128 text{};
    controller.getParamStringByValue(id, value, text);
    TChar typed[129] = {};
    // n is at most 128, so typed[128] stays 0 and the string is always terminated.
    const int n = in.Byte() % 129;
    for (int i = 0; i < n; ++i)
        typed[i] = static_cast<TChar>(in.Byte() % 2 ? in.Byte() : 0x20 + in.Byte() % 0x5F);
    ParamValue parsed = 0.0;
    controller.getParamValueByString(id, typed, parsed);
    // Within the travel, every parameter converts to a finite plain value in its range.
    ZarvikVeltaro& plugin = host.instance.Plugin();
    // Only real parameter ids and values in 0 .. 1 are checked; the ids beyond the parameters and
    // out-of-range values only have to survive.
    if (id < static_cast<ParamID>(plugin.ParameterCount()) && value >= 0.0 && value <= 1.0) {
        const IParameter* p = plugin.ParameterAt(static_cast<int32>(id));
        const double plain = controller.normalizedParamToPlain(id, value);
        if (!std::isfinite(plain) || plain < p->Min() || plain > p->Max())
            Fail("normalizedParamToPlain(" + std::to_string(id) + ", " + std::to_string(value) + ") gave " +
                 std::to_string(plain));
    }
}

void Queries(Host& host, Bytes& in) {
    Trace("queries");
    IAudioProcessor& processor = host.instance.Processor();
    SpeakerArrangement arrangement = 0;
    // Directions 0 to 2 and indexes -1 to 254, so both invalid directions and invalid indexes are
    // queried.
    processor.getBusArrangement(static_cast<BusDirection>(in.Byte() % 3), static_cast<int32>(in.Byte()) - 1, arrangement);
    processor.canProcessSampleSize(static_cast<int32>(in.U32()));
    processor.getLatencySamples();
    processor.getTailSamples();
    BusInfo info{};
    // Media types, directions and indexes vary independently, including combinations with no such
    // bus.
    host.instance.Component().getBusInfo(static_cast<MediaType>(in.Byte() % 3), static_cast<BusDirection>(in.Byte() % 3),
                                         static_cast<int32>(in.Byte()) - 1, info);
}

} // namespace

// Each input gets a fresh Host, so no state carries from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    Host host;
    // The answer is ignored; later steps run whether or not initialization succeeded.
    host.instance.Initialize();
    // The loop ends after kMaxSteps or when the input runs out, whichever comes first; bytes are
    // consumed in a fixed order, so changing one byte shifts how everything after it is read.
    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const auto op = static_cast<Op>(in.Byte() % static_cast<int>(Op::Count));
        // Set-up, activation, arrangements and queries never change a value
        // or the bypass, whatever they answer.
        const bool keepsValues = op == Op::Arrangement || op == Op::Setup || op == Op::Active ||
                                 op == Op::Processing || op == Op::Conversions || op == Op::Queries;
        // The snapshot is taken only for operations held to keeping values, since Take costs a
        // pass over every parameter.
        const Snapshot before = keepsValues ? Take(host.instance) : Snapshot{};
        switch (op) {
        case Op::Arrangement: Arrangement(host, in); break;
        case Op::Setup: Setup(host, in); break;
        case Op::Active: {
            // Any odd byte switches on, any even byte switches off, without regard to the current
            // state.
            const bool on = in.Byte() % 2;
            Trace("setActive " + std::to_string(on) + ": " + std::to_string(host.instance.Component().setActive(on)));
            break;
        }
        case Op::Processing: {
            const bool on = in.Byte() % 2;
            Trace("setProcessing " + std::to_string(on) + ": " + std::to_string(host.instance.Processor().setProcessing(on)));
            break;
        }
        case Op::Process: Process(host, in); break;
        case Op::DirectSet: DirectSet(host, in); break;
        case Op::StateRoundTrip: StateRoundTrip(host, in); break;
        case Op::StateFromBytes: StateFromBytes(host, in); break;
        case Op::Initialize: {
            const bool context = in.Byte() % 2;
            Trace("initialize " + std::string(context ? "with" : "without") + " a host context: " +
                  std::to_string(host.instance.Component().initialize(context ? host.instance.HostContext() : nullptr)));
            break;
        }
        case Op::Conversions: Conversions(host, in); break;
        case Op::Queries: Queries(host, in); break;
        // Unreachable, since the operation byte is reduced modulo Count.
        case Op::Count: break;
        }
        // Runs after every operation, whichever it was, so a bad value is caught at the step that
        // made it.
        CheckParameters(host.instance, "step " + std::to_string(step));
        // The step number and operation index in the message locate the step within the input's
        // sequence.
        if (keepsValues && !(Take(host.instance) == before))
            Fail("step " + std::to_string(step) + " (operation " + std::to_string(static_cast<int>(op)) +
                 ") changed:" + Describe(before, Take(host.instance)));
    }
    return 0;
}
