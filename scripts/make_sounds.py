#!/usr/bin/env python3
"""Makes the games' little sounds and their two music loops: content/sounds/*.wav.

Every sound is a few soft tones (a sine with a touch of its octave, so it is not too thin), each with
a quick fade-in and a fade-out, written as mono 16-bit PCM at 22050 Hz. The music loops are gentle
pentatonic tunes over soft chords, a whole number of bars long; a note still ringing at the end of the
loop carries on at its start, so the loop plays on without a seam.

Loudness is measured as people hear it (K-weighted, in LUFS, as broadcast meters do): every sound that
is played comes out at the same momentary loudness, and the music loops 10 LU under it, so they sit
under the sounds and the voice. The script prints each file's peak and loudness. Run it again after
changing a recipe below; the output is the same every time. With --check it writes nothing and fails
when a file differs from what it makes, or a loudness or peak is off (a test runs it so). With
--stamp FILE as well, a check that passes writes a digest of this script and the files into FILE, and
the next check on the very same script and files passes at once, without making the sounds again.

    python3 scripts/make_sounds.py [--check [--stamp FILE]] [OUTPUT_FOLDER]
"""

import hashlib
import math
import os
import struct
import sys
import wave

RATE = 22050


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


# ---- the music loops

def soft_note(hz, seconds, attack, decay, release, gain=1.0):
    """A round note for the music: a sine with a little of its octave and twelfth, rising over attack
    seconds, then dying away (a time constant of decay seconds; 0 holds it) and fading out over the last
    release seconds."""
    count = int(RATE * seconds)
    step = 2 * math.pi * hz / RATE
    out = []
    for i in range(count):
        t = i / RATE
        phase = step * i
        v = (math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.05 * math.sin(3 * phase)) / 1.23
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        if decay > 0:
            envelope *= math.exp(-t / decay)
        left = seconds - t
        if left < release:
            envelope *= math.sin(0.5 * math.pi * left / release) ** 2  # eases out to nothing
        out.append(v * envelope * gain)
    return out


def mix_round(track, samples, start):
    """Adds samples into a loop of fixed length from sample start on; what runs past the end goes on
    at the beginning, as it would when the loop plays again."""
    size = len(track)
    for i, v in enumerate(samples):
        track[(start + i) % size] += v


def music_loop(bpm, bars, chords, parts):
    """A loop of whole bars of four beats. chords is one chord (a list of notes) per bar; parts are
    (notes, make) pairs where notes is a list of (note or None for a rest, beats) played one after
    another from the first beat, and make(hz, seconds) gives the samples of one note."""
    beat = round(RATE * 60 / bpm)  # a whole number of samples, so every bar is exactly as long
    track = [0.0] * (beat * 4 * bars)
    for bar, chord in enumerate(chords):
        for name in chord:
            mix_round(track, pad(note(name), beat * 4 / RATE), bar * beat * 4)
    for notes, make in parts:
        at = 0.0
        for name, beats in notes:
            if name is not None:
                mix_round(track, make(note(name), beats * beat / RATE), round(at * beat))
            at += beats
        assert abs(at - 4 * bars) < 1e-9, "a part must fill the loop exactly"
    return track


def pad(hz, seconds):
    # A chord note: swells in slowly and rings a little into the next bar, where the next chord takes over.
    return soft_note(hz, seconds + 0.6, attack=0.35, decay=0, release=0.9, gain=0.12)


def bell(hz, seconds):
    # A melody note: a gentle strike that dies away, like a soft mallet on wood.
    return soft_note(hz, max(seconds, 0.5) + 0.4, attack=0.015, decay=0.55, release=0.35, gain=0.55)


def pluck(hz, seconds):
    # A short, quiet note for the accompaniment.
    return soft_note(hz, seconds + 0.15, attack=0.008, decay=0.18, release=0.12, gain=0.3)


def bass(hz, seconds):
    return soft_note(hz, seconds + 0.2, attack=0.02, decay=0.8, release=0.25, gain=0.38)


C, AM, F, G, DM = (["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"],
                   ["D4", "F4", "A4"])


def music_menu():
    # Eight slow bars: C, Am, F, G twice over, and a tune on the pentatonic scale (C D E G A).
    tune = [("G4", 1), ("C5", 1), ("E5", 2),
            ("D5", 1), ("E5", 1), ("C5", 2),
            ("A4", 1), ("C5", 1), ("D5", 1), ("C5", 1),
            ("D5", 3), (None, 1),
            ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1),
            ("E5", 2), ("D5", 1), ("C5", 1),
            ("D5", 1), ("C5", 1), ("A4", 2),
            ("G4", 3), (None, 1)]
    roots = [("C3", 4), ("A2", 4), ("F2", 4), ("G2", 4)] * 2
    return music_loop(84, 8, [C, AM, F, G] * 2, [(tune, bell), (roots, bass)])


