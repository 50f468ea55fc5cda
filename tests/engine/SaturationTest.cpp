// The two builds of the saturation pass must agree to the bit: the chosen one
// depends on the listener's processor, the sound must not.
#include "Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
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

namespace {

// The plug-in's drive for a saturation amount in %: 10^(-35 / (20 k)), k = amount / 100.
double DriveFor(double amount) { return std::exp((1.0 / (amount / 100.0)) * -35.0 * 0.1151292546497); }

struct DriveCase {
    double amount;
    double x;
    double y; // worked by hand at 40 digits from the curve (hand_figures.py)
};

} // namespace

// Away from drive 1 the odd terms are scaled back by 1/u while the even term
// 0.00398107061586 |u x| is not: a curve that divided it by the drive too
// would be off by about 1e-3 here.
TEST(Saturation, FollowsTheCurveAtDrivesOtherThanOne) {
    const DriveCase cases[] = {
        {250.0, 0.5, 0.4926265722255004},    {250.0, -0.5, -0.49183224420819483},
        {250.0, 1.0, 0.9770822137746768},    {250.0, 0.1, 0.098788981345378588},
        {400.0, 0.5, 0.48975208706637687},   {400.0, -0.5, -0.48829830307869028},
        {400.0, 1.0, 0.95280857695488144},   {400.0, -1.5, -1.0},
        {150.0, 0.5, 0.49357797975189525},   {150.0, -0.5, -0.49330675256820073},
        {150.0, 1.0, 0.98619436703906667},   {150.0, 0.1, 0.098746396895468863},
    };
    for (const DriveCase& c : cases) {
        const double u = DriveFor(c.amount);
        EXPECT_NEAR(saturation::Saturate(c.x, u, 1.0 / u), c.y, 1e-14) << c.amount << " % at " << c.x;
    }
    EXPECT_NEAR(DriveFor(250.0), 0.19952623149689434, 1e-16) << "10^-0.7";
}
