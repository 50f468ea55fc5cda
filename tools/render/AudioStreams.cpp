/*
 * Supplies the render tool's audio input and output through libsndfile. Sources fill caller-owned
 * per-channel double buffers. FileSource splits apart what libsndfile reads interleaved;
 * TestSignal computes each sample from its frame position and a fixed-seed noise generator.
 * AudioFileSink goes the other way, interleaving float or double blocks into a WAV through one
 * writeBlock template. Each sample type has its own reused buffer there. Failures are reported as
 * Failure with kExitFile.
 */
#include "AudioStreams.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Failure.h"

namespace render {
namespace {

class FileSource : public AudioSource {
public:
    // Takes over the open handle and closes it on destruction.
    FileSource(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
    ~FileSource() override { sf_close(file_); }

    int rate() const override { return info_.samplerate; }
    int channels() const override { return info_.channels; }
    std::int64_t frames() const override { return info_.frames; }

    std::int64_t read(double* const* channels, std::int64_t count) override {
        // Reads into one reused interleaved buffer of count * channels samples, then splits it
        // frame by frame. In stereo, frame 3 of channel 1 is index 7. Only the frames actually
        // read are copied, which at the end of the file can be fewer than count.
        interleaved_.resize(static_cast<std::size_t>(count * info_.channels));
        const sf_count_t got = sf_readf_double(file_, interleaved_.data(), count);
        for (sf_count_t frame = 0; frame < got; ++frame) {
            for (int ch = 0; ch < info_.channels; ++ch) {
                channels[ch][frame] = interleaved_[static_cast<std::size_t>(frame * info_.channels + ch)];
            }
        }
        return got;
    }

private:
    SNDFILE* file_;
    SF_INFO info_;
    std::vector<double> interleaved_;
};

class TestSignal : public AudioSource {
public:
    TestSignal(int rate, std::int64_t frames, int channels) : rate_(rate), frames_(frames), channels_(channels) {}

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::int64_t frames() const override { return frames_; }

    std::int64_t read(double* const* channels, std::int64_t count) override {
        // Clamped to the frames left, so reads return 0 once the position reaches the end.
        const std::int64_t todo = std::min(count, frames_ - position_);
        constexpr double kTwoPi = 2. * std::numbers::pi;
        // Channel 0 gets 440 Hz and channel 1 gets 1000 Hz, and both share the 100 Hz tone.
        const double tones[2] = {440., 1000.};
        for (std::int64_t i = 0; i < todo; ++i) {
            // Time comes from the absolute frame position, so consecutive reads continue the
            // waveform without a jump.
            const double t = static_cast<double>(position_ + i) / rate_;
            const double low = 0.15 * std::sin(kTwoPi * 100. * t);
            for (int ch = 0; ch < channels_; ++ch) {
                // Noise is drawn per channel per frame, so each channel gets different noise. The
                // peak is at most 0.3 + 0.15 + 0.1 = 0.55.
                channels[ch][i] = 0.3 * std::sin(kTwoPi * tones[ch] * t) + low + 0.1 * noise();
            }
        }
        position_ += todo;
        return todo;
    }

private:
    // xorshift64*, uniform in [-1, 1).
    double noise() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The shift keeps the top 53 bits. Dividing by 2^52 gives [0, 2), and subtracting 1 gives
        // [-1, 1).
        const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;
        return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.;
    }

    int rate_;
    std::int64_t frames_;
    int channels_;
    std::int64_t position_ = 0;
    // A fixed nonzero seed, so every TestSignal produces the same sequence.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

} // namespace

std::unique_ptr<AudioSource> openAudioFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // With a null handle, sf_strerror reports the error from the failed open.
    if (file == nullptr) throw Failure(kExitFile, "cannot read audio file '" + path + "': " + sf_strerror(nullptr));
    return std::make_unique<FileSource>(file, info);
}

std::unique_ptr<AudioSource> makeTestSignal(int rate, double seconds, int channels) {
    // Rounded to the nearest frame, with at least one frame: 0.5 s at 48000 Hz gives 24000 frames,
    // and 0 s gives 1.
    const auto frames = std::max<std::int64_t>(1, std::llround(seconds * rate));
    return std::make_unique<TestSignal>(rate, frames, channels);
}

namespace {

SF_INFO sinkFormat(int rate, int channels, bool doublePrecision) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    // A WAV container with 32-bit float samples, or 64-bit when doublePrecision is set.
    info.format = SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
    return info;
}

// libsndfile adds a PEAK chunk to float files, stamped with the time of
// writing; without it the same run writes the same bytes.
void leaveOutTimeStamp(SNDFILE* file) { sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE); }

} // namespace

AudioFileSink::AudioFileSink(const std::string& path, int rate, int channels, bool doublePrecision)
    : path_(path), channels_(channels) {
    SF_INFO info = sinkFormat(rate, channels, doublePrecision);
    file_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file_ == nullptr) {
        throw Failure(kExitFile, "cannot write audio file '" + path + "': " + sf_strerror(nullptr));
    }
    // Set on the freshly opened file before any frame is written.
    leaveOutTimeStamp(file_);
}

AudioFileSink::AudioFileSink(int descriptor, const std::string& shownName, int rate, int channels,
                             bool doublePrecision)
    : path_(shownName), channels_(channels) {
    SF_INFO info = sinkFormat(rate, channels, doublePrecision);
    // SF_FALSE tells libsndfile not to close the descriptor when the file is closed, so it stays
    // with the caller.
    file_ = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) {
        throw Failure(kExitFile, "cannot write audio file '" + shownName + "': " + sf_strerror(nullptr));
    }
    leaveOutTimeStamp(file_);
}

AudioFileSink::~AudioFileSink() {
    // Closes without reporting errors; only close() surfaces them. Once close() has run, file_ is
    // null and nothing is closed twice.
    if (file_ != nullptr) sf_close(file_);
}

template <class Sample>
void AudioFileSink::writeBlock(const Sample* const* channels, std::int64_t count) {
    // Picks the member buffer that matches the sample type, so float and double writes each reuse
    // their own storage.
    auto& interleaved = [this]() -> std::vector<Sample>& {
        if constexpr (std::is_same_v<Sample, float>) {
            return interleavedFloat_;
        } else {
            return interleavedDouble_;
        }
    }();
    interleaved.resize(static_cast<std::size_t>(count * channels_));
    for (std::int64_t frame = 0; frame < count; ++frame) {
        for (int ch = 0; ch < channels_; ++ch) {
            interleaved[static_cast<std::size_t>(frame * channels_ + ch)] = channels[ch][frame];
        }
    }
    sf_count_t written = 0;
    if constexpr (std::is_same_v<Sample, float>) {
        written = sf_writef_float(file_, interleaved.data(), count);
    } else {
        written = sf_writef_double(file_, interleaved.data(), count);
    }
    // A short write throws with libsndfile's error text for this file.
    if (written != count) throw Failure(kExitFile, "writing '" + path_ + "' failed: " + sf_strerror(file_));
}

void AudioFileSink::write(const float* const* channels, std::int64_t count) { writeBlock(channels, count); }
void AudioFileSink::write(const double* const* channels, std::int64_t count) { writeBlock(channels, count); }

void AudioFileSink::close() {
    if (file_ == nullptr) return;
    const int result = sf_close(file_);
    // Cleared before any throw so the destructor never closes the handle a second time.
    file_ = nullptr;
    if (result != 0) throw Failure(kExitFile, "closing '" + path_ + "' failed");
}

} // namespace render
