#include "dspfilters/LegendrePolynomial.h"

#include <algorithm>
#include <cmath>

namespace Dsp::Legendre {

namespace {

// Worked in extended precision; the results are rounded to double at the end.
using Real = long double;
using ComplexReal = std::complex<Real>;
constexpr int MaxTerms = MaxOrder + 2;
using Polynomial = std::array<Real, MaxTerms>; // lowest power first

// Integral of weight(x) x^power over -1 .. 1, where the weight is 1 (odd
// orders) or 1 + x (even orders).
Real WeightedMoment(int power, bool withLinearWeight) {
    auto plainMoment = [](int p) -> Real { return p % 2 == 0 ? Real(2) / Real(p + 1) : Real(0); };
    Real moment = plainMoment(power);
    if (withLinearWeight)
        moment += plainMoment(power + 1);
    return moment;
}

// The polynomial q of degree `degree` that maximises q(1) for a unit weighted
// square integral: q = G^-1 (1, 1, ...), with G the Gram matrix of the
// monomials. The scale is irrelevant; L is normalised afterwards.
Polynomial SteepestKernel(int degree, bool withLinearWeight) {
    const int size = degree + 1;
    Real gram[MaxTerms][MaxTerms + 1] = {};
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j)
            gram[i][j] = WeightedMoment(i + j, withLinearWeight);
        gram[i][size] = 1;
    }
    // Gaussian elimination with partial pivoting.
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int row = col + 1; row < size; ++row)
            if (std::fabs(gram[row][col]) > std::fabs(gram[pivot][col]))
                pivot = row;
        for (int j = 0; j <= size; ++j)
            std::swap(gram[col][j], gram[pivot][j]);
        for (int row = col + 1; row < size; ++row) {
            const Real factor = gram[row][col] / gram[col][col];
            for (int j = col; j <= size; ++j)
                gram[row][j] -= factor * gram[col][j];
        }
    }
    Polynomial q{};
    for (int row = size - 1; row >= 0; --row) {
        Real sum = gram[row][size];
        for (int j = row + 1; j < size; ++j)
            sum -= gram[row][j] * q[j];
        q[row] = sum / gram[row][row];
    }
    return q;
}

// L_n(u) in extended precision, normalised so that L_n(1) = 1.
Polynomial LegendreInU(int order) {
    const bool even = order % 2 == 0;
    const int degree = even ? (order - 2) / 2 : (order - 1) / 2;
    const Polynomial q = SteepestKernel(degree, even);

    // integrand r(x) = weight(x) q(x)^2
    Polynomial r{};
    for (int i = 0; i <= degree; ++i)
        for (int j = 0; j <= degree; ++j)
            r[i + j] += q[i] * q[j];
    if (even) {
        for (int i = order - 1; i >= 1; --i)
            r[i] += r[i - 1];
    }

    // R(y) = integral of r from -1 to y
    Polynomial integral{};
    for (int i = 0; i < order; ++i)
        integral[i + 1] = r[i] / Real(i + 1);
    Real atMinusOne = 0;
    for (int i = order; i >= 0; --i)
        atMinusOne = atMinusOne * Real(-1) + integral[i];
    integral[0] = -atMinusOne;

    // L(u) = R(2u - 1), expanded with the binomial theorem.
    Polynomial l{};
    for (int m = 0; m <= order; ++m) {
        Real binomial = 1; // C(m, j)
        for (int j = 0; j <= m; ++j) {
            const Real term = binomial * std::pow(Real(2), Real(j)) * ((m - j) % 2 == 0 ? Real(1) : Real(-1));
            l[j] += integral[m] * term;
            binomial = binomial * Real(m - j) / Real(j + 1);
        }
    }
    Real atOne = 0;
    for (int i = 0; i <= order; ++i)
        atOne += l[i];
    for (int i = 0; i <= order; ++i)
        l[i] /= atOne;
    l[0] = 0; // exactly: L(0) = R(-1) = 0
    return l;
}

void Evaluate(const Polynomial& p, int degree, const ComplexReal& z, ComplexReal& value, ComplexReal& slope) {
    value = p[degree];
    slope = 0;
    for (int i = degree - 1; i >= 0; --i) {
        slope = slope * z + value;
        value = value * z + p[i];
    }
}

// All roots of p (degree >= 1) by the Aberth-Ehrlich iteration, then Newton.
void Roots(const Polynomial& p, int degree, std::array<ComplexReal, MaxOrder>& roots) {
    const Real radius = std::pow(std::fabs(p[0] / p[degree]), Real(1) / Real(degree));
    for (int i = 0; i < degree; ++i) {
        const Real angle = Real(2) * Real(3.14159265358979323846264338327950288L) * Real(i) / Real(degree) + Real(0.4);
        roots[i] = std::polar(radius, angle);
    }
    for (int iteration = 0; iteration < 500; ++iteration) {
        Real largestStep = 0;
        for (int i = 0; i < degree; ++i) {
            ComplexReal value, slope;
            Evaluate(p, degree, roots[i], value, slope);
            if (value == ComplexReal(0))
                continue;
            const ComplexReal ratio = value / slope;
            ComplexReal repulsion = 0;
            for (int j = 0; j < degree; ++j)
                if (j != i)
                    repulsion += Real(1) / (roots[i] - roots[j]);
            const ComplexReal step = ratio / (Real(1) - ratio * repulsion);
            roots[i] -= step;
            largestStep = std::max(largestStep, std::abs(step) / std::max(Real(1), std::abs(roots[i])));
        }
        if (largestStep < Real(1e-17))
            break;
    }
    for (int i = 0; i < degree; ++i) {
        for (int polish = 0; polish < 3; ++polish) {
            ComplexReal value, slope;
            Evaluate(p, degree, roots[i], value, slope);
            if (slope != ComplexReal(0))
                roots[i] -= value / slope;
        }
    }
}

} // namespace

bool PolynomialCoefficients(int order, std::array<double, MaxOrder + 1>& coefficients) noexcept {
    if (order < 1 || order > MaxOrder)
        return false;
    const Polynomial l = LegendreInU(order);
    coefficients.fill(0.0);
    for (int i = 0; i <= order; ++i)
        coefficients[i] = static_cast<double>(l[i]);
    return true;
}

bool AnalogPoles(int order, std::array<std::complex<double>, MaxOrder>& poles) noexcept {
    if (order < 1 || order > MaxOrder)
        return false;
    // 1 + L(u) = 0 with u = w^2 = -s^2, so s = -sqrt(-u) in the left half plane.
    Polynomial p = LegendreInU(order);
    p[0] += 1;
    std::array<ComplexReal, MaxOrder> roots{};
    Roots(p, order, roots);
    poles.fill({});
    for (int i = 0; i < order; ++i) {
        ComplexReal s = -std::sqrt(-roots[i]);
        if (std::fabs(s.imag()) < Real(1e-12) * std::abs(s))
            s = ComplexReal(s.real(), 0);
        poles[i] = std::complex<double>(static_cast<double>(s.real()), static_cast<double>(s.imag()));
    }
    std::sort(poles.begin(), poles.begin() + order,
              [](const std::complex<double>& a, const std::complex<double>& b) { return a.imag() < b.imag(); });
    return true;
}

} // namespace Dsp::Legendre
