#!/usr/bin/env python3
"""Works out, independently of the engine's code, the expected figures that the
engine tests quote as "worked by hand". Needs mpmath (python3-mpmath).

    python3 tests/engine/hand_figures.py

Saturation and level-follower figures at 40 digits; band edges from the closed
form of a bilinear band-pass; the high shelf in double precision with the same
parabolic sine/cosine and one-step square root the shelf set-up uses.
"""
import cmath
import math
import struct

from mpmath import mp, mpf, exp, fabs, log10, tan, atan, sqrt, pi

mp.dps = 40


def saturate(x, u):
    e = u * x
    y = mpf("0.00398107061586") * fabs(e) + (1 / u) * (
        mpf("0.987205578654548") * e - mpf("0.276564992819501") * e**3
        + mpf("0.0586098193062338") * e**5 - mpf("0.00527015426360292") * e**7)
    return max(min(y, mpf(1)), mpf(-1))


def drive(amount):
    return exp((1 / (mpf(amount) / 100)) * -35 * mpf("0.1151292546497"))


def saturation_figures():
    print("# saturation: amount %, x, y")
    for amount, xs in (("250", ("0.5", "-0.5", "1.0", "0.1")), ("400", ("0.5", "-0.5", "1.0", "-1.5")),
                       ("150", ("0.5", "-0.5", "1.0", "0.1"))):
        for x in xs:
            print(amount, x, mp.nstr(saturate(mpf(x), drive(amount)), 17))
    print("# four analog stages at 250 %: x, y")
    for x in ("0.5", "-0.5", "0.9", "-2.0", "0.1"):
        y = mpf(x)
        for _ in range(4):
            y = saturate(y, drive("250"))
        print(x, mp.nstr(y, 17))


def band_edges():
    # A band-pass of Q built by the bilinear transform prewarped at w0 is 3 dB
    # down where tan(w/2) = tan(w0/2) (sqrt(1 + 1/(4Q^2)) -+ 1/(2Q)).
    print("# band edges: oversampled rate, band, choice, lower Hz, upper Hz")
    q = {0: ("0.315", "0.945", "1.853"), 1: ("0.3", "0.706", "1.67")}
    for rate, centres in ((88200, (1000, 3000)), (48000, (1000, 3000))):
        for band, centre in enumerate(centres):
            for choice, text in enumerate(q[band]):
                qq = mpf(text)
                k = tan(pi * centre / rate)
                r, d = sqrt(1 + 1 / (4 * qq * qq)), 1 / (2 * qq)
                lower, upper = atan(k * (r - d)) * rate / pi, atan(k * (r + d)) * rate / pi
                print(rate, band, choice, mp.nstr(lower, 12), mp.nstr(upper, 12))


def level_step():
    # Two followers of coefficient c, the second fed by the first, after k
    # frames of a steady m: m (1 - c^k - k (1 - c) c^k).
    print("# level of a step: rate, m, frames, dB")
    for rate, m, k in ((44100, "0.25", 4410), (44100, "0.25", 512), (48000, "0.01", 2400)):
        c = mpf("0.01") ** (1 / (mpf(rate) * 300 * mpf("0.001")))
        second = mpf(m) * (1 - c**k - k * (1 - c) * c**k)
        level = 20 * log10(second) + mpf("3.9")
        print(rate, m, k, mp.nstr(level, 17), "target gain", mp.nstr(10 ** (min(18, abs(level) - 18) / 20), 16))


def one_step_root(t):
    bits = struct.unpack("<q", struct.pack("<d", t))[0]
    return struct.unpack("<d", struct.pack("<q", (bits >> 1) + 0x1FF8000000000000))[0]


def parabolic_sine(x):
    s = 1.27323954 * x + 0.405284735 * x * x if x < 0 else 1.27323954 * x - 0.405284735 * x * x
    return s - 0.225 * (s * s + s) if s < 0 else s + 0.225 * (s * s - s)


def fast_sin_cos(x):
    if x < -math.pi:
        x += 2 * math.pi
    elif x > math.pi:
        x -= 2 * math.pi
    sine = parabolic_sine(x)
    x += math.pi / 2
    if x > math.pi:
        x -= 2 * math.pi
    return sine, parabolic_sine(x)


def high_shelf(f, gain_db, slope):
    a = 10 ** (gain_db / 40)
    sine, cosine = fast_sin_cos(2 * math.pi * f)
    t = (1 / a + a) * (1 / slope - 1) + 2
    two_sqrt_a_alpha = sine * 0.5 * one_step_root(t) * (2 * one_step_root(a))
    a0 = (a + 1) - (a - 1) * cosine + two_sqrt_a_alpha
    return (-2 * ((a - 1) - (a + 1) * cosine) / a0,
            ((a - 1) * cosine + two_sqrt_a_alpha - (a + 1)) / a0,
            a * ((a + 1) + (a - 1) * cosine + two_sqrt_a_alpha) / a0,
            -2 * a * ((a - 1) + (a + 1) * cosine) / a0,
            a * ((a + 1) + (a - 1) * cosine - two_sqrt_a_alpha) / a0)


def response_db(stage, w):
    c1, c2, b0, b1, b2 = stage
    z = cmath.exp(-1j * w)
    return 20 * math.log10(abs((b0 + b1 * z + b2 * z * z) / (1 - c1 * z - c2 * z * z)))


def high_shelf_figures():
    print("# high shelf at 88200 Hz: half Hz, gain dB, (c1, c2, b0, b1, b2), dB at 1000 Hz, shown Hz, 16000 Hz")
    rate = 88200.0
    for shown, gain in ((5000.0, 12.0), (1500.0, -9.0), (12000.0, 12.0)):
        half = math.trunc(shown * 0.5)
        t = (max(750, 2 * half) - 750) / (15000 - 750)
        factor = 1 - 0.2 * min(1, max(0, t ** 0.4166666666666667))
        stage = high_shelf(half / rate, gain * factor, 0.56)
        print(half, gain, stage, [response_db(stage, 2 * math.pi * hz / rate) for hz in (1000, 2 * half, 16000)])


if __name__ == "__main__":
    saturation_figures()
    band_edges()
    level_step()
    high_shelf_figures()
