// IEffectBase: channel connection, binding of host buffers, block processing,
// pass-through, block size, latency and bus labels. Everything here runs on
// the audio thread under the plug-in lock (held by the wrapper's process
// call) and, except SetBlockFrames, SetLatencySamples and the bus labels,
// allocates nothing.
#include <algorithm>
#include <cstring>

#include "IEffectBase.h"

namespace {
constexpr auto kDoubleBytes = static_cast<std::int32_t>(sizeof(double));

// The channels start .. min(start + count, total) - 1.
std::int32_t RangeEnd(std::int32_t start, std::int32_t count, std::int32_t total) {
    // The sum is widened to 64 bits so that a huge count cannot overflow. For example, start 5,
    // count 4 and total 6 give 6, which visits channels 5 only.
    return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(start) + count, total));
}

// Nothing is written for a null buffer or an empty or reversed range, so callers may pass unbound
// host buffers and any frame span.
void ZeroFrames(double* buffer, std::int32_t from, std::int32_t to) {
    if (buffer != nullptr && to > from)
        std::memset(buffer + from, 0, static_cast<std::size_t>(to - from) * sizeof(double));
}
// Calls visit(channel, host buffer) for each connected channel of start ..
// start + count - 1; only connected channels consume a host buffer, in order.
// A missing host array gives null buffers.
template <typename Channel, typename Sample, typename Visit>
void ForEachConnected(PtrArray<Channel>& channels, std::int32_t start, std::int32_t count,
                      Sample* const* hostChannels, Visit visit) {
    // next indexes the host array, and it advances only for connected channels. With channel 1 of
    // 0..3 disconnected, channels 0, 2 and 3 receive host buffers 0, 1 and 2.
    std::int32_t next = 0;
    for (std::int32_t i = std::max(start, 0), end = RangeEnd(start, count, channels.Count()); i < end; ++i) {
        Channel* channel = channels.At(i);
        if (!channel->connected)
            continue;
        visit(*channel, hostChannels != nullptr ? hostChannels[next] : nullptr);
        ++next;
    }
}

// Deletes the label at index, if any, and inserts a new one there (index
// clamped into the list).
void ReplaceLabel(PtrArray<GrowString>& labels, std::int32_t index, const char* text) {
    // The list keeps its other labels at their positions: the old entry is removed before the new
    // one goes into the same slot.
    labels.RemoveAt(index);
    auto* label = new GrowString(128);
    label->Assign(text != nullptr ? text : "");
    const std::int32_t before = labels.Count();
    labels.InsertAt(index, label);
    // An unchanged count means InsertAt refused the label, so it is freed here to avoid leaking
    // it.
    if (labels.Count() == before)
        delete label; // the list could not grow
}
} // namespace

void IEffectBase::ConnectInputs(std::int32_t start, std::int32_t count, bool connected) {
    for (std::int32_t i = std::max(start, 0), end = RangeEnd(start, count, InputCount()); i < end; ++i) {
        IInputChannel* channel = inputs_.At(i);
        channel->connected = connected;
        if (!connected) {
            // A disconnected input reads as silence, never as what its
            // scratch buffer last held.
            *channel->entry = channel->Scratch();
            // Only blockSize_ frames are cleared, which is the size SetBlockFrames keeps every
            // scratch buffer at.
            ZeroFrames(channel->Scratch(), 0, blockSize_);
        }
    }
}

void IEffectBase::ConnectOutputs(std::int32_t start, std::int32_t count, bool connected) {
    for (std::int32_t i = std::max(start, 0), end = RangeEnd(start, count, OutputCount()); i < end; ++i) {
        IOutputChannel* channel = outputs_.At(i);
        channel->connected = connected;
        if (!connected) {
            *channel->entry = channel->Scratch();
            // Both host pointers are cleared, so a later disconnected pass cannot write into a
            // buffer the host has already handed back.
            channel->destination = nullptr;
            channel->hostBuffer = nullptr;
        }
    }
}

bool IEffectBase::InputConnected(std::int32_t index) const {
    const IInputChannel* channel = inputs_.At(index);
    return channel != nullptr && channel->connected;
}

bool IEffectBase::OutputConnected(std::int32_t index) const {
    const IOutputChannel* channel = outputs_.At(index);
    return channel != nullptr && channel->connected;
}

void IEffectBase::BindInputsSingle(std::int32_t start, std::int32_t count, float* const* hostChannels,
                                   std::int32_t frames) {
    CopyInputs(start, count, hostChannels, frames);
}

void IEffectBase::CopyInputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels,
                                   std::int32_t frames) {
    CopyInputs(start, count, hostChannels, frames);
}

