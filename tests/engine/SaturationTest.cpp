// The two builds of the saturation pass must agree to the bit: the chosen one
// depends on the listener's processor, the sound must not.
#include "Saturation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

TEST(Saturation, BaselineAndAvx2BuildsGiveTheSameBits) {
    if (!saturation::CpuHasAvx2())
        GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 random(7);
    std::uniform_real_distribution<double> level(-3.0, 3.0);
    // An odd count, so both the vector body and the remainder run.
    std::vector<double> baseline(1027);
    for (double& x : baseline)
        x = level(random);
    std::vector<double> avx2 = baseline;
    for (const double drive : {1.0, 0.3758374042884442, 0.1334264134805406}) {
        saturation::SaturateBlockBaseline(baseline.data(), static_cast<int>(baseline.size()), drive, 1.0 / drive);
        saturation::SaturateBlockAvx2(avx2.data(), static_cast<int>(avx2.size()), drive, 1.0 / drive);
        ASSERT_EQ(std::memcmp(baseline.data(), avx2.data(), baseline.size() * sizeof(double)), 0) << drive;
    }
}

TEST(Saturation, BlockPassMatchesTheCurveSampleBySample) {
    const double inputs[] = {0.5, -0.5, 1.0, 0.0, 2.5, -7.0};
    std::vector<double> block(std::begin(inputs), std::end(inputs));
    saturation::SaturateBlock(block.data(), static_cast<int>(block.size()), 1.0, 1.0);
    for (std::size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(block[i], saturation::Saturate(inputs[i], 1.0, 1.0)) << inputs[i];
    EXPECT_EQ(block[0], 0.4628130843059018);
    EXPECT_EQ(block[1], -0.45883201369004184);
    EXPECT_EQ(block[2], 0.7679613214935379);
}
