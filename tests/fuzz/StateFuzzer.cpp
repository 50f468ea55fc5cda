// Fuzz harness: the component's setState and the controller's
// setComponentState over a host stream that may read short or fail part-way.
//
// Input: byte 0 picks the reader(s) and the state before the call, byte 1 the
// stream's largest read, bytes 2-3 the byte at which reads start failing
// (0xFFFF: never), byte 4 how they fail; the rest is the stream's content.
// Checks: every parameter finite and in range afterwards, a refused state
// changed nothing (no parameter, no bypass), and a finite block still comes
// out finite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ParameterIndex.h"

namespace {

using namespace fuzz;
using namespace Steinberg;
using namespace Steinberg::Vst;

// A state other than the defaults, set as host automation does, so that a
// restore that changes anything shows.
void MoveAwayFromDefaults(Instance& instance, int variant) {
    WildParameterChanges changes;
    changes.Add(Index(ParameterIndex::Eq1Gain), {{0, 0.8}});
    changes.Add(Index(ParameterIndex::LowShelfFreq), {{0, 0.3}});
    changes.Add(Index(ParameterIndex::InputGain), {{0, 0.7}});
    changes.Add(Index(ParameterIndex::HighPassOn), {{0, 1.0}});
    changes.Add(Index(ParameterIndex::AutoInputLevel), {{0, 1.0}});
    if (variant == 2)
        changes.Add(0x62706173, {{0, 1.0}}); // bypass on
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample64;
    data.numSamples = 0; // parameter changes only
    data.inputParameterChanges = &changes;
    instance.Processor().process(data);
}

tresult Restore(Instance& instance, bool throughController, HostileStream& stream) {
    return throughController ? instance.Controller().setComponentState(&stream)
                             : instance.Component().setState(&stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::uint8_t pieceByte = in.Byte();
    const std::uint32_t failAt = in.Byte() | static_cast<std::uint32_t>(in.Byte()) << 8;
    const auto failure = static_cast<HostileStream::Failure>(in.Byte() % static_cast<int>(HostileStream::Failure::Count));
    const std::vector<std::uint8_t> content = in.Rest();

    Instance instance;
    instance.Initialize();
    instance.Prepare(48000.0, 256, kSample64, 2);
    const int variant = (flags >> 2) & 3;
    if (variant != 0)
        MoveAwayFromDefaults(instance, variant);
    CheckParameters(instance, "set-up");

    const int32 piece = pieceByte == 0 ? (1 << 30) : 1 + 4 * (pieceByte - 1);
    const int64 failPosition = failAt == 0xFFFF ? -1 : static_cast<int64>(failAt);
    const bool throughController = (flags & 1) != 0;
    const int readers = (flags & 2) != 0 ? 2 : 1;
    for (int r = 0; r < readers; ++r) {
        const bool controller = r == 0 ? throughController : !throughController;
        const std::string where = controller ? "setComponentState" : "setState";
        HostileStream stream(content, piece, failPosition, failure);
        const Snapshot before = Take(instance);
        const tresult result = Restore(instance, controller, stream);
        Trace(where + " from " + std::to_string(content.size()) + " bytes, pieces of " + std::to_string(piece) +
              ", failing at " + std::to_string(failPosition) + " (" + std::to_string(static_cast<int>(failure)) +
              "): " + std::to_string(result));
        CheckParameters(instance, where);
        CheckRefusalChangedNothing(result, before, instance, where);
        if (stream.outstandingReferences() != 0)
            Fail(where + " kept or over-released a reference to the host's stream");
        CheckFiniteBlock(instance, 64, "after " + where);
    }
    return 0;
}