def music_play():
    # A little livelier: eight bars of C, G, Am, F (then F, G to come round), a busier tune and a
    # broken chord under it in quavers.
    tune = [("E5", 1), ("G5", 0.5), ("E5", 0.5), ("D5", 1), ("C5", 1),
            ("D5", 1.5), ("G4", 0.5), ("D5", 1), (None, 1),
            ("E5", 0.5), ("D5", 0.5), ("C5", 1), ("A4", 1), ("C5", 1),
            ("A4", 1), ("C5", 0.5), ("D5", 0.5), ("C5", 2),
            ("G5", 1), ("A5", 0.5), ("G5", 0.5), ("E5", 1), ("C5", 1),
            ("D5", 1.5), ("E5", 0.5), ("D5", 1), ("G4", 1),
            ("A4", 1), ("C5", 1), ("D5", 1), ("E5", 1),
            ("D5", 2), (None, 2)]
    chords = [C, G, AM, F, C, G, F, G]
    broken = []
    for chord in chords:
        low, mid, high = chord
        broken += [(low, 0.5), (high, 0.5), (mid, 0.5), (high, 0.5)] * 2
    roots = [(r, 2) for r in ("C3", "C3", "G2", "G2", "A2", "A2", "F2", "F2",
                              "C3", "C3", "G2", "G2", "F2", "F2", "G2", "G2")]
    return music_loop(108, 8, chords, [(tune, bell), (broken, pluck), (roots, bass)])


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

# Sounds that are never played, only looked at (voice marks a text to read aloud): they are left as made.
MARKERS = {"voice"}

MUSIC = {
    "music_menu": music_menu,
    "music_play": music_play,
}

# Loudness as people hear it (the K-weighted loudness of broadcast meters, in LUFS): every sound that is
# played is brought to the same momentary loudness, so no sound is louder than another, and the music
# loops to a short-term loudness well under it, so they sit under the sounds and the voice.
SOUND_LOUDNESS = -18.0
MUSIC_LOUDNESS = -28.0
TOLERANCE = 0.5  # LU either way
PEAK_LIMIT = 0.8  # of full scale: no sound comes near clipping


def biquad(samples, b, a):
    """Filters samples through one second-order section (a[0] is 1)."""
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighted(samples):
    """The two filters of the loudness meters' K-weighting, worked out for this sample rate: a shelf
    of +4 dB above about 1.7 kHz (the head's effect on what the ear hears) and a gentle high-pass at 38 Hz."""
    gain, q, hz = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    a_ = 10 ** (gain / 40)
    w = 2 * math.pi * hz / RATE
    alpha = math.sin(w) / (2 * q)
    cos, root = math.cos(w), 2 * math.sqrt(a_) * alpha
    a0 = (a_ + 1) - (a_ - 1) * cos + root
    shelf_b = [a_ * ((a_ + 1) + (a_ - 1) * cos + root) / a0, -2 * a_ * ((a_ - 1) + (a_ + 1) * cos) / a0,
               a_ * ((a_ + 1) + (a_ - 1) * cos - root) / a0]
    shelf_a = [1.0, 2 * ((a_ - 1) - (a_ + 1) * cos) / a0, ((a_ + 1) - (a_ - 1) * cos - root) / a0]
    q, hz = 0.5003270373253953, 38.13547087613982
    w = 2 * math.pi * hz / RATE
    alpha, cos = math.sin(w) / (2 * q), math.cos(w)
    a0 = 1 + alpha
    pass_b = [(1 + cos) / 2 / a0, -(1 + cos) / a0, (1 + cos) / 2 / a0]
    pass_a = [1.0, -2 * cos / a0, (1 - alpha) / a0]
    return biquad(biquad(samples, shelf_b, shelf_a), pass_b, pass_a)


def loudest_window(samples, seconds, looped=False):
    """The loudness (LUFS) of the loudest window of that many seconds, windows a tenth of a second apart.
    A sound shorter than the window is heard with the silence around it; a loop wraps round."""
    weighted = k_weighted(samples * 2 if looped else samples)
    if looped:
        weighted = weighted[len(samples):]  # the filters have settled over the first time round
    size, hop = int(RATE * seconds), int(RATE * 0.1)
    squares = [v * v for v in weighted]
    if looped:
        squares += squares[:size]
    else:
        squares = [0.0] * (size - hop) + squares + [0.0] * (size - hop)
    sums = [0.0]
    for v in squares:
        sums.append(sums[-1] + v)
    best = max(sums[i + size] - sums[i] for i in range(0, max(1, len(squares) - size + 1), hop))
    return -0.691 + 10 * math.log10(max(best / size, 1e-12))


def momentary(samples, looped=False):
    return loudest_window(samples, 0.4, looped)


def short_term(samples, looped=False):
    return loudest_window(samples, 3.0, looped)


def to_loudness(samples, measure, target, looped=False):
    """The samples scaled so that measure gives target."""
    scale = 10 ** ((target - measure(samples, looped)) / 20)
    return [v * scale for v in samples]


def wav_bytes(values):
    return b"".join(struct.pack("<h", v) for v in values)


def to_values(samples):
    """Samples (-1..1) as the whole numbers of 16-bit PCM."""
    return [int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples]


def write_wav(path, values):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(wav_bytes(values))


