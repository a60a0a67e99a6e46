#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop as WAV files (22.05 kHz, mono, 16-bit).

    tools/make_sounds.py [OUTPUT_DIR]     (default: content/audio)

Every clip is made from sine, triangle and square tones, sweeps and filtered noise with short
envelopes, from a fixed seed, so running it again gives the same files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
rng = random.Random(20261222)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def tone(freq, seconds, kind="sine", attack=0.005, decay=None, end_freq=None, volume=1.0):
    """A tone whose pitch glides from freq to end_freq, with an attack and exponential decay."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    decay = decay if decay is not None else seconds / 4
    for i in range(n):
        t = i / RATE
        f = freq if end_freq is None else freq + (end_freq - freq) * (i / max(1, n - 1))
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay > 0 else 1.0
        # A short fade at the very end avoids clicks.
        env *= min(1.0, (n - i) / (0.004 * RATE))
        out.append(osc(kind, phase) * env * volume)
    return out


def noise(seconds, decay, smooth=0.0, volume=1.0):
    """White noise, low-passed by `smooth` (0 none .. 0.99 dull), decaying."""
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        env = math.exp(-t / decay) * min(1.0, (n - i) / (0.004 * RATE))
        out.append(last * env * volume)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def at(offset, part):
    return silence(offset) + part


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def arpeggio(notes, step, kind="triangle", length=None, volume=0.6):
    length = length or step * 2.5
    return mix(*[at(i * step, tone(note(m), length, kind, decay=length / 3, volume=volume)) for i, m in enumerate(notes)])


def write(folder, name, samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def music_loop():
    """Eight bars at 128 bpm: a bouncy bass, off-beat chords and a little tune, C major."""
    beat = 60.0 / 128
    bars = 8
    total = int(bars * 4 * beat * RATE)
    out = [0.0] * total
    progression = [(48, [60, 64, 67]), (55, [59, 62, 67]), (57, [60, 64, 69]), (53, [60, 65, 69])] * 2
    tune = [72, 74, 76, 79, 76, 74, 72, 67, 69, 72, 74, 72, 71, 67, 69, 71,
            72, 76, 79, 81, 79, 76, 74, 72, 69, 72, 76, 74, 72, 71, 72, 72]

    def add(start, part):
        s = int(start * RATE)
        for i, v in enumerate(part):
            if s + i < total:
                out[s + i] += v

    for bar, (bass, chord) in enumerate(progression):
        t0 = bar * 4 * beat
        for b in range(4):
            add(t0 + b * beat, tone(note(bass if b % 2 == 0 else bass + 12), beat * 0.9, "triangle", decay=0.25, volume=0.55))
            add(t0 + b * beat + beat / 2, mix(*[tone(note(c), beat * 0.4, "square", decay=0.08, volume=0.07) for c in chord]))
            add(t0 + b * beat, noise(0.05, 0.015, 0.2, 0.12 if b % 2 else 0.05))
        for k in range(4):
            add(t0 + k * beat, tone(note(tune[(bar * 4 + k) % len(tune)]), beat * 0.8, "sine", decay=0.35, volume=0.3))
    return out


def sounds():
    s = {}
    s["button_click"] = tone(1300, 0.05, "sine", decay=0.012)
    s["button_click_release"] = tone(950, 0.045, "sine", decay=0.01, volume=0.7)
    s["button_click_error"] = mix(tone(220, 0.18, "square", decay=0.06, volume=0.5), at(0.08, tone(180, 0.16, "square", decay=0.06, volume=0.5)))
    s["toggle"] = seq(tone(880, 0.04, "triangle", decay=0.015), tone(1320, 0.05, "triangle", decay=0.02))
    s["open_window"] = tone(400, 0.18, "triangle", decay=0.08, end_freq=900)
    s["close_window_or_messagebox"] = tone(800, 0.16, "triangle", decay=0.07, end_freq=350)
    s["open_messagebox_info"] = arpeggio([76, 83], 0.07, "sine", 0.2)
    s["open_messagebox_error"] = arpeggio([64, 58], 0.1, "square", 0.22, volume=0.4)
    s["skin_unlock"] = arpeggio([72, 76, 79, 84, 88], 0.06, "triangle", 0.4)
    s["skin_equip"] = mix(tone(660, 0.12, "triangle", decay=0.05), at(0.05, tone(990, 0.18, "sine", decay=0.07)))
    s["skin_unlock_random_tick"] = tone(1800, 0.03, "square", decay=0.006, volume=0.4)
    s["currency_added_tick"] = tone(2400, 0.04, "sine", decay=0.01)
    s["claim_reward"] = arpeggio([67, 72, 76, 79, 84], 0.05, "square", 0.3, volume=0.35)
    s["collect_coin"] = seq(tone(1568, 0.06, "square", decay=0.05, volume=0.4), tone(2093, 0.22, "square", decay=0.08, volume=0.4))
    s["push"] = mix(noise(0.25, 0.08, 0.6, 0.8), tone(160, 0.25, "sine", decay=0.08, end_freq=70))
    s["crash"] = mix(noise(0.6, 0.2, 0.3), tone(90, 0.4, "sine", decay=0.12, end_freq=40, volume=0.9))
    s["bodypart_hurt_low"] = mix(tone(140, 0.12, "sine", decay=0.04, end_freq=90), noise(0.08, 0.02, 0.85, 0.4))
    s["bodypart_hurt_medium"] = mix(tone(120, 0.2, "sine", decay=0.06, end_freq=60), noise(0.15, 0.04, 0.7, 0.6))
    s["bodypart_break"] = mix(noise(0.05, 0.012, 0.0), at(0.01, noise(0.3, 0.07, 0.5, 0.7)), tone(95, 0.3, "sine", decay=0.08, end_freq=45))
    s["glass_shatter"] = mix(*[at(rng.uniform(0, 0.15), tone(rng.uniform(2500, 6000), 0.2, "sine", decay=0.04, volume=0.25)) for _ in range(14)], noise(0.45, 0.12, 0.0, 0.5))
    s["player_footstep"] = noise(0.09, 0.025, 0.8)
    s["star_received0"] = arpeggio([79, 84], 0.07, "triangle", 0.35)
    s["star_received1"] = arpeggio([81, 86], 0.07, "triangle", 0.35)
    s["star_received2"] = arpeggio([83, 88, 91], 0.07, "triangle", 0.45)
    s["leaderboard_roulette"] = mix(*[at(i * 0.05, tone(1000 + 60 * i, 0.03, "square", decay=0.008, volume=0.35)) for i in range(16)])
    s["leaderboard_tick"] = tone(1500, 0.025, "triangle", decay=0.006)
    s["leaderboard_jingle"] = arpeggio([72, 76, 79, 76, 84], 0.09, "square", 0.3, volume=0.35)
    # Added later: it draws from a saved state of the random source and puts it back, so every
    # other sound (and the music after them) stays as it was.
    state = rng.getstate()
    s["explosion"] = mix(noise(0.9, 0.3, 0.4), tone(70, 0.7, "sine", decay=0.25, end_freq=30), at(0.02, noise(0.2, 0.05, 0.0, 0.6)))
    rng.setstate(state)
    return s


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, samples in sorted(sounds().items()):
        write(folder, name, samples)
    write(folder, "music_loop", music_loop(), peak=0.6)


if __name__ == "__main__":
    main()
