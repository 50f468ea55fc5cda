// Rendering through the declared process procedure with host-owned contexts.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "AaxPluginFixture.h"
#include "AllocationCounter.h"
#include "ParameterIndex.h"

namespace {

using namespace aaxtest;

bool AllZero(const std::vector<float>& samples, std::size_t from = 0) {
    for (std::size_t i = from; i < samples.size(); ++i)
        if (samples[i] != 0.0f)
            return false;
    return true;
}

TEST_F(AaxPluginTest, FirstBlockSetsTheBlockSizeAndEveryBlockPrintsTheAttachLine) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    Block block(2, 2048, 0.25f);
    EXPECT_EQ(RenderCaptured(*instance, block, 512), "attach input buffers: 0 - 2\n");
    EXPECT_EQ(plugin.BlockSize(), 512);
    EXPECT_FALSE(AllZero(block.out[0]));
    EXPECT_TRUE(AllZero(block.out[0], 512)); // only the block's frames are written
    EXPECT_EQ(RenderCaptured(*instance, block, 2048), "attach input buffers: 0 - 2\n");
    EXPECT_EQ(plugin.BlockSize(), 2048);
    EXPECT_FALSE(AllZero(std::vector<float>(block.out[1].begin() + 1536, block.out[1].end())));
}

TEST_F(AaxPluginTest, MonoContextConnectsOneChannelAndStillPrintsTwo) {
    auto instance = Make(AAX_eStemFormat_Mono);
    ZarvikVeltaro& plugin = Plugin(*instance);
    Block block(1, 256, 0.5f);
    EXPECT_EQ(RenderCaptured(*instance, block, 256), "attach input buffers: 0 - 2\n");
    EXPECT_TRUE(plugin.InputConnected(0));
    EXPECT_FALSE(plugin.InputConnected(1));
    EXPECT_TRUE(plugin.OutputConnected(0));
    EXPECT_FALSE(plugin.OutputConnected(1));
    EXPECT_EQ(plugin.ProcessedChannelCount(), 1);
    EXPECT_FALSE(AllZero(block.out[0]));
}

TEST_F(AaxPluginTest, MasterBypassCopiesTheInput) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    instance->Effect().UpdateParameterNormalizedValue("", 1.0, AAX_eUpdateSource_Automation);
    Block block(2, 128, 0.3f);
    block.in[1].assign(128, -0.7f);
    RenderCaptured(*instance, block, 128);
    EXPECT_EQ(block.out[0], block.in[0]);
    EXPECT_EQ(block.out[1], block.in[1]);
}

TEST_F(AaxPluginTest, SeveralInstancesInOneBatchRenderAsEachAlone) {
    auto a = Make(AAX_eStemFormat_Stereo);
    auto b = Make(AAX_eStemFormat_Stereo);
    auto alone = Make(AAX_eStemFormat_Stereo);
    for (auto* instance : {b.get(), alone.get()})
        instance->Effect().UpdateParameterNormalizedValue("2", 1.0, AAX_eUpdateSource_Automation); // Low Shelf Gain
    Block blockA(2, 300, 0.2f), blockB(2, 300, 0.2f), blockAlone(2, 300, 0.2f);
    for (const std::int32_t frames : {300, 100, 300}) {
        a->PrepareBlock(blockA.inPointers.data(), blockA.outPointers.data(), frames);
        b->PrepareBlock(blockB.inPointers.data(), blockB.outPointers.data(), frames);
        ::testing::internal::CaptureStdout();
        aaxhost::AaxInstance::RenderBatch({a.get(), b.get()});
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "attach input buffers: 0 - 2\nattach input buffers: 0 - 2\n");
        RenderCaptured(*alone, blockAlone, frames);
        EXPECT_EQ(blockB.out, blockAlone.out);
        EXPECT_NE(blockA.out, blockB.out);
    }
}

