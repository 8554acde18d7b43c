#!/usr/bin/env python3
"""Synthesises the game's sounds and writes them as WAV files (mono, 16-bit, 22050 Hz) under
assets/Sounds/, with one AudioClip asset per sound under assets/Resources/Audio/ naming its
file (asset names share one namespace with every other asset, so effects are "Sfx…"). Every sound is made here from sine waves, noise and envelopes; edit a builder and run
it again. The output is the same on every run (fixed seeds).

usage: scripts/sound_bank.py
"""

import json
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, release, curve=3.0):
    """Linear attack over `attack` seconds, then a power decay to 0 at the end."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, n - a)
            out.append((1.0 - t) ** curve)
    return out


def tone(freq, seconds, attack=0.002, curve=3.0, harmonics=((1, 1.0),), glide=0.0):
    """A tone with a few harmonics; `glide` bends the pitch by that fraction over the note."""
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds, curve)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1.0 + glide * i / n)
        phase += 2 * math.pi * f / RATE
        v = sum(amp * math.sin(phase * k) for k, amp in harmonics)
        out.append(v * env[i])
    return out


def noise(seconds, seed, attack=0.001, curve=2.0, smooth=0.0):
    """White noise through a one-pole low-pass (`smooth` 0 keeps it white)."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds, curve)
    out, last = [], 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        last = last * smooth + x * (1 - smooth)
        out.append(last * env[i])
    return out


def mix(*parts):
    """Sums (offset seconds, gain, samples) parts into one buffer."""
    length = max(int(o * RATE) + len(s) for o, g, s in parts)
    out = [0.0] * length
    for offset, gain, samples in parts:
        start = int(offset * RATE)
        for i, v in enumerate(samples):
            out[start + i] += gain * v
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


# ---- the sounds ----------------------------------------------------------------------------

def ui_click():
    return normalise(mix((0, 1.0, tone(1800, 0.035, curve=4, harmonics=((1, 1), (2, 0.3)))),
                         (0, 0.4, noise(0.012, 1, curve=3))), 0.6)


def coin():
    # Two bright bell notes a fifth apart: the classic pick-up chime.
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    return normalise(mix((0.0, 0.8, tone(1318.5, 0.09, curve=2, harmonics=bell)),
                         (0.06, 1.0, tone(1975.5, 0.22, curve=2.5, harmonics=bell))), 0.55)


def gate_whoosh():
    # Filtered noise swelling and fading, with a rising tone under it.
    n = noise(0.45, 2, attack=0.18, curve=1.5, smooth=0.85)
    return normalise(mix((0, 1.0, n), (0.05, 0.25, tone(300, 0.35, attack=0.1, curve=2,
                                                          glide=1.2))), 0.6)


def hit_thud():
    return normalise(mix((0, 1.0, tone(110, 0.14, curve=4, glide=-0.5,
                                       harmonics=((1, 1), (2, 0.25)))),
                         (0, 0.5, noise(0.05, 3, curve=4, smooth=0.6))), 0.6)


def shot():
    return normalise(mix((0, 1.0, noise(0.08, 4, curve=5, smooth=0.3)),
                         (0, 0.6, tone(220, 0.07, curve=5, glide=-0.6))), 0.35)


def knock():
    # A heavy body blow for a knock-back: low thump and a short crunch.
    return normalise(mix((0, 1.0, tone(70, 0.3, curve=3, glide=-0.4,
                                       harmonics=((1, 1), (2, 0.4), (3, 0.15)))),
                         (0, 0.7, noise(0.12, 5, curve=3, smooth=0.5))), 0.75)


def screw_pop():
    return normalise(mix((0, 1.0, tone(600, 0.08, curve=3, glide=1.5)),
                         (0, 0.3, noise(0.02, 6, curve=3))), 0.55)


def break_crunch():
    grains = [(i * 0.025, 0.8 - i * 0.1, noise(0.06, 10 + i, curve=3, smooth=0.4))
              for i in range(6)]
    return normalise(mix((0, 0.8, tone(90, 0.2, curve=3, glide=-0.3)), *grains), 0.65)


def level_complete():
    # A rising major arpeggio and a held chord.
    bell = ((1, 1.0), (2, 0.3), (3, 0.1))
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [(i * 0.11, 0.8, tone(f, 0.25, curve=2, harmonics=bell)) for i, f in enumerate(notes)]
    chord = [(0.44, 0.5, tone(f, 0.7, attack=0.01, curve=2, harmonics=bell))
             for f in (523.25, 659.25, 783.99)]
    return normalise(mix(*parts, *chord), 0.6)


def level_fail():
    # A falling minor line, slightly detuned.
    notes = [392.0, 369.99, 349.23, 293.66]
    parts = [(i * 0.16, 0.8, tone(f, 0.3 if i < 3 else 0.6, curve=2,
                                  harmonics=((1, 1), (2, 0.5), (3, 0.2))))
             for i, f in enumerate(notes)]
    return normalise(mix(*parts), 0.55)


def music_loop():
    # Four short bars (two beats each at 96 a minute, 5 s) of a soft pad, bass and plucks;
    # every note ends inside its bar, so the loop joins without a click.
    beat = 60.0 / 96
    bars = [(261.63, (261.63, 329.63, 392.0)), (220.0, (220.0, 261.63, 329.63)),
            (174.61, (174.61, 220.0, 261.63)), (196.0, (196.0, 246.94, 293.66))]
    length = int(4 * 2 * beat * RATE)
    out = [0.0] * length
    pluck = ((1, 1.0), (2, 0.2))
    for b, (root, chord) in enumerate(bars):
        start = b * 2 * beat
        parts = [(start, 0.22, tone(f, 2 * beat, attack=0.2, curve=0.6)) for f in chord]
        parts.append((start, 0.35, tone(root / 2, 2 * beat, attack=0.02, curve=0.8)))
        for k in range(4):
            f = chord[(k * 2 + b) % 3] * 2
            parts.append((start + k * beat / 2, 0.12, tone(f, beat / 2, curve=3, harmonics=pluck)))
        part = mix(*parts)
        s = int(start * RATE)
        for i, v in enumerate(part):
            if s + i < length:
                out[s + i] += v
    return normalise(out, 0.35)


SOUNDS = {
    "SfxUiClick": ui_click,
    "SfxCoin": coin,
    "SfxGateWhoosh": gate_whoosh,
    "SfxHitThud": hit_thud,
    "SfxShot": shot,
    "SfxKnock": knock,
    "SfxScrewPop": screw_pop,
    "SfxBreakCrunch": break_crunch,
    "SfxLevelComplete": level_complete,
    "SfxLevelFail": level_fail,
    "MusicLoop": music_loop,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
                               for v in samples))


def main():
    sounds = os.path.join(ASSETS, "Sounds")
    clips = os.path.join(ASSETS, "Resources", "Audio")
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(clips, exist_ok=True)
    for name, build in SOUNDS.items():
        write_wav(os.path.join(sounds, name + ".wav"), build())
        asset = {"type": "AudioClip", "fields": {"m_File": "Sounds/%s.wav" % name}}
        with open(os.path.join(clips, name + ".asset.json"), "w") as f:
            json.dump(asset, f, indent=2)
            f.write("\n")
    # The game's one output group for sound effects.
    with open(os.path.join(clips, "SfxGroup.asset.json"), "w") as f:
        json.dump({"type": "AudioGroup", "fields": {"m_Volume": 1.0, "m_Muted": False}}, f,
                  indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
