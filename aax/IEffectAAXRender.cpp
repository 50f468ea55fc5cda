// IEffectAAX: one render context through the IEffectBase channel machinery.
#include <algorithm>
#include <cstdio>

#include "CritLock.h"
#include "IEffectAAX.h"

namespace {

// Channels of a side: the stem format's count, no more than the object has
// records, and none past the first missing buffer (a host array shorter
// than its stem format is not read past its first null entry).
std::int32_t UsableChannels(AAX_EStemFormat format, std::int32_t records, float* const* buffers) {
    if (buffers == nullptr)
        return 0;
    const std::int32_t wanted = std::min(AAX_STEM_FORMAT_CHANNEL_COUNT(format), records);
    std::int32_t usable = 0;
    while (usable < wanted && buffers[usable] != nullptr)
        ++usable;
    return usable;
}

} // namespace

void IEffectAAX::RenderInstance(IRenderContext* context) {
    if (context == nullptr)
        return;
    CritLockGuard guard(&Lock());
    bool bypassed = false;
    if (masterBypass_ != nullptr)
        masterBypass_->GetValueAsBool(&bypassed);

    AAX_EStemFormat inputFormat = AAX_eStemFormat_None;
    AAX_EStemFormat outputFormat = AAX_eStemFormat_None;
    if (AAX_IController* controller = Controller(); controller != nullptr) {
        controller->GetInputStemFormat(&inputFormat);
        controller->GetOutputStemFormat(&outputFormat);
    }
    const std::int32_t inputs = UsableChannels(inputFormat, InputCount(), context->inputs);
    const std::int32_t outputs = UsableChannels(outputFormat, OutputCount(), context->outputs);
    transport_ = context->transport != nullptr ? context->transport->GetTransport() : nullptr;

    // A block without frames (or a missing or negative count) renders nothing
    // and keeps the block size.
    const std::int32_t frames = context->frames != nullptr ? *context->frames : 0;
    if (frames <= 0)
        return;
    // The scratch buffers grow with the host's blocks up to kMaxBlockFrames;
    // a longer block is processed in pieces of the block size.
    const std::int32_t blockFrames = std::min(frames, kMaxBlockFrames);
    const bool resized = blockFrames != BlockSize();
    if (resized)
        SetBlockFrames(blockFrames);
    ConnectInputs(0, InputCount(), false);
    ConnectInputs(0, inputs, true);
    std::printf("attach input buffers: 0 - %d\n", InputCount());
    ConnectOutputs(0, outputs, true);
    ConnectOutputs(outputs, OutputCount() - outputs, false);
    if (resized)
        ResetProcessing();
    // Without scratch buffers (no memory) one call silences the block. The
    // offset is 64 bits: a count near the int32 limit must not wrap.
    const std::int32_t piece = BlockSize() > 0 ? std::min(frames, BlockSize()) : frames;
    for (std::int64_t done = 0; done < frames; done += piece) {
        const auto offset = static_cast<std::int32_t>(done);
        RenderPiece(context->inputs, inputs, context->outputs, outputs, offset, std::min(piece, frames - offset),
                    bypassed);
    }
}

void IEffectAAX::RenderPiece(float* const* inputs, std::int32_t inputCount, float* const* outputs,
                             std::int32_t outputCount, std::int32_t offset, std::int32_t frames, bool bypassed) {
    // One entry per connected channel is read: the usable ones, in order.
    for (std::int32_t i = 0; i < inputCount; ++i)
        pieceInputs_[static_cast<std::size_t>(i)] = inputs[i] + offset;
    for (std::int32_t i = 0; i < outputCount; ++i)
        pieceOutputs_[static_cast<std::size_t>(i)] = outputs[i] + offset;
    ClearScratchBuffers();
    BindInputsSingle(0, inputCount, pieceInputs_.data(), frames);
    BindOutputsSingle(0, OutputCount(), pieceOutputs_.data());
    if (bypassed)
        BypassSingle(frames);
    else
        RunBlockSingle(frames);
}
