#!/usr/bin/env python3
"""Makes the quiz's little sounds: content/sounds/*.wav.

Every sound is a few soft tones (a sine with a touch of its octave, so it is not too thin), each with
a quick fade-in and a fade-out, written as mono 16-bit PCM at 22050 Hz. Run it again after changing a
recipe below; the output is the same every time.

    python3 scripts/make_sounds.py [OUTPUT_FOLDER]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
VOLUME = 0.45  # of full scale: the sounds sit under speech and music


def note(name):
    """The frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3,
             "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def tone(start_hz, seconds, end_hz=None, gain=1.0, buzz=0.0, fade_in=0.006, fade_out=None):
    """One tone as a list of samples (-1..1); it glides from start_hz to end_hz when that is given.

    buzz mixes in a soft square-ish edge (odd harmonics) for the "wrong" sound."""
    end_hz = start_hz if end_hz is None else end_hz
    count = int(RATE * seconds)
    fade_out = seconds * 0.6 if fade_out is None else fade_out
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * (i / max(count - 1, 1))
        phase += 2 * math.pi * hz / RATE
        v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        if buzz:
            v += buzz * (math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5)
        v /= 1.25 + buzz * 0.5
        envelope = 1.0
        if t < fade_in:
            envelope = t / fade_in
        left = seconds - t
        if left < fade_out:
            envelope *= (left / fade_out) ** 2  # a soft tail rather than a straight ramp
        out.append(v * envelope * gain)
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix_at(track, samples, at_seconds):
    """Adds samples into track from at_seconds on, growing the track as needed."""
    start = int(RATE * at_seconds)
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, v in enumerate(samples):
        track[start + i] += v
    return track


def sequence(notes, step, length, gain=1.0):
    """Notes one after another, step seconds apart, each ringing for length seconds."""
    track = []
    for k, name in enumerate(notes):
        mix_at(track, tone(note(name), length, gain=gain), k * step)
    return track


# ---- the sounds

def question():
    # A light two-tone "ding-dong" as a new question comes up.
    track = mix_at([], tone(note("E5"), 0.18, gain=0.8), 0)
    return mix_at(track, tone(note("B5"), 0.22, gain=0.7), 0.09)


def correct():
    # Two rising notes: a happy "ta-da".
    track = mix_at([], tone(note("C5"), 0.14), 0)
    return mix_at(track, tone(note("G5"), 0.28), 0.11)


def wrong():
    # A low, gently buzzing fall: "uh-oh", soft rather than harsh.
    return tone(note("A3"), 0.35, end_hz=note("E3"), gain=0.8, buzz=0.6, fade_out=0.25)


def time_up():
    # Two quick ticks and a falling tone: the clock has run out.
    track = mix_at([], tone(note("A5"), 0.05, gain=0.6, fade_out=0.04), 0)
    mix_at(track, tone(note("A5"), 0.05, gain=0.6, fade_out=0.04), 0.1)
    return mix_at(track, tone(note("E5"), 0.3, end_hz=note("A4"), gain=0.8), 0.2)


def game_over():
    # Three falling notes.
    return sequence(["G4", "E4", "C4"], 0.17, 0.26, gain=0.9)


def victory():
    # A rising arpeggio up to the octave, the last note held a little longer.
    track = sequence(["C5", "E5", "G5"], 0.09, 0.16)
    return mix_at(track, tone(note("C6"), 0.32), 0.27)


def click():
    # A very short, bright tap for buttons.
    return tone(note("E6"), 0.1, gain=0.5, fade_in=0.002, fade_out=0.09)


def voice():
    # A tiny soft blip: the game only looks at whether a question has it, then reads the text aloud.
    return tone(note("C5"), 0.1, end_hz=note("D5"), gain=0.3, fade_out=0.08)


def select():
    # A soft, round "pop" as a card is picked up.
    return tone(note("G5"), 0.09, end_hz=note("C6"), gain=0.5, fade_in=0.003, fade_out=0.07)


def level_up():
    # A quick climb of four notes: on to a bigger board.
    return sequence(["C5", "D5", "E5", "G5"], 0.06, 0.12, gain=0.8)


def swap():
    # A quick two-way slide, down and back up: two tiles changing places.
    track = mix_at([], tone(note("E5"), 0.08, end_hz=note("A4"), gain=0.45, fade_in=0.003, fade_out=0.05), 0)
    return mix_at(track, tone(note("A4"), 0.1, end_hz=note("E5"), gain=0.45, fade_in=0.003, fade_out=0.07), 0.07)


SOUNDS = {
    "question": question,
    "correct": correct,
    "wrong": wrong,
    "time_up": time_up,
    "game_over": game_over,
    "victory": victory,
    "click": click,
    "voice": voice,
    "select": select,
    "level_up": level_up,
    "swap": swap,
}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = VOLUME / max(peak, 1.0) * 32767  # never clips, never louder than VOLUME
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * scale))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.relpath(path)}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
