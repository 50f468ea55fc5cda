// The Legendre-Papoulis polynomials and the analog prototype poles.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dspfilters/LegendrePolynomial.h"

namespace {

using Coefficients = std::array<double, Dsp::Legendre::MaxOrder + 1>;

// Horner's rule from the highest power: for order 3, {0, 1, -3, 3} at u = 1 runs through 3, 0, 1
// and ends at 1.
double Evaluate(const Coefficients& c, int order, double u) {
    double value = 0.0;
    for (int i = order; i >= 0; --i)
        value = value * u + c[i];
    return value;
}

struct KnownPolynomial {
    int order;
    std::vector<double> coefficients; // lowest power of u = w^2 first
};

// Published optimum-L polynomials (Papoulis), in powers of u = w^2.
const KnownPolynomial knownPolynomials[] = {
    {1, {0, 1}},
    {2, {0, 0, 1}},
    {3, {0, 1, -3, 3}},
    {4, {0, 0, 3, -8, 6}},
    {5, {0, 1, -8, 28, -40, 20}},
    {6, {0, 0, 6, -40, 105, -120, 50}},
};

// Each coefficient must match the table within 1e-12, lowest power first.
TEST(LegendrePolynomial, MatchesThePublishedPolynomials) {
    for (const KnownPolynomial& known : knownPolynomials) {
        Coefficients c{};
        ASSERT_TRUE(Dsp::Legendre::PolynomialCoefficients(known.order, c));
        for (int i = 0; i <= known.order; ++i)
            EXPECT_NEAR(c[i], known.coefficients[i], 1e-12) << "order " << known.order << " power " << i;
    }
}

// Every order must start at 0, reach 1 at the cutoff u = 1 and never fall across the 200 samples
// in between.
TEST(LegendrePolynomial, EveryOrderIsMonotonicFromZeroToOneAtTheCutoff) {
    for (int order = 1; order <= Dsp::Legendre::MaxOrder; ++order) {
        Coefficients c{};
        ASSERT_TRUE(Dsp::Legendre::PolynomialCoefficients(order, c));
        // The coefficients alternate and grow with the order (up to 45360 at
        // order 10), so double evaluation loses a few digits.
        double size = 0.0;
        for (int i = 0; i <= order; ++i)
            size += std::fabs(c[i]);
        // The tolerance scales with the sum of absolute coefficients: order 3 sums to 7, giving
        // 7e-14.
        const double tolerance = 1e-14 * size;
        // Exact: at u = 0 Horner returns c[0], which is zero.
        EXPECT_EQ(Evaluate(c, order, 0.0), 0.0) << order;
        EXPECT_NEAR(Evaluate(c, order, 1.0), 1.0, tolerance) << order;
        double previous = 0.0;
        for (int step = 1; step <= 200; ++step) {
            const double value = Evaluate(c, order, step / 200.0);
            EXPECT_GE(value, previous - tolerance) << "order " << order << " u " << step / 200.0;
            previous = value;
        }
    }
}

TEST(LegendrePolynomial, RefusesOrdersOutsideTheSupportedRange) {
    Coefficients c{};
    std::array<std::complex<double>, Dsp::Legendre::MaxOrder> poles{};
    // Zero, negative and too-large orders must be refused by both functions.
    for (int order : {0, -1, Dsp::Legendre::MaxOrder + 1}) {
        EXPECT_FALSE(Dsp::Legendre::PolynomialCoefficients(order, c)) << order;
        EXPECT_FALSE(Dsp::Legendre::AnalogPoles(order, poles)) << order;
    }
}

// H(s) = prod(-p) / prod(s - p) must satisfy |H(jw)|^2 = 1 / (1 + L(w^2)).
TEST(LegendrePoles, LieInTheLeftHalfPlaneAndRealiseThePolynomial) {
    for (int order = 1; order <= Dsp::Legendre::MaxOrder; ++order) {
        Coefficients c{};
        std::array<std::complex<double>, Dsp::Legendre::MaxOrder> poles{};
        ASSERT_TRUE(Dsp::Legendre::PolynomialCoefficients(order, c));
        ASSERT_TRUE(Dsp::Legendre::AnalogPoles(order, poles));
        int realPoles = 0;
        for (int i = 0; i < order; ++i) {
            EXPECT_LT(poles[i].real(), 0.0) << "order " << order;
            // Odd orders must have exactly one real pole, even orders none.
            if (poles[i].imag() == 0.0)
                ++realPoles;
        }
        EXPECT_EQ(realPoles, order % 2) << order;
        for (double w : {0.0, 0.3, 0.7, 1.0, 1.5, 3.0}) {
            std::complex<double> h(1.0, 0.0);
            for (int i = 0; i < order; ++i)
                h *= -poles[i] / (std::complex<double>(0.0, w) - poles[i]);
            // At w = 1 every polynomial equals 1, so the expected power there is 0.5.
            const double expected = 1.0 / (1.0 + Evaluate(c, order, w * w));
            EXPECT_NEAR(std::norm(h), expected, 1e-9) << "order " << order << " w " << w;
        }
    }
}

} // namespace