template <typename Sample>
void IEffectBase::CopyInputs(std::int32_t start, std::int32_t count, Sample* const* hostChannels,
                             std::int32_t frames) {
    // The frame count is clamped to the scratch capacity. With a block size of 512 and a host call
    // of 600 frames, only 512 frames are copied.
    const std::int32_t n = FramesToProcess(frames);
    // Every connected input is read from its own scratch copy, widened to double, whatever the
    // host's sample type.
    ForEachConnected(inputs_, start, count, hostChannels, [n](IInputChannel& channel, const Sample* source) {
        double* scratch = channel.Scratch();
        if (source == nullptr) {
            ZeroFrames(scratch, 0, n); // a missing host buffer reads as silence
        } else {
            for (std::int32_t f = 0; f < n; ++f)
                scratch[f] = source[f];
        }
        *channel.entry = scratch;
    });
}

void IEffectBase::BindInputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels) {
    const std::int32_t frames = blockSize_;
    // Double input is used in place with no copy. Scratch, cleared to silence, is used only when
    // the host gives no buffer.
    ForEachConnected(inputs_, start, count, hostChannels, [frames](IInputChannel& channel, double* source) {
        if (source == nullptr)
            ZeroFrames(channel.Scratch(), 0, frames);
        *channel.entry = source != nullptr ? source : channel.Scratch();
    });
}

void IEffectBase::BindOutputsSingle(std::int32_t start, std::int32_t count, float* const* hostChannels) {
    // Single-precision output is rendered into double scratch. FinishBlock later passes
    // destination to NarrowCopy to write the host's floats.
    ForEachConnected(outputs_, start, count, hostChannels, [](IOutputChannel& channel, float* target) {
        *channel.entry = channel.Scratch();
        channel.destination = target;
        channel.hostBuffer = nullptr;
    });
}

void IEffectBase::BindOutputsDouble(std::int32_t start, std::int32_t count, double* const* hostChannels) {
    // Double output is rendered straight into the host buffer. hostBuffer is kept so that
    // SilenceHostTail can zero the frames beyond the rendered count.
    ForEachConnected(outputs_, start, count, hostChannels, [](IOutputChannel& channel, double* target) {
        *channel.entry = target != nullptr ? target : channel.Scratch();
        channel.destination = nullptr;
        channel.hostBuffer = target;
    });
}

std::int32_t IEffectBase::FramesToProcess(std::int32_t frames) const {
    return std::clamp(frames, 0, blockSize_);
}

// This is the default pass-through. Output i copies input i for i below min(InputCount,
// OutputCount), and every other output is zeroed. With 2 inputs and 4 outputs, outputs 0 and 1
// copy and outputs 2 and 3 are silent.
void IEffectBase::RenderBlock(double** inputs, double** outputs, std::int32_t frames) {
    if (outputs == nullptr || frames <= 0)
        return;
    const std::int32_t copied = inputs != nullptr ? std::min(InputCount(), OutputCount()) : 0;
    for (std::int32_t i = 0; i < OutputCount(); ++i) {
        if (outputs[i] == nullptr)
            continue;
        if (i < copied && inputs[i] != nullptr) {
            // An in-place pair, where the input and output share a buffer, is left untouched.
            // memmove also tolerates buffers that partly overlap.
            if (outputs[i] != inputs[i])
                std::memmove(outputs[i], inputs[i], static_cast<std::size_t>(frames) * sizeof(double));
        } else {
            ZeroFrames(outputs[i], 0, frames);
        }
    }
}

void IEffectBase::RunBlockDouble(std::int32_t frames) {
    // With a block size of 256 and a host call of 300 frames, 256 frames are rendered and
    // FinishBlock zeroes host frames 256 to 299.
    const std::int32_t n = FramesToProcess(frames);
    RenderBlock(RenderInputs(), RenderOutputs(), n);
    FinishBlock(n, frames);
}

void IEffectBase::RunBlockSingle(std::int32_t frames) {
    const std::int32_t n = FramesToProcess(frames);
    RenderBlock(RenderInputs(), RenderOutputs(), n);
    FinishBlock(n, frames);
}

void IEffectBase::CopyThrough(std::int32_t frames) {
    // The delay is used only when latency is reported and the delay is non-zero, so that bypassed
    // audio keeps the timing the host compensates for.
    if (latency_ > 0 && bypassDelay_ != nullptr && bypassDelay_->Delay() > 0) {
        // Lines are limited to the delay's own counts, made for this object.
        bypassDelay_->Process(InputPointers(), OutputPointers(), frames);
        return;
    }
    // The qualified call is not virtual, so bypass always copies straight through even where
    // RenderBlock is overridden.
    IEffectBase::RenderBlock(RenderInputs(), RenderOutputs(), frames);
}

void IEffectBase::BypassDouble(std::int32_t frames) {
    const std::int32_t n = FramesToProcess(frames);
    CopyThrough(n);
    FinishBlock(n, frames);
}

void IEffectBase::BypassSingle(std::int32_t frames) {
    const std::int32_t n = FramesToProcess(frames);
    CopyThrough(n);
    FinishBlock(n, frames);
}

