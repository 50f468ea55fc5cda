#pragma once
// A test host for IEffectVST3: holds one TestVst3Effect through the VST 3
// interfaces, as a host holds a plug-in, and drives it with the platform
// layer's host helpers (host application, parameter change lists, memory
// streams, component handler). Buffers are host-owned and sized once, so a
// process call made through it allocates nothing on the host side.
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "TestVst3Effect.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostParameterChanges.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/hosting/RecordingComponentHandler.h"

namespace wrappertest {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr std::int32_t kMaxBlock = 256;
constexpr double kRate = 48000.0;

// Host-side audio buffers of one sample type: channels x frames, plus the
// pointer arrays handed to the plug-in.
template <typename Sample>
struct HostBuffers {
    HostBuffers(std::int32_t channels, std::int32_t frames);
    // Channel c, frame f = (c + 1) * 0.01 * (f % 50 - 25).
    void FillPattern();
    void Fill(Sample value);
    std::vector<std::vector<Sample>> samples;
    std::vector<Sample*> pointers;
};

class WrapperHost {
public:
    explicit WrapperHost(const char* hostName = "Test Host");
    ~WrapperHost();
    WrapperHost(const WrapperHost&) = delete;
    WrapperHost& operator=(const WrapperHost&) = delete;

    TestVst3Effect& Effect() { return *effect_; }
    IComponent* Component() const { return component_; }
    IAudioProcessor* Processor() const { return processor_; }
    IEditController* Controller() const { return controller_; }
    IUnitInfo* Units() const { return units_; }
    vst3layer::HostApplication& Application() { return application_; }
    vst3layer::RecordingComponentHandler& Handler() { return handler_; }

    // initialize, the component handler, setupProcessing and setActive(true).
    void Start(std::int32_t sampleSize = kSample32);
    tresult Setup(std::int32_t sampleSize, std::int32_t maxBlock = kMaxBlock, double rate = kRate);

    // A point for the next process call (cleared by it).
    void Queue(ParamID id, ParamValue value, std::int32_t offset = 0);

    // One block through the host's stereo buffers, inputs filled with the
    // pattern, outputs with a marker first. inPlace hands the same buffers
    // for input and output.
    tresult Process32(std::int32_t frames, bool inPlace = false);
    tresult Process64(std::int32_t frames, bool inPlace = false);
    // Any ProcessData, with the queued changes attached.
    tresult ProcessRaw(ProcessData& data);

    std::vector<unsigned char> SaveState();
    tresult LoadState(const std::vector<unsigned char>& bytes);

    HostBuffers<float> in32{2, kMaxBlock * 2};
    HostBuffers<float> out32{2, kMaxBlock * 2};
    HostBuffers<double> in64{2, kMaxBlock * 2};
    HostBuffers<double> out64{2, kMaxBlock * 2};
    std::atomic<bool> deleted{false};

private:
    template <typename Sample>
    tresult ProcessBuffers(HostBuffers<Sample>& in, HostBuffers<Sample>& out, std::int32_t frames, bool inPlace);

    vst3layer::HostApplication application_;
    vst3layer::RecordingComponentHandler handler_;
    vst3layer::HostParameterChanges changes_{8, 8};
    TestVst3Effect* effect_ = nullptr;
    IComponent* component_ = nullptr;
    IAudioProcessor* processor_ = nullptr;
    IEditController* controller_ = nullptr;
    IUnitInfo* units_ = nullptr;
    bool initialized_ = false;
};

// The interface's text as 8-bit (the tests' texts are ASCII).
std::string Narrow(const TChar* text);

} // namespace wrappertest
