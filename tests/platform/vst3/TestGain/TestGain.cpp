/*
 * Implements the TestGain processor. initialize checks for a host application interface, then
 * builds stereo buses and three parameters: gain, polarity and bypass. process checks the block
 * against the setup and passes the buffers to render, which walks every parameter queue one sample
 * at a time and calls applyChange before scaling each sample by linearGain. Settings holds the
 * only audio-side values. getState and setState move them through a fixed 20-byte layout, and both
 * initialize and setState end with syncControllerParameters so the controller's parameter objects
 * show the same values.
 */
#include "TestGain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/interfaces/HostApplication.h"

namespace testgain {
namespace {

// memcpy writes the double and the int32 fields in native byte order, so the saved layout only
// matches the little-endian description on little-endian machines.
static_assert(std::endian::native == std::endian::little, "the state is written in memory order");

constexpr char kStateMagic[4] = {'T', 'G', 'S', '1'};

// Turns a normalized list value into on or off: 0.5 and above is on, so 0.5 already counts as
// Inverted or bypassed.
bool upperHalf(ParamValue normalized) { return normalized >= 0.5; }

// Reads exactly size bytes, or answers false.
bool readExactly(IBStream* stream, void* buffer, int32 size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    int32 done = 0;
    // A stream may deliver fewer bytes than asked, so it loops; a call that reports 0 bytes (end
    // of stream) fails instead of looping forever.
    while (done < size) {
        int32 got = 0;
        if (stream->read(bytes + done, size - done, &got) != kResultOk || got <= 0) return false;
        done += got;
    }
    return true;
}

} // namespace

FUnknown* TestGain::create(void* /*context*/) {
    // Converting through IAudioProcessor* picks one base path for the conversion to FUnknown*.
    return static_cast<IAudioProcessor*>(new TestGain);
}

tresult TestGain::initialize(FUnknown* context) {
    // The host check comes before the base initialize, so a refused context leaves no buses or
    // parameters behind.
    if (!vst3layer::queryInterfaceOf<IHostApplication>(context)) return kResultFalse;
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk) return result;

    addAudioInput(u"Input", SpeakerArr::kStereo);
    addAudioOutput(u"Output", SpeakerArr::kStereo);

    auto* gain = new RangeParameter(u"Gain", kGainId, u"dB", kGainMinDb, kGainMaxDb, 0.);
    gain->setPrecision(2);
    gain_ = parameters.addParameter(gain);

    auto* polarity = new StringListParameter(u"Polarity", kPolarityId);
    polarity->appendString(u"Normal");
    polarity->appendString(u"Inverted");
    polarity_ = parameters.addParameter(polarity);

    auto* bypass = new StringListParameter(u"Bypass", kBypassId, nullptr,
                                           ParameterInfo::kCanAutomate | ParameterInfo::kIsList |
                                               ParameterInfo::kIsBypass);
    bypass->appendString(u"off");
    bypass->appendString(u"on");
    bypass_ = parameters.addParameter(bypass);

    // Copies the current settings into the freshly added parameters, for example a state set
    // before this call.
    syncControllerParameters();
    return kResultOk;
}

tresult TestGain::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                     int32 numOuts) {
    // Exactly one input and one output bus with the same arrangement; anything else, including
    // null arrays, is refused before the base class sees it.
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr || inputs[0] != outputs[0]) {
        return kResultFalse;
    }
    if (inputs[0] != SpeakerArr::kMono && inputs[0] != SpeakerArr::kStereo) return kResultFalse;
    return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

tresult TestGain::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

// Starting or stopping processing needs no work here and is always accepted.
tresult TestGain::setProcessing(TBool /*state*/) { return kResultOk; }

void TestGain::applyChange(ParamID id, ParamValue normalized) {
    // NaN becomes 0 and values outside 0..1 are clamped. Unknown ids fall through every branch and
    // change nothing.
    normalized = std::isnan(normalized) ? 0. : std::clamp(normalized, 0., 1.);
    if (id == kGainId) {
        // Linear over the 72 dB range: normalized 0.5 gives -60 + 0.5 * 72 = -24 dB.
        settings_.gainDb = kGainMinDb + normalized * (kGainMaxDb - kGainMinDb);
    } else if (id == kPolarityId) {
        settings_.inverted = upperHalf(normalized);
    } else if (id == kBypassId) {
        settings_.bypassed = upperHalf(normalized);
    }
}

double TestGain::linearGain() const {
    // Converts dB to an amplitude factor: -20 dB gives 0.1, 0 dB gives 1, and inverted polarity
    // flips the sign.
    const double gain = std::pow(10., settings_.gainDb / 20.);
    return settings_.inverted ? -gain : gain;
}

