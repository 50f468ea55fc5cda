#pragma once
// Where the render tool's audio comes from and goes to: a file read with
// libsndfile or the built-in test signal, and a WAV file written block by block.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace render {

class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    virtual std::int64_t frames() const = 0;
    // Reads up to `count` frames into channels[0 .. channels()-1]; answers the
    // frames read (fewer only at the end).
    virtual std::int64_t read(double* const* channels, std::int64_t count) = 0;
};

// Opens any file libsndfile reads; throws Failure(kExitFile) when it cannot.
std::unique_ptr<AudioSource> openAudioFile(const std::string& path);

// Tones plus low-level noise, the same samples on every run: channel 0 holds
// 440 Hz and 100 Hz, channel 1 1 kHz and 100 Hz, each with independent noise;
// peaks stay below 0.6.
std::unique_ptr<AudioSource> makeTestSignal(int rate, double seconds, int channels);

// A float WAV (32-bit, or 64-bit when doublePrecision) written as blocks come.
// It holds no time stamp: the same run writes the same bytes.
class AudioFileSink {
public:
    // Throws Failure(kExitFile) when the file cannot be created.
    AudioFileSink(const std::string& path, int rate, int channels, bool doublePrecision);
    // Into an open, seekable descriptor (an output's temporary), which stays
    // open; shownName names it in messages.
    AudioFileSink(int descriptor, const std::string& shownName, int rate, int channels, bool doublePrecision);
    AudioFileSink(const AudioFileSink&) = delete;
    AudioFileSink& operator=(const AudioFileSink&) = delete;
    ~AudioFileSink();

    void write(const float* const* channels, std::int64_t count);
    void write(const double* const* channels, std::int64_t count);
    // Flushes and closes; throws Failure(kExitFile) on a write error.
    void close();

private:
    template <class Sample>
    void writeBlock(const Sample* const* channels, std::int64_t count);

    std::string path_;
    sf_private_tag* file_ = nullptr;
    int channels_;
    std::vector<float> interleavedFloat_;
    std::vector<double> interleavedDouble_;
};

} // namespace render
