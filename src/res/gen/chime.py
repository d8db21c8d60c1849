"""The alert sound: a soft two-tone bell, "ding" then "dong".

Each strike is a small sum of bell-like partials (the slightly inharmonic
ratios of a struck bar) with exponential decays, the higher partials dying
faster.  The first strike sits a little to the left, the second a little to
the right.  The whole is normalised to a fixed peak well below full scale so
nothing ever clips, and faded to silence at the end so the last sample is 0.
"""

import math

RATE = 22050
CHANNELS = 2
BITS = 16
# The program's sound is exactly this long: 29823 stereo frames.
DATA_BYTES = 119292
FRAMES = DATA_BYTES // (CHANNELS * BITS // 8)

PEAK = 0.70  # of full scale

# (relative frequency, relative amplitude, decay time constant in seconds)
PARTIALS = [
    (1.000, 1.00, 0.55),
    (2.000, 0.45, 0.30),
    (2.756, 0.28, 0.20),
    (4.070, 0.12, 0.12),
    (5.404, 0.06, 0.08),
]

# (start in seconds, fundamental in Hz, loudness, pan from -1 left to +1 right)
STRIKES = [
    (0.000, 1318.51, 1.00, -0.25),   # E6
    (0.330, 1046.50, 0.95, +0.25),   # C6
]

ATTACK = 0.004   # seconds, removes the click of an instant onset
RELEASE = 0.060  # seconds of fade-out at the very end


def _strike(t, f0, loud):
    s = 0.0
    for ratio, amp, tau in PARTIALS:
        s += amp * math.exp(-t / tau) * math.sin(2.0 * math.pi * f0 * ratio * t)
    env = min(1.0, t / ATTACK)
    return loud * env * s


def render():
    """Returns the interleaved 16-bit samples as a list of ints."""
    left = [0.0] * FRAMES
    right = [0.0] * FRAMES
    for start, f0, loud, pan in STRIKES:
        gl = math.cos((pan + 1.0) * math.pi / 4.0)
        gr = math.sin((pan + 1.0) * math.pi / 4.0)
        first = int(round(start * RATE))
        for n in range(first, FRAMES):
            v = _strike((n - first) / RATE, f0, loud)
            left[n] += gl * v
            right[n] += gr * v
    release_frames = int(RELEASE * RATE)
    for n in range(FRAMES - release_frames, FRAMES):
        g = (FRAMES - 1 - n) / float(release_frames)
        left[n] *= g
        right[n] *= g
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    scale = PEAK * 32767.0 / peak
    out = []
    for l, r in zip(left, right):
        out.append(int(round(l * scale)))
        out.append(int(round(r * scale)))
    return out
