"""Clips: synthesized effects, speech, instrument notes and music, all written as 16-bit mono WAV."""
import array
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100


class AudioError(Exception):
    pass


# ---------------------------------------------------------------- small synthesizer

def _n(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * _n(seconds)


def _blep(p, dt):
    """Smooths the jump of a saw or square wave at phase 0, so high notes do not alias."""
    if dt <= 0:
        return 0.0
    if p < dt:
        t = p / dt
        return t + t - t * t - 1
    if p > 1 - dt:
        t = (p - 1) / dt
        return t * t + t + t + 1
    return 0.0


def osc(freq, seconds, wave_kind="sine", phase=0.0):
    """An oscillator; freq is a number or a function of time in seconds."""
    n = _n(seconds)
    out = [0.0] * n
    f = freq if callable(freq) else (lambda t, v=float(freq): v)
    two_pi = 2 * math.pi
    ph = phase
    for i in range(n):
        dt = f(i / RATE) / RATE
        ph += dt
        p = ph - math.floor(ph)
        if wave_kind == "sine":
            out[i] = math.sin(two_pi * p)
        elif wave_kind == "saw":
            out[i] = 2 * p - 1 - _blep(p, dt)
        elif wave_kind == "square":
            out[i] = (1.0 if p < 0.5 else -1.0) + _blep(p, dt) - _blep((p + 0.5) % 1.0, dt)
        elif wave_kind == "triangle":
            out[i] = 4 * abs(p - 0.5) - 1
        else:
            raise AudioError(f"unknown wave {wave_kind!r}")
    return out


def noise(seconds, rnd):
    return [rnd.uniform(-1, 1) for _ in range(_n(seconds))]


def env_exp(x, decay, attack=0.002):
    a = max(1, int(attack * RATE))
    return [v * (min(1.0, i / a)) * math.exp(-i / RATE / decay) for i, v in enumerate(x)]


def env_shape(x, points):
    """Piecewise-linear envelope from (time, level) points."""
    out = [0.0] * len(x)
    j = 0
    for i, v in enumerate(x):
        t = i / RATE
        while j + 1 < len(points) and points[j + 1][0] < t:
            j += 1
        if j + 1 >= len(points):
            level = points[-1][1]
        else:
            (t0, l0), (t1, l1) = points[j], points[j + 1]
            level = l0 if t1 <= t0 else l0 + (l1 - l0) * min(1.0, max(0.0, (t - t0) / (t1 - t0)))
        out[i] = v * level
    return out


def lowpass(x, cutoff):
    c = cutoff if callable(cutoff) else (lambda t, v=float(cutoff): v)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = 1 - math.exp(-2 * math.pi * min(c(i / RATE), RATE * 0.45) / RATE)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q=2.0):
    """Chamberlin state-variable band-pass; centre is a number or a function of time."""
    c = centre if callable(centre) else (lambda t, v=float(centre): v)
    low = band = 0.0
    damp = 1.0 / q
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        f = 2 * math.sin(math.pi * min(c(i / RATE), RATE / 6) / RATE)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band
    return out