template <class Sample>
void TestGain::render(ProcessData& data, Sample** in, Sample** out, int32 channels) {
    // One cursor per queue; changes take effect from their sample offset on.
    struct Cursor {
        IParamValueQueue* queue;
        int32 next;
        int32 count;
    };
    // Queues beyond the eighth are ignored, so the cursors fit in a fixed array and need no
    // allocation during processing.
    constexpr int32 kMaxQueues = 8;
    Cursor cursors[kMaxQueues];
    int32 cursorCount = 0;
    if (IParameterChanges* changes = data.inputParameterChanges) {
        for (int32 i = 0; i < changes->getParameterCount() && cursorCount < kMaxQueues; ++i) {
            if (IParamValueQueue* queue = changes->getParameterData(i)) {
                // The point count is read once when the block starts; next is the index of the
                // first point not yet applied.
                cursors[cursorCount++] = Cursor{queue, 0, queue->getPointCount()};
            }
        }
    }
    const auto applyDue = [&](int32 sample) {
        for (int32 c = 0; c < cursorCount; ++c) {
            Cursor& cursor = cursors[c];
            while (cursor.next < cursor.count) {
                int32 offset = 0;
                ParamValue value = 0.;
                // A point that cannot be read ends that queue for this block instead of being
                // retried on every sample.
                if (cursor.queue->getPoint(cursor.next, offset, value) != kResultOk) {
                    cursor.next = cursor.count;
                    break;
                }
                // Points are taken in order, so the first point still in the future stops this
                // queue. With points at offsets 0 and 10, sample 5 applies only the first.
                if (offset > sample) break;
                applyChange(cursor.queue->getParameterId(), value);
                ++cursor.next;
            }
        }
    };

    for (int32 s = 0; s < data.numSamples; ++s) {
        applyDue(s);
        // Computed again for every sample because applyDue may have just changed gain or polarity.
        const double gain = linearGain();
        for (int32 ch = 0; ch < channels; ++ch) {
            // A missing input bus or channel reads as silence, so the output still gets written,
            // as zeros or zeros times the gain.
            const double x = in != nullptr && in[ch] != nullptr ? static_cast<double>(in[ch][s]) : 0.;
            out[ch][s] = static_cast<Sample>(settings_.bypassed ? x : x * gain);
        }
    }
    // Points at or past the block's end still count for the next block.
    applyDue(std::numeric_limits<int32>::max());
}

tresult TestGain::process(ProcessData& data) {
    // Strict about the host's side of the contract: this module exists to catch host mistakes.
    if (data.symbolicSampleSize != processSetup.symbolicSampleSize) return kInvalidArgument;
    // A zero-sample block passes, renders nothing and still applies every queued point through the
    // final applyDue.
    if (data.numSamples < 0 || data.numSamples > processSetup.maxSamplesPerBlock) return kInvalidArgument;
    const bool haveOutput = data.numOutputs > 0 && data.outputs != nullptr;
    const bool haveInput = data.numInputs > 0 && data.inputs != nullptr;
    int32 channels = haveOutput ? data.outputs[0].numChannels : 0;
    // Only channels that exist on both buses are processed: a stereo output fed by a mono input
    // processes one channel.
    if (haveInput) channels = std::min(channels, data.inputs[0].numChannels);
    // The output is always marked as not silent, even when the input was silent.
    if (haveOutput) data.outputs[0].silenceFlags = 0;

    if (data.symbolicSampleSize == kSample64) {
        Sample64** out = haveOutput ? data.outputs[0].channelBuffers64 : nullptr;
        Sample64** in = haveInput ? data.inputs[0].channelBuffers64 : nullptr;
        // Without output buffers render still runs with zero channels, so parameter changes are
        // applied while no audio is written.
        if (out == nullptr) channels = 0;
        render(data, in, out, channels);
    } else {
        Sample32** out = haveOutput ? data.outputs[0].channelBuffers32 : nullptr;
        Sample32** in = haveInput ? data.inputs[0].channelBuffers32 : nullptr;
        if (out == nullptr) channels = 0;
        render(data, in, out, channels);
    }
    return kResultOk;
}

tresult TestGain::getState(IBStream* state) {
    if (state == nullptr) return kInvalidArgument;
    unsigned char bytes[kStateSize];
    const int32 inverted = settings_.inverted ? 1 : 0;
    const int32 bypassed = settings_.bypassed ? 1 : 0;
    // Layout of the kStateSize bytes: magic at 0, gain double at 4, inverted at 12, bypassed at
    // 16.
    std::memcpy(bytes, kStateMagic, 4);
    std::memcpy(bytes + 4, &settings_.gainDb, 8);
    std::memcpy(bytes + 12, &inverted, 4);
    std::memcpy(bytes + 16, &bypassed, 4);
    int32 written = 0;
    // A short write counts as failure just like an error result.
    if (state->write(bytes, kStateSize, &written) != kResultOk || written != kStateSize) return kResultFalse;
    return kResultOk;
}

tresult TestGain::setState(IBStream* state) {
    if (state == nullptr) return kInvalidArgument;
    unsigned char bytes[kStateSize];
    // The magic is checked before any field is decoded, so foreign data is rejected as a whole.
    if (!readExactly(state, bytes, kStateSize) || std::memcmp(bytes, kStateMagic, 4) != 0) return kResultFalse;
    Settings loaded;
    int32 inverted = 0;
    int32 bypassed = 0;
    std::memcpy(&loaded.gainDb, bytes + 4, 8);
    std::memcpy(&inverted, bytes + 12, 4);
    std::memcpy(&bypassed, bytes + 16, 4);
    // The gain is written as a negated range test so that a NaN gain, which fails both
    // comparisons, is rejected too. Flags other than exactly 0 or 1 are refused.
    if (!(loaded.gainDb >= kGainMinDb && loaded.gainDb <= kGainMaxDb) || (inverted != 0 && inverted != 1) ||
        (bypassed != 0 && bypassed != 1)) {
        return kResultFalse;
    }
    loaded.inverted = inverted == 1;
    loaded.bypassed = bypassed == 1;
    // Settings are replaced only after every field has passed, so a refused state leaves the old
    // values in place.
    settings_ = loaded;
    syncControllerParameters();
    return kResultOk;
}

void TestGain::syncControllerParameters() {
    // Before initialize has added the parameters there is nothing to update, so a state loaded
    // that early only changes settings_.
    if (gain_ == nullptr || parameters.getParameterCount() == 0) return;
    // The gain goes through the parameter's own dB-to-normalized mapping. The two list parameters
    // take 0 or 1 directly.
    gain_->setNormalized(gain_->toNormalized(settings_.gainDb));
    polarity_->setNormalized(settings_.inverted ? 1. : 0.);
    bypass_->setNormalized(settings_.bypassed ? 1. : 0.);
}

} // namespace testgain
