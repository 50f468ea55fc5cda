/*
 * Defines the test host's audio buffers and the way it starts the effect and pushes one block
 * through it. HostBuffers hold a repeating per-channel test pattern. WrapperHost owns a
 * TestVst3Effect it creates itself, starts it in a fixed order, and then hands each block to the
 * base class's Process. Before each block the input buffers are refilled with the pattern and the
 * output buffers are set to a marker value.
 */
#include "WrapperHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wrappertest {

template <typename Sample>
HostBuffers<Sample>::HostBuffers(std::int32_t channels, std::int32_t frames)
    : samples(static_cast<std::size_t>(channels), std::vector<Sample>(static_cast<std::size_t>(frames))) {
    FillPattern();
}

template <typename Sample>
void HostBuffers<Sample>::FillPattern() {
    for (std::size_t c = 0; c < samples.size(); ++c)
        for (std::size_t f = 0; f < samples[c].size(); ++f)
            samples[c][f] = static_cast<Sample>((c + 1) * 0.01 * (static_cast<double>(f % 50) - 25.0));
}

template <typename Sample>
void HostBuffers<Sample>::Fill(Sample value) {
    for (auto& channel : samples)
        std::fill(channel.begin(), channel.end(), value);
}

// Explicit instantiations let other translation units use these template definitions for both
// sample types.
template struct HostBuffers<float>;
template struct HostBuffers<double>;

// Delegates so the same new object reaches both the base class and the members.
WrapperHost::WrapperHost(const char* hostName) : WrapperHost(new TestVst3Effect(), hostName) {}

WrapperHost::WrapperHost(TestVst3Effect* effect, const char* hostName)
    : Vst3TestHost(static_cast<IAudioProcessor*>(effect), hostName),
      effect_(effect),
      created_(vst3layer::InterfacePtr<IAudioProcessor>::adopt(effect)) {}

void WrapperHost::Start(std::int32_t sampleSize) {
    // ASSERT_EQ returns from Start on failure, so a failed step skips all later ones.
    ASSERT_EQ(Initialize(), kResultOk);
    ConnectHandler();
    ASSERT_EQ(Setup(sampleSize), kResultOk);
    ASSERT_EQ(SetActive(true), kResultOk);
}

template <typename Sample>
tresult WrapperHost::ProcessBuffers(HostBuffers<Sample>& in, HostBuffers<Sample>& out, std::int32_t frames,
                                    bool inPlace) {
    in.FillPattern();
    // The marker 99 lies far outside the pattern's range, so any output sample still at 99 was not
    // written by the effect.
    out.Fill(static_cast<Sample>(99));
    // In place, the input vectors are also the output, so the effect overwrites the pattern.
    return Process(in.samples, inPlace ? in.samples : out.samples, frames);
}

tresult WrapperHost::Process32(std::int32_t frames, bool inPlace) { return ProcessBuffers(in32, out32, frames, inPlace); }

tresult WrapperHost::Process64(std::int32_t frames, bool inPlace) { return ProcessBuffers(in64, out64, frames, inPlace); }

} // namespace wrappertest