def mix(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def add(*parts):
    out = []
    for part, gain in parts:
        mix(out, part, 0.0, gain)
    return out


def bell(freq, seconds, decay=0.5):
    tone = []
    for ratio, g, d in ((1.0, 1.0, 1.0), (2.76, 0.4, 0.5), (5.4, 0.2, 0.25), (2.0, 0.3, 0.7)):
        mix(tone, env_exp(osc(freq * ratio, seconds), decay * d), 0, g)
    return tone


def sweep(f0, f1, seconds, curve="exp"):
    if curve == "exp":
        return lambda t: f0 * (f1 / f0) ** min(1.0, t / seconds)
    return lambda t: f0 + (f1 - f0) * min(1.0, t / seconds)


def click_burst(rnd, seconds=0.004, cutoff=3000):
    return env_exp(highpass(noise(seconds * 4, rnd), cutoff), seconds)


# ---------------------------------------------------------------- effect recipes
# Each takes the pitch factor p and a seeded random source, and returns float samples.

def fx_click(p, rnd):
    return add((env_exp(osc(1800 * p, 0.05), 0.008), 0.8), (click_burst(rnd, 0.002), 0.4))


def fx_click_special(p, rnd):
    a = env_exp(osc(sweep(520 * p, 1100 * p, 0.09), 0.16), 0.06)
    b = env_exp(osc(1560 * p, 0.1), 0.04)
    return mix(a, b, 0.07, 0.6)


def fx_pop(p, rnd):
    return add((env_exp(osc(sweep(350 * p, 950 * p, 0.05), 0.1), 0.03), 1.0), (click_burst(rnd, 0.002), 0.3))


def fx_boing(p, rnd):
    f = lambda t: p * (170 + 60 * math.sin(2 * math.pi * 8 * t) * math.exp(-2.5 * t)) * (1 + 0.8 * math.exp(-t * 14))
    tone = add((osc(f, 0.8), 1.0), (osc(lambda t: 2 * f(t), 0.8), 0.25))
    return env_exp(tone, 0.3)


def fx_bubble(p, rnd):
    return env_exp(osc(sweep(300 * p, 1100 * p, 0.09), 0.14), 0.05, 0.004)


def fx_blub(p, rnd):
    out = silence(0.7)
    for i, f in enumerate((0.55, 0.7, 0.5)):
        mix(out, env_exp(osc(sweep(220 * p * f / 0.55, 700 * p * f / 0.55, 0.12), 0.2), 0.08, 0.006), i * 0.2, 0.9)
    return out


def fx_bubbles(p, rnd):
    out = silence(0.9)
    for i in range(9):
        at = 0.02 + i * 0.085 + rnd.uniform(-0.02, 0.02)
        mix(out, fx_bubble(p * rnd.uniform(0.7, 1.5), rnd), at, rnd.uniform(0.5, 1.0))
    mix(out, env_exp(bandpass(noise(0.4, rnd), 2500, 1.5), 0.12), 0, 0.5)
    return out


def fx_whoosh(p, rnd, seconds=0.45, f0=300, f1=3000):
    x = bandpass(noise(seconds, rnd), sweep(f0 * p, f1 * p, seconds), 1.6)
    return [v * math.sin(math.pi * i / len(x)) ** 1.5 for i, v in enumerate(x)]


def fx_wind(p, rnd):
    x = bandpass(noise(1.6, rnd), lambda t: p * (600 + 400 * math.sin(2 * math.pi * 0.9 * t)), 2.5)
    return env_shape(x, [(0, 0), (0.3, 1), (0.7, 0.6), (1.1, 1), (1.6, 0)])


def fx_chime(p, rnd):
    out = []
    for i, f in enumerate((1046.5, 1318.5, 1568.0)):
        mix(out, bell(f * p, 1.2, 0.4), i * 0.09, 0.6)
    return out


def fx_sparkle(p, rnd):
    out = []
    notes = (1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0)
    for i, f in enumerate(notes):
        mix(out, bell(f * p, 0.6, 0.18), i * 0.06, 0.5)
    mix(out, env_exp(highpass(noise(0.8, rnd), 6000), 0.25), 0, 0.15)
    return out


def fx_ice(p, rnd):
    out = env_exp(highpass(noise(0.25, rnd), 2500), 0.05)
    for i in range(5):
        mix(out, bell(rnd.choice((2637.0, 3136.0, 3520.0, 4186.0)) * p, 0.4, 0.12), 0.05 + i * 0.09, 0.35)
    return out


def fx_crack(p, rnd):
    out = silence(0.5)
    for i in range(6):
        mix(out, click_burst(rnd, rnd.uniform(0.003, 0.008), 1500 * p), 0.02 + i * 0.045 + rnd.uniform(0, 0.02),
            rnd.uniform(0.5, 1.0))
    mix(out, env_exp(osc(180 * p, 0.1), 0.03), 0.0, 0.5)
    return out


def fx_break(p, rnd):
    out = env_exp(lowpass(noise(0.8, rnd), sweep(5000, 800, 0.6)), 0.18)
    mix(out, env_exp(osc(sweep(90 * p, 50 * p, 0.3), 0.4), 0.12), 0, 0.9)
    for i in range(8):
        mix(out, click_burst(rnd, 0.006, 2500), rnd.uniform(0.0, 0.5), rnd.uniform(0.3, 0.8))
    return out


def fx_engine_loop(p, rnd, seconds=2.0):
    fire = 30 * p  # whole cycles in the loop, so it repeats without a seam
    rough = 0.15
    one = add((osc(fire, seconds, "saw"), 0.6), (osc(fire * 2, seconds, "square"), 0.3),
              (osc(fire * 0.5, seconds, "sine"), 0.5))
    am = osc(fire, seconds, "sine")
    body = [v * (0.7 + 0.3 * m) for v, m in zip(one, am)]
    body = lowpass(body + body, 700)
    hiss = lowpass(noise(2 * seconds, rnd), 1200)
    return [b + rough * h for b, h in zip(body, hiss)]


def fx_buzz_loop(p, rnd, seconds=2.0):
    f = lambda t: p * (230 + 18 * math.sin(2 * math.pi * 6 * t))
    tone = add((osc(f, seconds, "saw"), 0.6), (osc(lambda t: 2 * f(t), seconds, "saw"), 0.2))
    trem = osc(3, seconds)
    body = [v * (0.75 + 0.25 * m) for v, m in zip(tone, trem)]
    return bandpass(body + body, 900, 0.9)


def fx_roar(p, rnd, seconds=1.4):
    f = lambda t: p * (95 + 25 * math.sin(2 * math.pi * 1.2 * t)) * (1 + 0.03 * math.sin(2 * math.pi * 31 * t))
    tone = add((osc(f, seconds, "saw"), 0.7), (lowpass(noise(seconds, rnd), 900), 1.2))
    grit = osc(28 * p, seconds)
    tone = [v * (0.7 + 0.3 * g) for v, g in zip(tone, grit)]
    tone = lowpass(tone, lambda t: 500 + 1400 * math.sin(math.pi * min(1.0, t / seconds)))
    return env_shape(tone, [(0, 0), (0.18, 1), (seconds * 0.6, 0.85), (seconds, 0)])


def fx_tiger(p, rnd):
    return fx_roar(1.25 * p, rnd, 1.1)


def fx_growl(p, rnd):
    f = lambda t: p * (70 + 20 * math.sin(2 * math.pi * 3 * t))
    tone = add((osc(f, 1.0, "saw"), 0.8), (lowpass(noise(1.0, rnd), 500), 0.8))
    tone = [v * (0.6 + 0.4 * g) for v, g in zip(tone, osc(22, 1.0))]
    return env_shape(lowpass(tone, 800), [(0, 0), (0.12, 1), (0.7, 0.8), (1.0, 0)])


def fx_raspberry(p, rnd):
    f = lambda t: p * (130 - 30 * t)
    tone = [v * (0.5 + 0.5 * g) for v, g in zip(osc(f, 0.8, "saw"), osc(26, 0.8, "square"))]
    return env_shape(lowpass(tone, 1400), [(0, 0), (0.04, 1), (0.6, 0.9), (0.8, 0)])


def fx_trumpet_call(p, rnd):
    def f(t):
        base = 300 + 240 * min(1.0, t / 0.25)
        return p * base * (1 + 0.025 * math.sin(2 * math.pi * 7 * t))
    tone = add((osc(f, 1.2, "saw"), 1.0), (osc(lambda t: f(t) * 1.005, 1.2, "saw"), 0.5))
    tone = bandpass(tone, 1300 * p, 1.2)
    return env_shape(tone, [(0, 0), (0.06, 1), (0.9, 0.9), (1.2, 0)])


def fx_chirp(p, rnd):
    out = silence(0.7)
    for i in range(4):
        c = env_shape(osc(sweep(2600 * p, 4300 * p, 0.06), 0.08), [(0, 0), (0.01, 1), (0.06, 0.7), (0.08, 0)])
        mix(out, c, 0.03 + i * 0.13 + (0.1 if i >= 2 else 0), 0.8)
    return out


def fx_hoot(p, rnd):
    out = silence(1.2)
    for at, length in ((0.0, 0.32), (0.45, 0.6)):
        tone = add((osc(sweep(400 * p, 360 * p, length), length), 1.0), (osc(800 * p, length), 0.08))
        mix(out, env_shape(tone, [(0, 0), (0.07, 1), (length - 0.12, 0.8), (length, 0)]), at)
    mix(out, env_exp(lowpass(noise(1.0, rnd), 900), 0.4), 0, 0.05)
    return out


def fx_hop(p, rnd):
    out = silence(0.5)
    for i in range(2):
        mix(out, env_exp(osc(sweep(300 * p, 900 * p, 0.08), 0.15), 0.06), i * 0.22, 0.9)
        mix(out, env_exp(lowpass(noise(0.05, rnd), 500), 0.015), i * 0.22 + 0.1, 0.4)
    return out


def fx_whinny(p, rnd):
    f = lambda t: p * (950 - 380 * t / 1.3) * (1 + 0.07 * math.sin(2 * math.pi * 11 * t))
    tone = bandpass(osc(f, 1.3, "saw"), 1600 * p, 1.4)
    tone = add((tone, 1.0), (lowpass(osc(f, 1.3, "saw"), 1200), 0.2))
    return env_shape(tone, [(0, 0), (0.05, 1), (0.5, 0.8), (1.0, 0.7), (1.3, 0)])


def fx_ship_horn(p, rnd):
    tone = add((osc(110 * p, 1.7, "saw"), 1.0), (osc(165 * p, 1.7, "saw"), 0.7), (osc(55 * p, 1.7), 0.5))
    tone = lowpass(lowpass(tone, 700), 900)
    return env_shape(tone, [(0, 0), (0.12, 1), (1.35, 0.95), (1.7, 0)])


def fx_shake(p, rnd):
    out = silence(1.0)
    for i in range(8):
        burst = env_exp(highpass(noise(0.08, rnd), 3500 * p), 0.035, 0.006)
        mix(out, burst, i * 0.115, 0.6 + 0.4 * (i % 2))
    return out


def fx_inflate(p, rnd):
    x = bandpass(noise(1.4, rnd), sweep(350 * p, 1700 * p, 1.4), 3.0)
    x = env_shape(x, [(0, 0), (0.2, 0.8), (1.2, 1.0), (1.4, 0)])
    squeak = env_shape(osc(sweep(250 * p, 600 * p, 1.4), 1.4, "triangle"), [(0, 0), (0.3, 0.15), (1.3, 0.3), (1.4, 0)])
    return add((x, 1.0), (squeak, 1.0))


def fx_eraser(p, rnd):
    x = bandpass(noise(0.8, rnd), 2000 * p, 1.2)
    rub = [v * (0.2 + 0.8 * abs(math.sin(2 * math.pi * 4 * i / RATE))) for i, v in enumerate(x)]
    return env_shape(rub, [(0, 0), (0.03, 1), (0.7, 1), (0.8, 0)])


def fx_shutter(p, rnd):
    out = silence(0.3)
    mix(out, click_burst(rnd, 0.006, 2000), 0.0, 1.0)
    mix(out, env_exp(bandpass(noise(0.06, rnd), 3000, 2), 0.02), 0.02, 0.4)
    mix(out, click_burst(rnd, 0.008, 1500), 0.11, 0.8)
    return out


def fx_munch(p, rnd, bites=4, gap=0.2, crunch=2200):
    out = silence(bites * gap)
    for i in range(bites):
        bite = env_exp(lowpass(noise(0.09, rnd), crunch * p), 0.03, 0.005)
        for _ in range(4):
            mix(bite, click_burst(rnd, 0.003, 2000), rnd.uniform(0, 0.05), 0.5)
        mix(out, bite, i * gap + rnd.uniform(0, 0.02), 1.0)
    return out


def fx_chew(p, rnd):
    out = silence(1.2)
    for i in range(5):
        mm = env_shape(osc(sweep(110 * p, 150 * p, 0.16), 0.18), [(0, 0), (0.05, 1), (0.18, 0)])
        squish = env_shape(lowpass(noise(0.18, rnd), 700 * p), [(0, 0), (0.06, 1), (0.18, 0)])
        mix(out, add((mm, 0.5), (squish, 1.0)), i * 0.23)
    return out


def fx_wood(p, rnd):
    out = silence(1.0)
    for at, f in ((0.0, 190.0), (0.28, 240.0), (0.45, 210.0)):
        knock = add((env_exp(osc(f * p, 0.3), 0.08), 1.0), (env_exp(osc(f * 2.3 * p, 0.2), 0.04), 0.5),
                    (env_exp(lowpass(noise(0.05, rnd), 2000), 0.01), 0.4))
        mix(out, knock, at, 1.0 if at == 0 else 0.6)
    mix(out, env_exp(osc(sweep(70 * p, 45 * p, 0.4), 0.5), 0.15), 0, 0.9)
    return out


def fx_ghost(p, rnd):
    def f(t):
        glide = 520 - 180 * math.sin(math.pi * min(1.0, t / 1.1)) + 120 * max(0.0, t - 1.1)
        return p * glide * (1 + 0.03 * math.sin(2 * math.pi * 5 * t))
    tone = add((osc(f, 1.8), 1.0), (osc(lambda t: f(t) * 2, 1.8), 0.1))
    return env_shape(tone, [(0, 0), (0.3, 1), (1.4, 0.9), (1.8, 0)])


def fx_beeps(p, rnd):
    out = silence(0.7)
    for i in range(8):
        f = rnd.choice((1175.0, 1318.5, 1568.0, 1760.0, 2093.0, 2349.0)) * p
        mix(out, env_shape(osc(f, 0.06, "square"), [(0, 0), (0.005, 1), (0.05, 1), (0.06, 0)]), i * 0.075, 0.35)
    return lowpass(out, 5000)


def fx_charge(p, rnd):
    out = []
    for i, f in enumerate((523.3, 659.3, 784.0, 1046.5)):
        mix(out, env_shape(osc(f * p, 0.09, "triangle"), [(0, 0), (0.005, 1), (0.07, 0.8), (0.09, 0)]), i * 0.1, 0.7)
    mix(out, bell(1568.0 * p, 0.8, 0.3), 0.42, 0.5)
    return out


def _droplets(out, rnd, count, start, end, lo=1800, hi=5200, gain=0.5):
    """Small water drops: short rising blips scattered over [start, end) seconds."""
    for _ in range(count):
        f = rnd.uniform(lo, hi)
        drop = env_exp(osc(sweep(f, f * 1.6, 0.02), 0.03), 0.008, 0.001)
        mix(out, drop, rnd.uniform(start, end), gain * rnd.uniform(0.3, 1.0))
    return out


def fx_shower(p, rnd, seconds=2.2):
    hiss = highpass(lowpass(noise(seconds, rnd), 7000 * p), 500 * p)
    # The spray flickers a little, as drops hit the floor unevenly.
    flicker = lowpass(noise(seconds, rnd), 9)
    body = [v * (0.8 + 2.5 * f) for v, f in zip(hiss, flicker)]
    _droplets(body, rnd, 70, 0.05, seconds - 0.2, gain=0.35)
    return env_shape(body, [(0, 0), (0.15, 1), (seconds - 0.5, 0.9), (seconds, 0)])


def fx_rinse(p, rnd):
    # A shower that runs a little over three seconds, until a game turns it off.
    return fx_shower(p, rnd, seconds=3.3)


def fx_spray(p, rnd):
    out = silence(0.8)
    for at in (0.0, 0.38):
        psst = bandpass(noise(0.3, rnd), sweep(3500 * p, 5200 * p, 0.3), 1.2)
        mix(out, env_shape(psst, [(0, 0), (0.015, 1), (0.18, 0.7), (0.3, 0)]), at)
    return out


def fx_splash(p, rnd):
    out = env_exp(osc(sweep(160 * p, 55 * p, 0.2), 0.3), 0.07, 0.003)
    wash = lowpass(noise(0.9, rnd), sweep(5000 * p, 500 * p, 0.6))
    mix(out, env_exp(wash, 0.18, 0.004), 0.005, 1.4)
    for _ in range(7):
        mix(out, fx_bubble(p * rnd.uniform(1.2, 2.2), rnd), rnd.uniform(0.12, 0.7), rnd.uniform(0.2, 0.45))
    return _droplets(out, rnd, 25, 0.1, 0.9, gain=0.3)


def fx_horn(p, rnd):
    """A car's beep-beep: two reedy tones a third apart, twice."""
    out = silence(0.75)
    for at, length in ((0.0, 0.22), (0.32, 0.36)):
        tone = add((osc(400 * p, length, "square"), 1.0), (osc(500 * p, length, "square"), 0.8))
        tone = bandpass(tone, 1100 * p, 0.9)
        mix(out, env_shape(tone, [(0, 0), (0.01, 1), (length - 0.03, 1), (length, 0)]), at)
    return out


def fx_siren(p, rnd, seconds=2.4):
    """A wailing siren: up and down twice."""
    f = lambda t: p * (650 + 650 * (0.5 - 0.5 * math.cos(2 * math.pi * t / (seconds / 2))))
    tone = add((osc(f, seconds, "saw"), 0.5), (osc(f, seconds, "sine"), 1.0))
    return env_shape(lowpass(tone, 2600), [(0, 0), (0.05, 1), (seconds - 0.1, 1), (seconds, 0)])


def fx_thunder(p, rnd, seconds=3.2):
    crack = env_exp(lowpass(noise(0.4, rnd), 3500 * p), 0.09, 0.002)
    rumble = lowpass(lowpass(noise(seconds, rnd), 260 * p), 320 * p)
    # Rolls: a slow random swell, strongest soon after the crack.
    swell = lowpass(noise(seconds, rnd), 4)
    rumble = [v * (1 + 6 * abs(s)) for v, s in zip(rumble, swell)]
    rumble = env_shape(rumble, [(0, 0), (0.12, 1), (0.9, 0.8), (seconds, 0)])
    out = add((rumble, 3.0), (crack, 0.9))
    mix(out, env_exp(osc(sweep(70 * p, 35 * p, 1.2), 1.5), 0.5, 0.05), 0.05, 0.6)
    return out


def fx_door_bell(p, rnd):
    """Ding-dong."""
    out = []
    mix(out, bell(659.3 * p, 1.6, 0.45), 0.0, 0.8)
    mix(out, bell(523.3 * p, 1.8, 0.55), 0.55, 0.8)
    return out


def fx_rotor_loop(p, rnd, seconds=2.0):
    """A helicopter: blade slaps over a turbine whine; whole slaps in the loop, so it repeats."""
    slaps = int(round(12 * p * seconds))
    body = [v * 0.3 for v in lowpass(noise(2 * seconds, rnd), 400)]
    period = seconds / slaps
    for i in range(2 * slaps):
        thump = add((env_exp(osc(sweep(120 * p, 70 * p, 0.05), 0.07), 0.025, 0.003), 0.9),
                    (env_exp(bandpass(noise(0.07, rnd), 700 * p, 1.2), 0.02, 0.004), 1.2))
        mix(body, thump, i * period, 1.0)
    body = body[:_n(2 * seconds)]
    whine = osc(1900 * p, 2 * seconds)
    return [b + 0.05 * w for b, w in zip(body, whine)]


def fx_balloon_pop(p, rnd):
    bang = env_exp(highpass(noise(0.2, rnd), 900 * p), 0.018, 0.0005)
    tail = env_exp(lowpass(noise(0.3, rnd), 2500 * p), 0.06, 0.002)
    thump = env_exp(osc(sweep(140 * p, 60 * p, 0.08), 0.12), 0.03, 0.001)
    return add((bang, 1.0), (tail, 0.35), (thump, 0.6))


def fx_slide(p, rnd, seconds=0.9):
    """A slide whistle going down."""
    f = lambda t: p * (1500 * (400 / 1500) ** min(1.0, t / seconds)) * (1 + 0.012 * math.sin(2 * math.pi * 6 * t))
    tone = add((osc(f, seconds), 1.0), (osc(lambda t: 2 * f(t), seconds), 0.06),
               (bandpass(noise(seconds, rnd), 1200 * p, 1.0), 0.05))
    return env_shape(tone, [(0, 0), (0.04, 1), (seconds - 0.15, 0.9), (seconds, 0)])


def fx_engine_rev(p, rnd):
    """An engine starting: the starter cranks, the engine catches, revs up and settles."""
    out = silence(0.45)
    for i in range(3):
        crank = add((env_exp(osc(sweep(95 * p, 70 * p, 0.1), 0.12), 0.04, 0.005), 1.0),
                    (env_exp(lowpass(noise(0.1, rnd), 900), 0.03), 0.5))
        mix(out, crank, i * 0.14, 0.7)
    seconds = 1.5
    fire = lambda t: p * (22 + 26 * math.sin(math.pi * min(1.0, t / 0.9)) ** 2 + (6 if t > 0.9 else 0) * min(1.0, (t - 0.9) / 0.3))
    run_ = add((osc(fire, seconds, "saw"), 0.6), (osc(lambda t: 2 * fire(t), seconds, "square"), 0.3),
               (osc(lambda t: 0.5 * fire(t), seconds), 0.5))
    am = osc(fire, seconds)
    run_ = [v * (0.7 + 0.3 * m) for v, m in zip(run_, am)]
    run_ = add((lowpass(run_, 800), 1.0), (lowpass(noise(seconds, rnd), 1400), 0.12))
    mix(out, env_shape(run_, [(0, 0), (0.05, 1), (seconds - 0.25, 0.9), (seconds, 0)]), 0.42, 1.0)
    return out


def fx_cheer(p, rnd, seconds=1.9):
    """Children cheering "yay!": a crowd of voices, each gliding from "y" into a long "aa" with its
    pitch rising then falling, and claps."""
    out = silence(seconds)
    for _ in range(12):
        base = rnd.uniform(260, 480) * p
        rate, depth, start = rnd.uniform(4.5, 6.5), rnd.uniform(0.01, 0.025), rnd.uniform(0.0, 0.18)
        length = rnd.uniform(1.0, 1.45)

        def f(t, b=base, r=rate, d=depth, L=length):
            contour = 1 + 0.3 * min(1.0, t / (0.3 * L)) - 0.15 * max(0.0, t - 0.5 * L) / (0.5 * L)
            return b * contour * (1 + d * math.sin(2 * math.pi * r * t))

        source = osc(f, length, "saw")
        f1 = lambda t: 300 + 550 * min(1.0, t / 0.09)   # "y" opens into "aa"
        f2 = lambda t: 2400 - 500 * min(1.0, t / 0.09)
        voice = add((bandpass(source, f1, 3.0), 1.0), (bandpass(source, f2, 4.0), 0.7), (bandpass(source, 3000, 5.0), 0.25))
        voice = env_shape(voice, [(0, 0), (0.06, 1), (length * 0.6, 0.9), (length, 0)])
        mix(out, voice, start, 0.4)
    crowd = bandpass(noise(seconds, rnd), 1400 * p, 0.8)
    mix(out, env_shape(crowd, [(0, 0), (0.1, 1), (1.2, 0.7), (seconds, 0)]), 0, 0.25)
    for i in range(14):
        clap = env_exp(bandpass(noise(0.05, rnd), rnd.uniform(1200, 2200), 1.5), 0.012, 0.001)
        mix(out, clap, 0.2 + i * 0.11 + rnd.uniform(-0.03, 0.03), rnd.uniform(1.2, 2.0))
    return out


def fx_firework(p, rnd):
    """A rocket whistles up, bursts and crackles."""
    up = 0.6
    whistle = add((osc(sweep(800 * p, 2500 * p, up), up), 1.0), (bandpass(noise(up, rnd), 3000 * p, 1.0), 0.3))
    out = env_shape(whistle, [(0, 0), (0.05, 0.2), (up - 0.05, 0.4), (up, 0)])
    bang = add((env_exp(lowpass(noise(0.6, rnd), 2500 * p), 0.12, 0.001), 3.5),
               (env_exp(osc(sweep(110 * p, 45 * p, 0.3), 0.5), 0.12, 0.001), 1.2))
    mix(out, bang, up + 0.05)
    for _ in range(45):
        at = up + 0.2 + rnd.expovariate(2.5)
        if at < 2.1:
            mix(out, click_burst(rnd, rnd.uniform(0.001, 0.003), 3000), at, rnd.uniform(0.3, 0.9) * math.exp(-(at - up) * 1.2))
    return out


def fx_scrub(p, rnd, seconds=1.3):
    """A sponge scrubbing back and forth, with a squeak now and then."""
    x = bandpass(noise(seconds, rnd), 1500 * p, 0.9)
    strokes = [v * (0.1 + 0.9 * abs(math.sin(2 * math.pi * 1.6 * i / RATE)) ** 1.5) for i, v in enumerate(x)]
    for at in (0.22, 0.85):
        squeak = osc(lambda t: p * (1900 + 500 * math.sin(2 * math.pi * 9 * t)), 0.12, "triangle")
        mix(strokes, env_shape(squeak, [(0, 0), (0.02, 1), (0.1, 0.8), (0.12, 0)]), at, 0.25)
    return env_shape(strokes, [(0, 0), (0.05, 1), (seconds - 0.1, 1), (seconds, 0)])


def fx_scissors(p, rnd):
    """Snip, snip: the blades slide and close with a metal click."""
    out = silence(0.6)
    for at in (0.0, 0.3):
        slide = env_shape(bandpass(noise(0.08, rnd), 5000 * p, 2.0), [(0, 0), (0.06, 1), (0.08, 0)])
        click = add((env_exp(osc(3600 * p, 0.06), 0.012, 0.0005), 1.0), (env_exp(osc(5100 * p, 0.05), 0.008, 0.0005), 0.6),
                    (click_burst(rnd, 0.002, 4000), 0.8))
        mix(out, slide, at, 0.5)
        mix(out, click, at + 0.075, 1.0)
    return out


def fx_rocket_loop(p, rnd, seconds=2.0):
    """A rocket's steady roar: a low rumble under a hiss, with a little flutter."""
    n = 2 * seconds
    rumble = lowpass(lowpass(noise(n, rnd), 220 * p), 300 * p)
    hiss = bandpass(noise(n, rnd), 2200 * p, 0.8)
    flutter = osc(7 * p, n)
    return [3.0 * r * (0.85 + 0.15 * f) + 0.35 * h for r, h, f in zip(rumble, hiss, flutter)]


def fx_ufo(p, rnd, seconds=1.6):
    """A flying saucer's warble."""
    f = lambda t: p * (700 + 120 * t + 260 * math.sin(2 * math.pi * 6 * t))
    tone = add((osc(f, seconds), 1.0), (osc(lambda t: 1.5 * f(t), seconds, "triangle"), 0.25))
    return env_shape(tone, [(0, 0), (0.15, 1), (seconds - 0.3, 1), (seconds, 0)])


EFFECTS = {
    "click": fx_click, "click_special": fx_click_special, "pop": fx_pop, "boing": fx_boing,
    "bubble": fx_bubble, "bubbles": fx_bubbles, "blub": fx_blub, "whoosh": fx_whoosh, "swipe": lambda p, r: fx_whoosh(p, r, 0.3, 500, 4000),
    "wind": fx_wind, "chime": fx_chime, "sparkle": fx_sparkle, "ice": fx_ice, "crack": fx_crack,
    "break": fx_break, "engine_loop": fx_engine_loop, "buzz_loop": fx_buzz_loop, "roar": fx_roar,
    "tiger_roar": fx_tiger, "growl": fx_growl, "raspberry": fx_raspberry, "trumpet_call": fx_trumpet_call,
    "chirp": fx_chirp, "hoot": fx_hoot, "hop": fx_hop, "whinny": fx_whinny, "ship_horn": fx_ship_horn,
    "shake": fx_shake, "inflate": fx_inflate, "eraser": fx_eraser, "shutter": fx_shutter,
    "munch": fx_munch, "chew": fx_chew, "wood": fx_wood, "ghost": fx_ghost, "beeps": fx_beeps,
    "charge": fx_charge, "shower": fx_shower, "spray": fx_spray, "splash": fx_splash, "horn": fx_horn,
    "siren": fx_siren, "thunder": fx_thunder, "door_bell": fx_door_bell, "rotor_loop": fx_rotor_loop,
    "balloon_pop": fx_balloon_pop, "slide": fx_slide, "engine_rev": fx_engine_rev, "cheer": fx_cheer,
    "firework": fx_firework, "scrub": fx_scrub, "scissors": fx_scissors, "rocket_loop": fx_rocket_loop,
    "ufo": fx_ufo, "rinse": fx_rinse,
}
# These return two passes of their loop; the clip is the second, joined by loop_seam.
LOOPING_EFFECTS = {"engine_loop", "buzz_loop", "rotor_loop", "rocket_loop"}


def loop_seam(x, n, fade_seconds=0.03):
    """The second pass x[n:2n] of a sound played twice, as a seamless loop.

    Its last samples fade into those just before its start, so the jump back to the start matches what
    really came before it (notes that start a few samples late, noise, filter state)."""
    x = (x + [0.0] * (2 * n))[:2 * n]
    seg = x[n:]
    fade = min(n, int(fade_seconds * RATE))
    for i in range(fade):
        w = i / fade
        seg[n - fade + i] = seg[n - fade + i] * (1 - w) + x[n - fade + i] * w
    return seg


# ---------------------------------------------------------------- WAV input and output, finishing

def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise AudioError(f"{path}: expected 16-bit samples")
        ch, rate, frames = w.getnchannels(), w.getframerate(), w.readframes(w.getnframes())
    data = array.array("h", frames)
    if ch > 1:
        data = array.array("h", (sum(data[i:i + ch]) // ch for i in range(0, len(data), ch)))
    return [v / 32768.0 for v in data], rate


def write_wav(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    tmp = path + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


def run(cmd, what):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise AudioError(f"{what} failed ({r.returncode}): {(r.stderr or r.stdout).strip()[-400:]}")
    return r


def sox_to_mono(src, dst, *effects):
    run(["sox", src, "-r", str(RATE), "-c", "1", "-b", "16", dst, *effects], "sox")


def _db(v):
    return 20 * math.log10(max(v, 1e-9))


def trim_silence(x, floor_db=-45.0, pad=0.02):
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0:
        return x
    limit = peak * 10 ** (floor_db / 20)
    first = next((i for i, v in enumerate(x) if abs(v) > limit), 0)
    last = next((i for i in range(len(x) - 1, -1, -1) if abs(x[i]) > limit), len(x) - 1)
    p = int(pad * RATE)
    return x[max(0, first - p // 2):min(len(x), last + p)]


def finish(x, loop=False, rms_db=-18.0, peak_db=-1.0):
    """Trims, fades and sets the level: the given loudness, but never above the peak ceiling."""
    if not loop:
        x = trim_silence(x)
        fade_in, fade_out = min(len(x) // 4, int(0.002 * RATE)), min(len(x) // 3, int(0.012 * RATE))
        for i in range(fade_in):
            x[i] *= i / fade_in
        for i in range(fade_out):
            x[-1 - i] *= i / fade_out
    peak = max((abs(v) for v in x), default=0.0)
    if peak < 1e-6:
        raise AudioError("the clip came out silent")
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    ceiling = 10 ** (peak_db / 20)
    # Up to 6 dB of peaks go into a soft knee, so loud and spiky clips come out about as loud as the rest.
    gain = min(10 ** (rms_db / 20) / rms, 2 * ceiling / peak)
    knee = 0.6 * ceiling
    span = ceiling - knee
    out = []
    for v in x:
        v *= gain
        a = abs(v)
        if a > knee:
            v = math.copysign(knee + span * math.tanh((a - knee) / span), v)
        out.append(v)
    return out


# ---------------------------------------------------------------- speech

VOICES = {
    # Both use the one natural free English voice Debian ships (an HTS voice); UK clips differ by their text.
    "us": {"festival": "voice_cmu_us_slt_arctic_hts"},
    "uk": {"festival": "voice_cmu_us_slt_arctic_hts"},
}


def speak(text, voice, out_wav, rate=0.85, pitch=0, tmpdir=None):
    v = VOICES.get(voice)
    if v is None:
        raise AudioError(f"unknown voice {voice!r} ({', '.join(sorted(VOICES))})")
    txt = os.path.join(tmpdir, "speech.txt")
    raw = os.path.join(tmpdir, "speech.wav")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    params = f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {float(rate)}))))'
    run(["text2wave", "-eval", f"({v['festival']})", "-eval", params, "-o", raw, txt], "text2wave")
    effects = ["highpass", "70"]
    if pitch:
        effects += ["pitch", str(int(pitch))]
    sox_to_mono(raw, out_wav, *effects)


# ---------------------------------------------------------------- notes, MIDI and music

INSTRUMENTS = {
    "piano": 0, "bright_piano": 1, "electric_piano": 4, "harpsichord": 6, "celesta": 8, "glockenspiel": 9,
    "music_box": 10, "vibraphone": 11, "marimba": 12, "xylophone": 13, "bells": 14, "organ": 19,
    "accordion": 21, "harmonica": 22, "guitar": 24, "steel_guitar": 25, "bass": 33, "acoustic_bass": 32,
    "pizzicato": 45, "harp": 46, "strings": 48, "violin": 40, "cello": 42, "choir": 52, "trumpet": 56,
    "trombone": 57, "tuba": 58, "french_horn": 60, "brass": 61, "saxophone": 65, "clarinet": 71,
    "flute": 73, "recorder": 74, "pan_flute": 75, "whistle": 78, "ocarina": 79, "synth_lead": 80,
    "banjo": 105, "kalimba": 108, "steel_drum": 114, "drums": -1,
}
DRUMS = {
    "kick": 36, "snare": 38, "clap": 39, "hat": 42, "openhat": 46, "tom": 45, "hitom": 50, "crash": 49,
    "ride": 51, "tamb": 54, "cowbell": 56, "bongo": 60, "conga": 63, "shaker": 70, "block": 76, "triangle": 81,
}
DURATIONS = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25}
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch_number(name):
    """MIDI number of a pitch such as C4, F#3 or Bb5 (C4 = 60)."""
    s = name.strip()
    if not s or s[0].upper() not in _STEPS:
        raise AudioError(f"bad pitch {name!r}")
    n = _STEPS[s[0].upper()]
    i = 1
    while i < len(s) and s[i] in "#b":
        n += 1 if s[i] == "#" else -1
        i += 1
    try:
        octave = int(s[i:])
    except ValueError:
        raise AudioError(f"bad pitch {name!r}") from None
    value = n + 12 * (octave + 1)
    if not 0 <= value <= 127:
        raise AudioError(f"pitch {name!r} out of range")
    return value


def _duration(text):
    if text in DURATIONS:
        return DURATIONS[text]
    if text.endswith(".") and text[:-1] in DURATIONS:
        return DURATIONS[text[:-1]] * 1.5
    try:
        value = float(text)
    except ValueError:
        raise AudioError(f"bad duration {text!r} (w h q e s, dotted, or beats)") from None
    if value <= 0:
        raise AudioError(f"bad duration {text!r}")
    return value


def parse_notes(text, drums=False):
    """Note text to events [(start_beat, beats, [midi numbers])] and the total length in beats.

    Tokens: PITCH[:DUR], chords joined by '+', R for a rest; a token without a duration keeps the last one;
    '|' marks bars and is ignored. Drum tracks use drum names (kick, snare, hat, ...) in place of pitches."""
    events, beat, dur = [], 0.0, 1.0
    for token in text.replace("|", " ").split():
        head, _, d = token.partition(":")
        if d:
            dur = _duration(d)
        if head.upper() != "R":
            keys = []
            for part in head.split("+"):
                if drums:
                    if part not in DRUMS:
                        raise AudioError(f"unknown drum {part!r} ({', '.join(sorted(DRUMS))})")
                    keys.append(DRUMS[part])
                else:
                    keys.append(pitch_number(part))
            events.append((beat, dur, keys))
        beat += dur
    return events, beat


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, tempo, tracks, tail_beats=4.0, tpq=480):
    """tracks: [(program or -1 for drums, volume 0..1, [(start, beats, keys)])]"""
    chunks = []
    meta = bytearray(_vlq(0) + b"\xff\x51\x03" + struct.pack(">I", int(60_000_000 / tempo))[1:])
    chunks.append(meta)
    channel = 0
    end_beat = 0.0
    for program, volume, events in tracks:
        if program < 0:
            ch = 9
        else:
            ch = channel if channel != 9 else 10
            channel = ch + 1
        msgs = []
        vel = max(1, min(127, int(round(110 * volume))))
        for start, beats, keys in events:
            for k in keys:
                msgs.append((int(round(start * tpq)), 1, bytes([0x90 | ch, k, vel])))
                msgs.append((int(round((start + beats * (0.95 if program >= 0 else 0.5)) * tpq)), 0,
                             bytes([0x80 | ch, k, 0])))
            end_beat = max(end_beat, start + beats)
        msgs.sort(key=lambda m: (m[0], m[1]))
        data = bytearray()
        if program >= 0:
            data += _vlq(0) + bytes([0xC0 | ch, program])
        now = 0
        for tick, _, msg in msgs:
            data += _vlq(tick - now) + msg
            now = tick
        chunks.append(data)
    end_tick = int(round((end_beat + tail_beats) * tpq))
    out = bytearray(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), tpq))
    for i, data in enumerate(chunks):
        # The tempo track holds one event at tick 0 and ends after the tail, so the render keeps the ringing.
        data += _vlq(end_tick if i == 0 else 0) + b"\xff\x2f\x00"
        out += b"MTrk" + struct.pack(">I", len(data)) + data
    with open(path, "wb") as f:
        f.write(out)