void IEffectBase::FinishBlock(std::int32_t processed, std::int32_t frames) {
    // Only outputs bound in single precision have a destination.
    for (std::int32_t i = 0; i < OutputCount(); ++i) {
        const IOutputChannel* channel = outputs_.At(i);
        // Outputs bound in double precision have a null destination; they were rendered in place.
        if (channel->connected)
            NarrowCopy(channel->destination, *channel->entry, processed);
    }
    // This must come before DropHostBuffers, because that step clears the pointers the tail is
    // written through.
    SilenceHostTail(processed, frames);
    // Each block ends with every entry back on scratch, so no host pointer outlives the process
    // call.
    DropHostBuffers();
}

void IEffectBase::SilenceHostTail(std::int32_t from, std::int32_t to) {
    if (to <= from)
        return;
    for (std::int32_t i = 0; i < OutputCount(); ++i) {
        const IOutputChannel* channel = outputs_.At(i);
        if (!channel->connected)
            continue;
        if (channel->destination != nullptr)
            std::fill(channel->destination + from, channel->destination + to, 0.0f);
        ZeroFrames(channel->hostBuffer, from, to);
    }
}

void IEffectBase::DropHostBuffers() {
    for (std::int32_t i = 0; i < InputCount(); ++i) {
        IInputChannel* channel = inputs_.At(i);
        *channel->entry = channel->Scratch();
    }
    for (std::int32_t i = 0; i < OutputCount(); ++i) {
        IOutputChannel* channel = outputs_.At(i);
        *channel->entry = channel->Scratch();
        channel->destination = nullptr;
        channel->hostBuffer = nullptr;
    }
}

void IEffectBase::ClearScratchBuffers() {
    // Input and output scratch are both cleared over the current block size only.
    for (std::int32_t i = 0; i < InputCount(); ++i)
        ZeroFrames(inputs_.At(i)->Scratch(), 0, blockSize_);
    for (std::int32_t i = 0; i < OutputCount(); ++i)
        ZeroFrames(outputs_.At(i)->Scratch(), 0, blockSize_);
}

void IEffectBase::SetBlockFrames(std::int32_t frames) {
    // The upper bound keeps frames times 8 bytes within int32: INT32_MAX / 8 is 268435455.
    frames = std::clamp(frames, 0, INT32_MAX / kDoubleBytes);
    if (frames == blockSize_)
        return;
    // Every buffer must hold the block size; a failed allocation lowers it to
    // what every buffer really holds.
    std::int32_t held = frames;
    auto resize = [&](HeapBlock& scratch) {
        scratch.SetSize(frames * kDoubleBytes, true);
        // held falls to the smallest capacity any buffer actually got, so blockSize_ never exceeds
        // a real scratch size.
        held = std::min(held, scratch.Size() / kDoubleBytes);
        if (scratch.Size() > 0)
            std::memset(scratch.Data(), 0, static_cast<std::size_t>(scratch.Size()));
    };
    for (std::int32_t i = 0; i < InputCount(); ++i)
        resize(inputs_.At(i)->scratch);
    for (std::int32_t i = 0; i < OutputCount(); ++i)
        resize(outputs_.At(i)->scratch);
    // A smaller held value makes FramesToProcess clamp to it from now on.
    blockSize_ = held;
    // Scratch buffers may have moved: no entry may keep pointing at the old ones.
    DropHostBuffers();
}

void IEffectBase::SetLatencySamples(std::int32_t samples) {
    latency_ = samples;
    // The delay is resized together with latency_, so CopyThrough delays by the reported amount.
    if (bypassDelay_ != nullptr)
        bypassDelay_->Resize(samples);
}

void IEffectBase::AdoptBypassDelay(IBypassDelay* delay) {
    // Without this early return, adopting the current delay again would delete it and keep a
    // dangling pointer.
    if (delay == bypassDelay_)
        return;
    // Its lines index the object's pointer arrays.
    if (delay != nullptr && (delay->InputCount() > static_cast<std::uint32_t>(InputCount()) ||
                             delay->OutputCount() > static_cast<std::uint32_t>(OutputCount()))) {
        // Ownership passes in every case: a delay whose counts exceed the object's is freed rather
        // than kept.
        delete delay;
        return;
    }
    // The previous delay is owned and freed before the new one replaces it.
    delete bypassDelay_;
    bypassDelay_ = delay;
}

void IEffectBase::SetInputBusLabel(std::int32_t index, const char* text) {
    // Only input buses 0 and 1 take a label; any other index is ignored.
    if (index == 0 || index == 1)
        ReplaceLabel(inputBusLabels_, index, text);
}

void IEffectBase::SetOutputBusLabel(std::int32_t index, const char* text) {
    // Output labels accept any non-negative index, and ReplaceLabel clamps it into the list.
    if (index >= 0)
        ReplaceLabel(outputBusLabels_, index, text);
}

const char* IEffectBase::InputBusLabel(std::int32_t index) const {
    const GrowString* label = inputBusLabels_.At(index);
    // A missing label reads as an empty string, never as null.
    return label != nullptr ? label->Get() : "";
}

const char* IEffectBase::OutputBusLabel(std::int32_t index) const {
    const GrowString* label = outputBusLabels_.At(index);
    return label != nullptr ? label->Get() : "";
}