TEST_F(AaxPluginTest, FaultyContextsRenderSafely) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    auto& slots = instance->ContextSlots();
    Block block(2, 64, 0.5f);
    const std::int32_t sizeBefore = plugin.BlockSize();
    // Frame counts of 0 and below: nothing happens, the block size stays.
    for (const std::int32_t frames : {0, -5}) {
        EXPECT_EQ(RenderCaptured(*instance, block, frames), "");
        EXPECT_TRUE(AllZero(block.out[0]));
        EXPECT_EQ(plugin.BlockSize(), sizeBefore);
    }
    // No frame-count pointer.
    instance->PrepareBlock(block.inPointers.data(), block.outPointers.data(), 64);
    slots[3] = nullptr;
    aaxhost::AaxInstance::RenderBatch({instance.get()});
    EXPECT_TRUE(AllZero(block.out[0]));
    slots[3] = &instance->FrameCount();
    // No input array: the inputs read silence, the outputs are still written.
    block.out[0].assign(64, 9.0f);
    instance->PrepareBlock(nullptr, block.outPointers.data(), 64);
    ::testing::internal::CaptureStdout();
    aaxhost::AaxInstance::RenderBatch({instance.get()});
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(block.out[0][0], 9.0f);
    // No output array, or a null channel in it: nothing written past it.
    instance->PrepareBlock(block.inPointers.data(), nullptr, 64);
    ::testing::internal::CaptureStdout();
    aaxhost::AaxInstance::RenderBatch({instance.get()});
    float* partial[2] = {block.out[0].data(), nullptr};
    block.out[0].assign(64, 9.0f);
    instance->PrepareBlock(block.inPointers.data(), partial, 64);
    aaxhost::AaxInstance::RenderBatch({instance.get()});
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(block.out[0][0], 9.0f);
    EXPECT_FALSE(plugin.OutputConnected(1));
    // A stem format with no channels: nothing read, nothing written.
    instance->ControllerState().SetStemFormats(AAX_eStemFormat_None, AAX_eStemFormat_None);
    block.out[0].assign(64, 9.0f);
    RenderCaptured(*instance, block, 64);
    EXPECT_EQ(block.out[0][0], 9.0f);
    // More channels than the object has records: only the records that exist.
    instance->ControllerState().SetStemFormats(AAX_eStemFormat_5_1, AAX_eStemFormat_5_1);
    RenderCaptured(*instance, block, 64);
    EXPECT_TRUE(plugin.OutputConnected(1));
    // A context without its instance is skipped; so is a null context.
    void* stored = slots[8];
    slots[8] = nullptr;
    EXPECT_EQ(RenderCaptured(*instance, block, 64), "");
    slots[8] = stored;
    void* contexts[2] = {nullptr, slots.data()};
    ::testing::internal::CaptureStdout();
    instance->Component().ProcessProc()(contexts, contexts + 2);
    instance->Component().ProcessProc()(contexts + 2, contexts); // end before first: none
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "attach input buffers: 0 - 2\n");
}