def render_midi(mid, wav, soundfont, gain=0.7):
    run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-g", str(gain), "-O", "s16", "-T", "wav",
         "-F", wav, soundfont, mid], "fluidsynth")


def music_tracks(recipe):
    """Parsed tracks of a music recipe and its length in beats; every track must fill the same length."""
    tracks, lengths = [], []
    for t in recipe["tracks"]:
        name = t.get("instrument", "piano")
        if name not in INSTRUMENTS:
            raise AudioError(f"unknown instrument {name!r} ({', '.join(sorted(INSTRUMENTS))})")
        program = INSTRUMENTS[name]
        events, beats = parse_notes(t["notes"], drums=program < 0)
        repeat = int(t.get("repeat", 1))
        all_events = [(s + r * beats, d, k) for r in range(repeat) for s, d, k in events]
        tracks.append((program, float(t.get("volume", 0.8)), all_events))
        lengths.append((name, beats * repeat))
    total = max(b for _, b in lengths)
    short = [f"{n} {b:g}" for n, b in lengths if abs(b - total) > 1e-6]
    if short:
        raise AudioError(f"tracks differ in length: longest {total:g} beats, but {', '.join(short)}")
    return tracks, total


def make_music(recipe, out_wav, soundfont, tmpdir):
    tempo = float(recipe.get("tempo", 120))
    tracks, beats = music_tracks(recipe)
    loop = bool(recipe.get("loop", True))
    mid, raw, mono = (os.path.join(tmpdir, n) for n in ("m.mid", "m.wav", "mono.wav"))
    if loop:
        # Played twice: the second pass already carries the first one's ringing notes, so it loops seamlessly.
        tracks = [(p, v, ev + [(s + beats, d, k) for s, d, k in ev]) for p, v, ev in tracks]
    write_midi(mid, tempo, tracks, tail_beats=4.0)
    render_midi(mid, raw, soundfont)
    sox_to_mono(raw, mono)
    x, _ = read_wav(mono)
    if loop:
        # The synthesizer starts notes on 64-sample blocks, so the two passes differ by a few samples.
        x = loop_seam(x, int(round(beats * 60.0 / tempo * RATE)))
    write_wav(out_wav, finish(x, loop=loop, rms_db=-19.0))


