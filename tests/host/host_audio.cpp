// zv_host_audio: the audio-file chores of the real-host checks and the host benchmark.
//
//   zv_host_audio noise <out.wav> <rate> <seconds> [<level dBFS> [<seed>]]
//       Stereo uniform white noise, 32-bit float WAV, peak at the level (default -12 dBFS).
//       The same seed gives the same file on every machine.
//   zv_host_audio merge <left.wav> <right.wav> <out.wav>
//       Joins two mono files (Ardour writes one file per channel) into one stereo file.
//   zv_host_audio compare <reference> <candidate> [--skip <seconds>] [--max-lag <frames>]
//                 [--tolerance-db <dBFS>]
//       Finds the candidate's offset against the reference within +-max-lag frames
//       (default 256), then reports the largest and the RMS sample difference from
//       `skip` seconds on. Passes (exit 0) when the offset is 0 and the largest
//       difference is at or below the tolerance (default -80 dBFS).
// Exit status: 0 success, 1 comparison failed, 2 usage or file error.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Provides a command-line tool that writes seeded stereo noise, joins two mono WAV files into one
// stereo file, and checks a candidate recording against a reference. Every command loads or stores
// audio through libsndfile into the interleaved float buffer of Audio, and Frames and At give
// access by frame. Compare first searches, with Measure, for the offset that gives the smallest
// mean squared difference. It then measures that offset again from the skip point and turns the
// peak and RMS into dBFS with ToDb. main parses the arguments, runs one command and returns that
// command's status as the exit code.
struct Audio {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  // Integer division drops a trailing partial frame, and a buffer with zero channels counts as 0
  // frames.
  [[nodiscard]] std::int64_t Frames() const {
    return channels == 0 ? 0 : static_cast<std::int64_t>(samples.size()) / channels;
  }
  // Nothing checks the bounds, so callers keep frame in [0, Frames()) and channel below channels.
  // The sample index is frame * channels + channel, so frame 3, channel 1 of a stereo buffer is
  // sample 7.
  [[nodiscard]] float At(std::int64_t frame, int channel) const {
    return samples[static_cast<std::size_t>(frame * channels + channel)];
  }
};

// Any format libsndfile can open is read and converted to float. On failure the library's last
// error is printed, audio is left as it was, and the result is false.
bool Read(const std::string& path, Audio& audio) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  audio.rate = info.samplerate;
  audio.channels = info.channels;
  audio.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t got = sf_readf_float(file, audio.samples.data(), info.frames);
  sf_close(file);
  // Shrinks the buffer to the frames actually read, which can be fewer than the header's frame
  // count.
  audio.samples.resize(static_cast<std::size_t>(got * info.channels));
  return true;
}

// Writes 32-bit float WAV at audio's rate and channel count, and returns true only when every
// frame was written.
bool Write(const std::string& path, const Audio& audio) {
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = audio.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  const sf_count_t wrote = sf_writef_float(file, audio.samples.data(), audio.Frames());
  sf_close(file);
  return wrote == audio.Frames();
}

// Converts an amplitude to dBFS, so 1.0 is 0 dBFS and 0.0001 is -80 dBFS. Zero or a negative value
// gives -999 instead of minus infinity.
double ToDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -999.0; }