// A host block longer than the scratch buffers hold is processed in pieces:
// every frame comes out as when the host sends the same audio in blocks of
// that capacity (the last one padded with silence, as a host with a set
// buffer length does), processed or bypassed. The engine's own pieces end
// at other frames in the padded last block, which changes the processed
// audio after its last full engine piece very slightly (the modules'
// comparison with the VST 3 build, which takes the long block whole, is to
// the bit).
TEST_F(AaxPluginTest, BlocksAboveTheCapacityAreProcessedWhole) {
    constexpr std::int32_t kFrames = 100000;
    constexpr std::int32_t kCapacity = IEffectAAX::kMaxBlockFrames;
    for (const bool bypassed : {false, true}) {
        SCOPED_TRACE(bypassed ? "bypassed" : "processed");
        auto whole = Make(AAX_eStemFormat_Stereo);
        auto reference = Make(AAX_eStemFormat_Stereo);
        for (auto* instance : {whole.get(), reference.get()})
            instance->Effect().UpdateParameterNormalizedValue("", bypassed ? 1.0 : 0.0, AAX_eUpdateSource_Automation);
        Block one(2, kFrames);
        for (std::size_t f = 0; f < one.in[0].size(); ++f) {
            one.in[0][f] = 0.5f * std::sin(0.01f * static_cast<float>(f));
            one.in[1][f] = 0.3f * std::sin(0.003f * static_cast<float>(f));
        }
        for (auto& channel : one.out)
            channel.assign(kFrames, 9.0f);
        RenderCaptured(*whole, one, kFrames);
        EXPECT_EQ(Plugin(*whole).BlockSize(), kCapacity);

        Block set(2, kCapacity);
        std::vector<std::vector<float>> expected(2);
        for (std::int32_t start = 0; start < kFrames; start += kCapacity) {
            const std::int32_t n = std::min(kCapacity, kFrames - start);
            for (std::size_t c = 0; c < 2; ++c) {
                set.in[c].assign(kCapacity, 0.0f);
                std::copy_n(one.in[c].begin() + start, n, set.in[c].begin());
            }
            RenderCaptured(*reference, set, kCapacity);
            for (std::size_t c = 0; c < 2; ++c)
                expected[c].insert(expected[c].end(), set.out[c].begin(), set.out[c].begin() + n);
        }
        constexpr std::size_t kLastEnginePiece = 98304;
        for (std::size_t c = 0; c < 2; ++c) {
            EXPECT_TRUE(std::equal(expected[c].begin(), expected[c].begin() + kLastEnginePiece, one.out[c].begin()))
                << c;
            float largest = 0.0f;
            for (std::size_t f = kLastEnginePiece; f < expected[c].size(); ++f)
                largest = std::max(largest, std::fabs(one.out[c][f] - expected[c][f]));
            EXPECT_LT(largest, 1e-3f) << c;
            EXPECT_FALSE(AllZero(one.out[c], kFrames - 100)) << c; // no silent tail
        }
        if (bypassed) {
            EXPECT_EQ(one.out, one.in);
        }
    }
}

TEST_F(AaxPluginTest, ResetFieldDataStoresTheInstanceOnlyInItsSlot) {
    auto instance = Make(AAX_eStemFormat_Mono);
    AAX_IEffectParameters& params = instance->Effect();
    unsigned char data[8];
    std::memset(data, 0xAB, sizeof data);
    params.ResetFieldData(5, data, 4);
    EXPECT_EQ(data[0] | data[1] | data[2] | data[3], 0);
    EXPECT_EQ(data[4], 0xAB);
    params.ResetFieldData(8, data, sizeof data);
    const void* stored = nullptr;
    std::memcpy(&stored, data, sizeof stored);
    EXPECT_EQ(stored, static_cast<AAX_CIEffectParameters*>(&Plugin(*instance)));
    std::memset(data, 0xAB, sizeof data);
    params.ResetFieldData(8, data, 4); // too small for a pointer: zeros
    EXPECT_EQ(data[0] | data[1] | data[2] | data[3], 0);
    EXPECT_EQ(data[4], 0xAB);
}

TEST_F(AaxPluginTest, SteadyBlocksAllocateNothing) {
    auto a = Make(AAX_eStemFormat_Stereo);
    auto b = Make(AAX_eStemFormat_Stereo);
    Block blockA(2, 512, 0.25f), blockB(2, 512, -0.25f);
    ::testing::internal::CaptureStdout();
    a->Render(blockA.inPointers.data(), blockA.outPointers.data(), 512); // the block size changes here
    b->Render(blockB.inPointers.data(), blockB.outPointers.data(), 512);
    a->PrepareBlock(blockA.inPointers.data(), blockA.outPointers.data(), 512);
    b->PrepareBlock(blockB.inPointers.data(), blockB.outPointers.data(), 512);
    void* contexts[2] = {a->ContextSlots().data(), b->ContextSlots().data()};
    std::size_t allocations = 0;
    {
        testsupport::AllocationProbe probe;
        for (int block = 0; block < 8; ++block)
            a->Component().ProcessProc()(contexts, contexts + 2);
        allocations = probe.Count();
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(allocations, 0u);
}

} // namespace