def seam(values):
    """The jump from the last sample back to the first, against the largest jump inside the loop:
    a seamless loop's is no larger."""
    inside = max(abs(b - a) for a, b in zip(values, values[1:]))
    return abs(values[0] - values[-1]), inside


def made(name, make):
    """A sound's samples, brought to its loudness."""
    samples = make()
    if name in MUSIC:
        samples = to_loudness(samples, short_term, MUSIC_LOUDNESS, looped=True)
    elif name not in MARKERS:
        samples = to_loudness(samples, momentary, SOUND_LOUDNESS)
    return samples


def measured(name, values):
    """A written sound as it is played (from the whole numbers in the file): its peak, which loudness
    it is held to ("short-term" for a loop, "momentary" for a sound), that loudness, and its target."""
    floats = [v / 32767 for v in values]
    peak = max(abs(v) for v in floats)
    if name in MUSIC:
        return peak, "short-term", short_term(floats, looped=True), MUSIC_LOUDNESS
    target = None if name in MARKERS else SOUND_LOUDNESS
    return peak, "momentary", momentary(floats), target


def problems(name, values, measure):
    """What is wrong with a written sound's loudness, peak or loop, as lines of text."""
    peak, kind, level, target = measure
    found = []
    if peak > PEAK_LIMIT:
        found.append(f"{name}: peak {peak:.3f} over {PEAK_LIMIT}")
    if target is not None and abs(level - target) > TOLERANCE:
        found.append(f"{name}: {kind} loudness {level:.1f} LUFS, not {target}")
    if name in MUSIC:
        jump, inside = seam(values)
        if jump > inside:
            found.append(f"{name}: the loop jumps by {jump} where it comes round")
    return found


def describe(path, values, measure):
    peak, kind, level, _ = measure
    return f"{os.path.relpath(path)}: {len(values) / RATE:.2f} s, peak {peak:.3f}, loudest {kind} {level:.1f} LUFS"


def read_wav(path):
    with wave.open(path, "rb") as source:
        frames = source.readframes(source.getnframes())
    return [v[0] for v in struct.iter_unpack("<h", frames)]


def digest(folder):
    """What a check's verdict rests on: this script, the Python that runs it (its arithmetic makes the
    samples) and every file the script makes, each named; a missing file counts as such."""
    h = hashlib.sha256()
    with open(os.path.abspath(__file__), "rb") as script:
        h.update(script.read())
    h.update(sys.version.encode())
    for name in {**SOUNDS, **MUSIC}:
        path = os.path.join(folder, name + ".wav")
        h.update(b"\0" + name.encode() + b"\0")
        if os.path.isfile(path):
            with open(path, "rb") as sound:
                h.update(hashlib.sha256(sound.read()).digest())
        else:
            h.update(b"missing")
    return h.hexdigest()


def read_stamp(path):
    try:
        with open(path, encoding="ascii") as stamp:
            return stamp.read().strip()
    except (OSError, UnicodeDecodeError):
        return None


def write_stamp(path, value):
    """Written whole or not at all: a check stopped halfway leaves no stamp that passes."""
    partial = path + ".partial"
    with open(partial, "w", encoding="ascii") as stamp:
        stamp.write(value + "\n")
    os.replace(partial, path)


def parse_args(argv):
    """(check, stamp file or None, output folder or None); exits with the usage on anything else."""
    check, stamp, folders = False, None, []
    rest = list(argv)
    while rest:
        arg = rest.pop(0)
        if arg == "--check":
            check = True
        elif arg == "--stamp" and rest:
            stamp = rest.pop(0)
        elif arg.startswith("--") or folders:
            sys.exit("usage: make_sounds.py [--check [--stamp FILE]] [OUTPUT_FOLDER]")
        else:
            folders.append(arg)
    if stamp and not check:
        sys.exit("make_sounds.py: --stamp goes with --check")
    return check, stamp, folders[0] if folders else None


def main():
    """Makes every sound into the folder (default content/sounds/); with --check, makes them in memory
    and fails when a file there differs from what the script makes, or a loudness is off."""
    here = os.path.dirname(os.path.abspath(__file__))
    check, stamp, folder = parse_args(sys.argv[1:])
    folder = folder or os.path.join(here, "..", "content", "sounds")
    before = digest(folder) if stamp else None
    if stamp and read_stamp(stamp) == before:
        print(f"{os.path.relpath(folder)}: unchanged since the last check that passed ({stamp})")
        return
    found = []
    for name, make in {**SOUNDS, **MUSIC}.items():
        path = os.path.join(folder, name + ".wav")
        values = to_values(made(name, make))
        if check:
            if not os.path.exists(path) or read_wav(path) != values:
                found.append(f"{os.path.relpath(path)}: not what scripts/make_sounds.py makes; run it again")
        else:
            os.makedirs(folder, exist_ok=True)
            write_wav(path, values)
        measure = measured(name, values)
        found += problems(name, values, measure)
        print(describe(path, values, measure))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        sys.exit(1)
    if stamp:
        write_stamp(stamp, before)


if __name__ == "__main__":
    main()