int Noise(const std::string& path, int rate, double seconds, double level_db, std::uint64_t seed) {
  Audio audio;
  audio.rate = rate;
  audio.channels = 2;
  // The frame count is rounded and then doubled for two channels: 48000 Hz for 1.5 s gives 72000
  // frames, or 144000 samples.
  audio.samples.resize(static_cast<std::size_t>(std::llround(seconds * rate)) * 2);
  // The peak amplitude comes from the level in dBFS, so -12 gives about 0.251.
  const double peak = std::pow(10.0, level_db / 20.0);
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;  // xorshift64*, never 0
  for (float& sample : audio.samples) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The top 53 bits of the scrambled state, scaled by 2^-53, give a value in [0, 1). The
    // expression 2 * unit - 1 then maps it to [-1, 1) before it is scaled by the peak.
    const double unit = static_cast<double>((state * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
    sample = static_cast<float>((2.0 * unit - 1.0) * peak);
  }
  return Write(path, audio) ? 0 : 2;
}

int Merge(const std::string& left_path, const std::string& right_path, const std::string& out) {
  Audio left;
  Audio right;
  if (!Read(left_path, left) || !Read(right_path, right)) return 2;
  if (left.channels != 1 || right.channels != 1 || left.rate != right.rate) {
    std::fprintf(stderr, "merge needs two mono files of one sample rate\n");
    return 2;
  }
  Audio stereo;
  stereo.rate = left.rate;
  stereo.channels = 2;
  // The output is as long as the shorter input, and the extra frames of the longer file are
  // dropped.
  const std::int64_t frames = std::min(left.Frames(), right.Frames());
  stereo.samples.reserve(static_cast<std::size_t>(frames) * 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    stereo.samples.push_back(left.At(i, 0));
    stereo.samples.push_back(right.At(i, 0));
  }
  return Write(out, stereo) ? 0 : 2;
}

// Running totals for one offset: the largest absolute sample difference, the sum of squared
// differences, and the number of samples compared across all channels.
struct Difference {
  double max_abs = 0.0;
  double sum_squares = 0.0;
  std::int64_t count = 0;
};

// Candidate frame i + lag is compared with reference frame i, for reference frames from `first` on.
Difference Measure(const Audio& reference, const Audio& candidate, std::int64_t lag, std::int64_t first) {
  Difference d;
  // begin keeps the candidate index i + lag at or above 0, and end keeps i inside the reference
  // and i + lag inside the candidate. For example, lag -3 with first 0 starts at reference frame
  // 3.
  const std::int64_t begin = std::max(first, -lag);
  const std::int64_t end = std::min(reference.Frames(), candidate.Frames() - lag);
  for (std::int64_t i = begin; i < end; ++i) {
    for (int c = 0; c < reference.channels; ++c) {
      const double diff = static_cast<double>(candidate.At(i + lag, c)) - reference.At(i, c);
      d.max_abs = std::max(d.max_abs, std::fabs(diff));
      d.sum_squares += diff * diff;
      ++d.count;
    }
  }
  return d;
}

// RMS over every channel's samples from frame first onward, or 0 when no samples remain.
double Rms(const Audio& audio, std::int64_t first) {
  double sum = 0.0;
  std::int64_t count = 0;
  for (std::size_t i = static_cast<std::size_t>(first * audio.channels); i < audio.samples.size(); ++i) {
    sum += static_cast<double>(audio.samples[i]) * audio.samples[i];
    ++count;
  }
  return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

int Compare(const std::string& reference_path, const std::string& candidate_path, double skip_seconds,
            std::int64_t max_lag, double tolerance_db) {
  Audio reference;
  Audio candidate;
  if (!Read(reference_path, reference) || !Read(candidate_path, candidate)) return 2;
  // A mismatch in channels or rate counts as a failed comparison (1), not as a usage error (2).
  if (reference.channels != candidate.channels || reference.rate != candidate.rate) {
    std::fprintf(stderr, "compare: %d ch %d Hz against %d ch %d Hz\n", reference.channels, reference.rate,
                 candidate.channels, candidate.rate);
    return 1;
  }
  const auto first = static_cast<std::int64_t>(std::llround(skip_seconds * reference.rate));
  // Both files need at least one frame past first + max_lag, because the offset search starts at
  // that frame.
  if (first + max_lag >= std::min(reference.Frames(), candidate.Frames())) {
    std::fprintf(stderr, "compare: files too short (%lld and %lld frames)\n",
                 static_cast<long long>(reference.Frames()), static_cast<long long>(candidate.Frames()));
    return 1;
  }
  std::int64_t best_lag = 0;
  Difference best;
  double best_mean = std::numeric_limits<double>::infinity();
  // Tries every offset in [-max_lag, max_lag], which is 513 for the default of 256, and keeps the
  // one with the smallest mean squared difference. A tie goes to the smaller absolute offset, so
  // identical files settle on 0. Every trial starts at reference frame first + max_lag, so all
  // offsets are judged from the same start frame.
  for (std::int64_t lag = -max_lag; lag <= max_lag; ++lag) {
    const Difference d = Measure(reference, candidate, lag, first + max_lag);
    // An offset with no overlapping samples takes the current best mean, so the mean alone never
    // makes it the best.
    const double mean = d.count == 0 ? best_mean : d.sum_squares / static_cast<double>(d.count);
    if (mean < best_mean || (mean == best_mean && std::llabs(lag) < std::llabs(best_lag))) {
      best_mean = mean;
      best_lag = lag;
    }
  }
  // The chosen offset is measured again from first itself, so the reported figures cover every
  // frame after the skip.
  best = Measure(reference, candidate, best_lag, first);
  const double max_db = ToDb(best.max_abs);
  // This is the RMS of the difference. The max guard keeps the divisor at least 1 when nothing was
  // compared.
  const double rms_db = ToDb(std::sqrt(best.sum_squares / static_cast<double>(std::max<std::int64_t>(best.count, 1))));
  std::printf("compare: frames %lld/%lld, offset %lld, reference rms %.1f dBFS, "
              "difference max %.1f dBFS, rms %.1f dBFS (tolerance %.1f dBFS)\n",
              static_cast<long long>(reference.Frames()), static_cast<long long>(candidate.Frames()),
              static_cast<long long>(best_lag), ToDb(Rms(reference, first)), max_db, rms_db, tolerance_db);
  // Any non-zero offset fails even when the shifted signals match exactly; a candidate delayed by
  // 3 frames reports offset 3 and fails.
  if (best_lag != 0) {
    std::printf("compare: FAILED, the candidate is offset by %lld frames\n", static_cast<long long>(best_lag));
    return 1;
  }
  // With the default -80 dBFS, the largest sample difference may be at most 0.0001.
  if (max_db > tolerance_db) {
    std::printf("compare: FAILED, difference above tolerance\n");
    return 1;
  }
  std::printf("compare: ok\n");
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: zv_host_audio noise <out.wav> <rate> <seconds> [<level dBFS> [<seed>]]\n"
               "       zv_host_audio merge <left.wav> <right.wav> <out.wav>\n"
               "       zv_host_audio compare <reference> <candidate> [--skip <s>] [--max-lag <frames>]"
               " [--tolerance-db <dBFS>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string_view command = args[0];
  if (command == "noise" && args.size() >= 4 && args.size() <= 6) {
    const double level = args.size() > 4 ? std::atof(args[4].c_str()) : -12.0;
    const std::uint64_t seed = args.size() > 5 ? std::strtoull(args[5].c_str(), nullptr, 10) : 1;
    return Noise(args[1], std::atoi(args[2].c_str()), std::atof(args[3].c_str()), level, seed);
  }
  if (command == "merge" && args.size() == 4) return Merge(args[1], args[2], args[3]);
  if (command == "compare" && args.size() >= 3) {
    double skip = 0.0;
    std::int64_t max_lag = 256;
    double tolerance = -80.0;
    // Options are read in name and value pairs from args[3]. A trailing name with no value is
    // skipped here and then rejected by the parity check below, and an unknown name prints the
    // usage. Values that do not parse become 0 through atof and atoll.
    for (std::size_t i = 3; i + 1 < args.size(); i += 2) {
      if (args[i] == "--skip") {
        skip = std::atof(args[i + 1].c_str());
      } else if (args[i] == "--max-lag") {
        max_lag = std::atoll(args[i + 1].c_str());
      } else if (args[i] == "--tolerance-db") {
        tolerance = std::atof(args[i + 1].c_str());
      } else {
        return Usage();
      }
    }
    if ((args.size() - 3) % 2 != 0) return Usage();
    return Compare(args[1], args[2], skip, max_lag, tolerance);
  }
  return Usage();
}
