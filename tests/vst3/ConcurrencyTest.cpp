// process on one thread against getState/setState and setParamNormalized on
// another: the plug-in lock keeps them apart (run under the thread sanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WrapperHost.h"

namespace wrappertest {
namespace {

TEST(Concurrency, ProcessAgainstStateCalls) {
    WrapperHost host;
    host.Start();
    const auto saved = host.SaveState();
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};

    std::thread audio([&] {
        int block = 0;
        while (!stop) {
            host.Queue(TestVst3Effect::Gain, (block % 10) / 10.0);
            host.Queue(IEffectVST3::kBypassId, block % 7 == 0 ? 1.0 : 0.0);
            if (block % 50 == 0)
                host.Queue(IEffectVST3::kPresetId, 0.0);
            EXPECT_EQ(host.Process32(64), kResultOk);
            ++block;
            ++blocks;
        }
    });
    for (int round = 0; round < 200; ++round) {
        vst3layer::MemoryStream out;
        EXPECT_EQ(host.Component()->getState(&out), kResultOk);
        vst3layer::MemoryStream in(round % 2 == 0 ? saved : out.bytes());
        EXPECT_EQ(host.Component()->setState(&in), kResultOk);
        host.Controller()->setParamNormalized(TestVst3Effect::Freq, (round % 5) / 4.0);
        host.Controller()->getParamNormalized(IEffectVST3::kBypassId);
    }
    // Let the audio thread run a few blocks at least.
    while (blocks < 20)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_GT(blocks.load(), 0);
}

} // namespace
} // namespace wrappertest
