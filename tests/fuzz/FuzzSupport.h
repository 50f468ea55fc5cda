#pragma once
// Shared pieces of the fuzz harnesses: a reader over the fuzzer's bytes, one
// equaliser instance held as a host holds it, hostile host objects (a state
// stream that reads short or fails part-way, parameter queues with any ids,
// offsets and values), and the checks every harness makes. A failed check
// prints what it saw and aborts, which libFuzzer reports as a finding.
//
// Everything here runs on the fuzzer's one thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostedPlugin.h"
#include "vst3layer/hosting/HostObject.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/ParameterChanges.h"

class ZarvikVeltaro;

namespace fuzz {

using Steinberg::int32;
using Steinberg::int64;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// Takes values off the front of the fuzzer's input; past its end every value
// is 0 and every byte run empty.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return position_ >= size_; }
    std::size_t Left() const { return Empty() ? 0 : size_ - position_; }
    std::uint8_t Byte();
    std::uint32_t U32();
    std::uint64_t U64();
    // Any bit pattern: NaN, infinities, subnormals included.
    double AnyDouble() { return Pick(U64()); }
    // One of the items, by the next byte.
    template <typename T, std::size_t N>
    T OneOf(const T (&items)[N]) {
        return items[Byte() % N];
    }
    // Up to n bytes (fewer at the end).
    std::vector<std::uint8_t> Take(std::size_t n);
    std::vector<std::uint8_t> Rest() { return Take(Left()); }

private:
    static double Pick(std::uint64_t bits);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Prints the message and aborts: a finding.
[[noreturn]] void Fail(const std::string& message);

// Whether a check is switched off for triage: ZV_FUZZ_IGNORE in the
// environment lists the ones to skip, comma-separated ("refusal" for the
// refused-state check, "finite" for the finite-output check), so a known
// finding does not hide the next one. Off in CI.
bool Ignored(const char* check);

// With ZV_FUZZ_TRACE=1 in the environment, prints one line per step to
// standard error: for reading what a finding's input does.
void Trace(const std::string& line);

// One fresh equaliser, created as the module's create function creates it
// and held through its VST 3 interfaces; torn down as a host tears it down
// (see vst3layer::HostedPlugin) when this goes.
class Instance {
public:
    Instance();
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    ZarvikVeltaro& Plugin() { return *plugin_; }
    Steinberg::Vst::IComponent& Component() { return *hosted_->Component(); }
    Steinberg::Vst::IAudioProcessor& Processor() { return *hosted_->Processor(); }
    Steinberg::Vst::IEditController& Controller() { return *hosted_->Controller(); }
    Steinberg::FUnknown* HostContext() { return &application_; }

    tresult Initialize();
    // Stereo or mono buses, set-up, active and processing: a plain host's start.
    void Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels);

private:
    // Declared before the plug-in, which keeps it until it is terminated.
    vst3layer::HostApplication application_{"Fuzz Host"};
    ZarvikVeltaro* plugin_ = nullptr; // borrowed: hosted_ holds the object
    std::unique_ptr<vst3layer::HostedPlugin> hosted_;
};

// Every plain value the plug-in holds, its normalised value as the host reads
// it, and the bypass, bit for bit.
struct Snapshot {
    std::vector<std::uint64_t> plain;
    std::vector<std::uint64_t> normalised;
    bool bypassed = false;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(Instance& instance);
// What differs between two snapshots, for a finding's message.
std::string Describe(const Snapshot& before, const Snapshot& after);

// Every parameter finite and within its range, every normalised value the
// host reads finite and within 0 .. 1. where names the call just made.
void CheckParameters(Instance& instance, const std::string& where);
// A call that answered anything but kResultOk must have changed nothing.
void CheckRefusalChangedNothing(tresult result, const Snapshot& before, Instance& instance, const std::string& where);

// A host's state stream with faults: reads deliver at most a piece at a time,
// and from a given byte on a read fails in one of several ways.
class HostileStream : public vst3layer::MemoryStream {
public:
    enum class Failure : std::uint8_t {
        FalseWithBytes, // kResultFalse, delivering the bytes before the fault
        FalseEmpty,     // kResultFalse, nothing delivered
        ShortOk,        // kResultOk with 0 bytes, as at the end
        Error,          // kInternalError, nothing delivered
        Count
    };
    // failAt < 0: reads never fail.
    HostileStream(std::vector<std::uint8_t> bytes, int32 piece, int64 failAt, Failure failure);

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;

private:
    int32 piece_;
    int64 failAt_;
    Failure failure_;
};

// Parameter changes as a careless host may send them: any id, any number of
// points, offsets out of order, negative or past the block, any value.
class WildParameterChanges : public Steinberg::Vst::IParameterChanges {
public:
    struct Point {
        int32 offset;
        ParamValue value;
    };
    WildParameterChanges() = default;
    virtual ~WildParameterChanges() = default;
    void Add(ParamID id, std::vector<Point> points);
    void Clear() { queues_.clear(); }
    bool Empty() const { return queues_.empty(); }

    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }
    int32 getParameterCount() override { return static_cast<int32>(queues_.size()); }
    Steinberg::Vst::IParamValueQueue* getParameterData(int32 index) override;
    // A plug-in has no business adding to the host's input list: null.
    Steinberg::Vst::IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

private:
    class Queue : public Steinberg::Vst::IParamValueQueue {
    public:
        Queue(ParamID id, std::vector<Point> points) : id_(id), points_(std::move(points)) {}
        virtual ~Queue() = default;
        tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
        Steinberg::uint32 addRef() override { return references_.add(); }
        Steinberg::uint32 release() override { return references_.remove(); }
        ParamID getParameterId() override { return id_; }
        int32 getPointCount() override { return static_cast<int32>(points_.size()); }
        tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
        tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    private:
        ParamID id_;
        std::vector<Point> points_;
        vst3layer::HostReferenceCount references_;
    };
    std::vector<std::unique_ptr<Queue>> queues_;
    vst3layer::HostReferenceCount references_;
};

// The ids a host can name: the 23 parameters, bypass and preset.
std::vector<ParamID> KnownIds();

// Processes one block of a steady, finite test signal in 64-bit stereo and
// checks the output is finite (the instance must be prepared for it).
void CheckFiniteBlock(Instance& instance, int32 frames, const std::string& where);

} // namespace fuzz
