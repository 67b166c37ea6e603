#!/usr/bin/env python3
"""Writes the game's two music loops, assets/music/MainTheme.wav and BattleTheme.wav: short square-and-sine
melodies over a bass line, mono 16 kHz, each an exact number of bars so that it loops without a seam."""
import math
import os
import struct
import wave

RATE = 16000


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis - 9) / 12 + (octave - 4))


def render(melody, bass, beat, lead_square):
    bass_len = len(melody) // len(bass)
    total = int(len(melody) * beat * RATE)
    out = [0.0] * total
    for track, gain, square, length in ((melody, 0.28, lead_square, 1), (bass, 0.22, False, bass_len)):
        for i, n in enumerate(track):
            if n is None:
                continue
            f = note(n)
            start = int(i * length * beat * RATE)
            dur = int(length * beat * RATE)
            for k in range(dur):
                if start + k >= total:
                    break
                t = k / RATE
                env = min(1.0, k / 200) * max(0.0, 1 - k / dur) ** 0.6
                wave_ = math.sin(2 * math.pi * f * t)
                if square:
                    wave_ = 0.6 * (1 if wave_ >= 0 else -1) + 0.4 * wave_
                out[start + k] += gain * env * wave_
    return out


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


main_melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5", "E5", "G5", "C6", "B5", "A5", "G5", "E5", None,
               "F5", "A5", "C6", "A5", "G5", "E5", "D5", "E5", "C5", "D5", "E5", "G5", "D5", "C5", "C5", None]
main_bass = ["C3", "A2", "F2", "G2", "F2", "C3", "G2", "C3"]
battle_melody = ["A4", "A4", "C5", "A4", "D5", "A4", "E5", "D5", "C5", "C5", "E5", "C5", "G5", "F5", "E5", "D5",
                 "A4", "A4", "C5", "A4", "D5", "A4", "E5", "G5", "F5", "E5", "D5", "C5", "B4", "C5", "A4", None]
battle_bass = ["A2", "A2", "C3", "C3", "A2", "A2", "E2", "E2", "A2", "A2", "C3", "C3", "D3", "D3", "E2", "E2"]

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "music")
os.makedirs(here, exist_ok=True)
write(os.path.join(here, "MainTheme.wav"), render(main_melody, main_bass, 0.25, False))
write(os.path.join(here, "BattleTheme.wav"), render(battle_melody, battle_bass, 0.18, True))