def make_note(recipe, out_wav, soundfont, tmpdir):
    seconds = float(recipe.get("seconds", 1.5))
    name = recipe.get("instrument", "piano")
    if name not in INSTRUMENTS or INSTRUMENTS[name] < 0:
        raise AudioError(f"unknown instrument {name!r}")
    music = {"tempo": 60, "loop": False,
             "tracks": [{"instrument": name, "notes": f"{recipe['pitch']}:{seconds}", "volume": recipe.get("volume", 0.9)}]}
    tracks, _ = music_tracks(music)
    mid, raw, mono = (os.path.join(tmpdir, n) for n in ("n.mid", "n.wav", "mono.wav"))
    write_midi(mid, 60, tracks, tail_beats=1.0)
    render_midi(mid, raw, soundfont)
    sox_to_mono(raw, mono, "trim", "0", f"{seconds + 0.6:.3f}")
    x, _ = read_wav(mono)
    write_wav(out_wav, finish(x, rms_db=-18.0))


def make_effect(recipe, out_wav):
    name = recipe["effect"]
    fn = EFFECTS.get(name)
    if fn is None:
        raise AudioError(f"unknown effect {name!r} ({', '.join(sorted(EFFECTS))})")
    rnd = random.Random(recipe.get("seed", 1))
    x = fn(float(recipe.get("pitch", 1.0)), rnd)
    loop = name in LOOPING_EFFECTS
    if loop:
        x = loop_seam(x, len(x) // 2)
    write_wav(out_wav, finish(x, loop=loop, rms_db=float(recipe.get("level", -18.0))))


def make_speech(recipe, out_wav, tmpdir):
    mono = os.path.join(tmpdir, "voice.wav")
    speak(recipe["speech"], recipe.get("voice", "us"), mono, float(recipe.get("rate", 0.85)), recipe.get("pitch", 0), tmpdir)
    x, _ = read_wav(mono)
    write_wav(out_wav, finish(x, rms_db=-17.0))


def make_clip(recipe, out_wav, soundfont):
    with tempfile.TemporaryDirectory(prefix="clip-") as tmp:
        if "speech" in recipe:
            make_speech(recipe, out_wav, tmp)
        elif "effect" in recipe:
            make_effect(recipe, out_wav)
        elif "note" in recipe:
            make_note(recipe["note"], out_wav, soundfont, tmp)
        elif "music" in recipe:
            make_music(recipe["music"], out_wav, soundfont, tmp)
        else:
            raise AudioError("a clip needs one of: speech, effect, note, music")
