#pragma once
// The shared test host holding one TestVst3Effect, made in this process, with
// host-owned stereo buffers of both sample types sized once, so a process
// call made through it allocates nothing on the host side.
#include <cstdint>
#include <string>
#include <vector>

#include "TestVst3Effect.h"
#include "Vst3TestHost.h"
#include "vst3layer/hosting/MemoryStream.h"

namespace wrappertest {

using namespace Steinberg;
using namespace Steinberg::Vst;
using testsupport::Utf8;

constexpr std::int32_t kMaxBlock = testsupport::Vst3TestHost::kDefaultMaxBlock;
constexpr double kRate = testsupport::Vst3TestHost::kDefaultRate;

// Host-side audio buffers of one sample type: channels x frames.
template <typename Sample>
struct HostBuffers {
    HostBuffers(std::int32_t channels, std::int32_t frames);
    // Channel c, frame f = (c + 1) * 0.01 * (f % 50 - 25).
    void FillPattern();
    void Fill(Sample value);
    std::vector<std::vector<Sample>> samples;
};

class WrapperHost : public testsupport::Vst3TestHost {
public:
    explicit WrapperHost(const char* hostName = "Test Host");

    TestVst3Effect& Effect() { return *effect_; }

    // initialize, the component handler, setupProcessing and setActive(true).
    void Start(std::int32_t sampleSize = kSample32);

    // One block through the host's stereo buffers, inputs filled with the
    // pattern, outputs with a marker first. inPlace hands the same buffers
    // for input and output.
    tresult Process32(std::int32_t frames, bool inPlace = false);
    tresult Process64(std::int32_t frames, bool inPlace = false);

    HostBuffers<float> in32{2, kMaxBlock * 2};
    HostBuffers<float> out32{2, kMaxBlock * 2};
    HostBuffers<double> in64{2, kMaxBlock * 2};
    HostBuffers<double> out64{2, kMaxBlock * 2};

private:
    WrapperHost(TestVst3Effect* effect, const char* hostName);

    template <typename Sample>
    tresult ProcessBuffers(HostBuffers<Sample>& in, HostBuffers<Sample>& out, std::int32_t frames, bool inPlace);

    TestVst3Effect* effect_;
    // The creation reference; the object goes with the last of the host's.
    vst3layer::InterfacePtr<IAudioProcessor> created_;
};

} // namespace wrappertest
