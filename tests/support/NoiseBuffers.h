#pragma once
// Per-channel buffers of uniform noise for the tests that drive audio through
// the engine or the plug-in.
#include <random>
#include <vector>

namespace testsupport {

// channels buffers of frames samples, uniform in -0.5 to 0.5, the same for
// the same seed; every sample is float-exact, so the 32- and 64-bit buffers
// of one seed hold the same values.
template <typename Sample>
std::vector<std::vector<Sample>> NoiseBuffers(int channels, int frames, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<std::vector<Sample>> buffers(static_cast<std::size_t>(channels),
                                             std::vector<Sample>(static_cast<std::size_t>(frames)));
    for (auto& channel : buffers)
        for (auto& x : channel)
            x = static_cast<Sample>(uniform(random));
    return buffers;
}

} // namespace testsupport
