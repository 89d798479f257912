#!/usr/bin/env python3
"""Writes the game's music: a score per track as a MIDI file, rendered with fluidsynth and the
General MIDI sound font, cut to one seamless loop and encoded as Ogg Vorbis.

    scripts/make_music.py [--out content/music] [--keep-midi DIR] [TRACK...]

Tracks: menu, town1, town2, town3 (all when none is named). Needs fluidsynth, fluid-soundfont-gm,
sox and vorbis-tools (scripts/install-deps.sh installs them).

Each score is played three times in a row; the middle pass is kept, so that its start already holds
the previous pass's reverb and ringing notes and its end runs straight on into its own start: the
loop has no gap and no click. Loop lengths are whole multiples of the synthesiser's 64-sample block
at 44.1 kHz, so every pass lands on the same sample grid.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RATE = 44100
TICKS = 480  # per beat
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# General MIDI programs (0-based) and drum keys.
EPIANO, FINGER_BASS, PICK_BASS, SYNTH_BASS = 4, 33, 34, 38
NYLON, CLEAN_GUITAR, MUTED_GUITAR, OVERDRIVE = 24, 27, 28, 29
STRINGS, SYNTH_STRINGS, BRASS, SYNTH_BRASS, ORGAN, VIBES, MARIMBA = 48, 50, 61, 62, 16, 11, 12
SQUARE_LEAD, SAW_LEAD, WARM_PAD = 80, 81, 89
KICK, SNARE, CLAP, HAT, OPEN_HAT, RIDE, SHAKER, CONGA_HI, CONGA_LO = 36, 38, 39, 42, 46, 51, 70, 63, 64

CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
          "sus": (0, 5, 7)}
NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
              "Ab": 8, "A": 9, "Bb": 10, "B": 11}


def chord(name):
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    return NOTE_NAMES[root], CHORDS[name[len(root):]]


class Score:
    def __init__(self, bpm, bars):
        self.bpm, self.bars = bpm, bars
        self.events = []  # (tick, order, bytes)
        self.programs = {}

    def program(self, channel, program, volume=100, pan=64):
        self.programs[channel] = (program, volume, pan)

    def note(self, channel, key, start_beats, length_beats, velocity):
        on = round(start_beats * TICKS)
        off = max(on + 1, round((start_beats + length_beats) * TICKS) - 1)
        self.events.append((on, 1, bytes([0x90 | channel, key, velocity])))
        self.events.append((off, 0, bytes([0x80 | channel, key, 0])))

    def loop_beats(self):
        return self.bars * 4

    def midi(self, passes):
        """A type-0 MIDI file playing the score `passes` times back to back."""
        body = bytearray()

        def var(n):
            out = [n & 0x7F]
            n >>= 7
            while n:
                out.append(0x80 | (n & 0x7F))
                n >>= 7
            return bytes(reversed(out))

        tempo = round(60_000_000 / self.bpm)
        timed = [(0, -2, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))]
        for ch, (prog, vol, pan) in sorted(self.programs.items()):
            timed.append((0, -1, bytes([0xC0 | ch, prog])))
            timed.append((0, -1, bytes([0xB0 | ch, 7, vol])))
            timed.append((0, -1, bytes([0xB0 | ch, 10, pan])))
            timed.append((0, -1, bytes([0xB0 | ch, 91, 40])))  # reverb send
        span = self.loop_beats() * TICKS
        for p in range(passes):
            timed += [(t + p * span, o, e) for t, o, e in self.events]
        # Two beats of silence after the last pass let its tail ring out.
        timed.append((passes * span + 2 * TICKS, 9, b"\xff\x2f\x00"))
        timed.sort(key=lambda e: (e[0], e[1]))
        now = 0
        for t, _, e in timed:
            body += var(t - now) + e
            now = t
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        return header + b"MTrk" + struct.pack(">I", len(body)) + bytes(body)

    def loop_samples(self):
        samples = self.loop_beats() * 60 * RATE / self.bpm
        if samples != int(samples) or int(samples) % 64:
            sys.exit(f"make_music: {self.bars} bars at {self.bpm} bpm is not a whole number of 64-sample blocks")
        return int(samples)


def drums(s, bar, pattern, velocity=90):
    """`pattern`: {key: "x.x." string of sixteenths (x loud, o soft)}."""
    for key, steps in pattern.items():
        for i, c in enumerate(steps):
            if c in "xo":
                s.note(9, key, bar * 4 + i * 0.25, 0.25, velocity if c == "x" else velocity * 2 // 3)


def arpeggio(s, channel, bar, name, octave, order, step, velocity, length=None):
    root, tones = chord(name)
    keys = [12 * octave + root + t for t in tones] + [12 * (octave + 1) + root]
    for i, k in enumerate(order):
        if k is None:
            continue
        s.note(channel, keys[k % len(keys)], bar * 4 + i * step, length or step * 0.9, velocity)


def block_chord(s, channel, bar, name, octave, start, length, velocity):
    root, tones = chord(name)
    for t in tones:
        s.note(channel, 12 * octave + root + t, bar * 4 + start, length, velocity)


def bass_line(s, channel, bar, name, octave, rhythm, velocity):
    """`rhythm`: (beat, length, degree) with degree 0 root, 1 fifth, 2 octave."""
    root, tones = chord(name)
    degrees = (0, 7, 12, tones[1])
    for beat, length, d in rhythm:
        s.note(channel, 12 * octave + root + degrees[d], bar * 4 + beat, length, velocity)


def menu():
    s = Score(bpm=90, bars=8)
    s.program(0, EPIANO, 90, 54)
    s.program(1, FINGER_BASS, 100)
    s.program(2, WARM_PAD, 60, 76)
    s.program(3, VIBES, 70, 84)
    progression = ["Fmaj7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Em7", "Dm7", "G7"]
    melody = [(0, 76), (1.5, 77), (2, 79), (3, 76), None, (0.5, 74), (1, 72), (2.5, 71)]
    for bar, name in enumerate(progression):
        block_chord(s, 0, bar, name, 4, 0, 1.4, 62)
        block_chord(s, 0, bar, name, 4, 2.5, 1.4, 56)
        block_chord(s, 2, bar, name, 4, 0, 3.95, 50)
        bass_line(s, 1, bar, name, 2, [(0, 1.4, 0), (1.5, 0.5, 1), (2.5, 1.4, 0), (3.5, 0.45, 2)], 84)
        drums(s, bar, {HAT: "x.o.x.o.x.o.x.oo", KICK: "x.......x.x.....", SNARE: "....x.......x..."}, 60)
    for bar in range(8):
        phrase = melody[:4] if bar % 2 == 0 else melody[5:]
        shift = -2 if bar >= 4 else 0
        for beat, key in phrase:
            s.note(3, key + shift, bar * 4 + beat, 0.9, 70)
    return s


def town1():
    s = Score(bpm=100, bars=16)
    s.program(0, CLEAN_GUITAR, 85, 44)
    s.program(1, FINGER_BASS, 105)
    s.program(2, BRASS, 80, 84)
    s.program(3, ORGAN, 55, 64)
    progression = ["Am7", "Am7", "D7", "D7", "Am7", "Am7", "E7", "D7"] * 2
    stab = [0, None, 2, None, None, 1, None, 2]
    for bar, name in enumerate(progression):
        arpeggio(s, 0, bar, name, 4, stab, 0.5, 74, 0.3)
        bass_line(s, 1, bar, name, 2, [(0, 0.7, 0), (0.75, 0.25, 0), (1.5, 0.5, 2), (2.5, 0.5, 1), (3, 0.4, 3),
                                        (3.5, 0.45, 0)], 92)
        block_chord(s, 3, bar, name, 4, 0, 3.9, 45)
        fill = bar % 8 == 7
        drums(s, bar, {KICK: "x..x..x...x..x..", SNARE: "....x.......x.xx" if fill else "....x.......x...",
                       HAT: "xoxoxoxoxoxoxoxo"}, 82)
        if bar >= 8 and bar % 2 == 0:
            root, _ = chord(name)
            for beat, off in ((0.5, 12), (1, 15), (1.5, 19), (3, 17)):
                s.note(2, 48 + root + off, bar * 4 + beat, 0.4, 84)
    return s


def town2():
    s = Score(bpm=105, bars=16)
    s.program(0, MUTED_GUITAR, 90, 40)
    s.program(1, PICK_BASS, 105)
    s.program(2, SYNTH_STRINGS, 70, 88)
    s.program(3, SQUARE_LEAD, 55, 64)
    progression = ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Gm", "A7"] * 2
    for bar, name in enumerate(progression):
        arpeggio(s, 0, bar, name, 4, [0, 0, 1, 0, 2, 0, 1, 3] * 2, 0.25, 70, 0.2)
        bass_line(s, 1, bar, name, 2, [(i * 0.5, 0.4, 0 if i % 4 else 2) for i in range(8)], 88)
        block_chord(s, 2, bar, name, 4, 0, 3.9, 52)
        drums(s, bar, {KICK: "x.....x.x.......", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.xo",
                       CONGA_HI: "..o...o...o..o.."}, 84)
        if bar >= 8:
            root, tones = chord(name)
            line = [0, 2, 1, 2] if bar % 2 == 0 else [2, 1, 0, None]
            for i, d in enumerate(line):
                if d is not None:
                    s.note(3, 62 + root + tones[d], bar * 4 + i, 0.8, 66)
    return s


def town3():
    s = Score(bpm=120, bars=16)
    s.program(0, OVERDRIVE, 70, 42)
    s.program(1, SYNTH_BASS, 100)
    s.program(2, SYNTH_BRASS, 75, 86)
    s.program(3, SAW_LEAD, 50, 64)
    progression = ["Em", "Em", "C", "D", "Em", "Em", "Am", "B7"] * 2
    for bar, name in enumerate(progression):
        root, _ = chord(name)
        for i in range(8):  # power chords on the eighths
            for off in (0, 7):
                s.note(0, 40 + root + off, bar * 4 + i * 0.5, 0.35, 72 if i % 2 == 0 else 58)
        bass_line(s, 1, bar, name, 2, [(i * 0.5, 0.45, 0 if i != 7 else 1) for i in range(8)], 92)
        if bar % 2 == 1:
            block_chord(s, 2, bar, name, 4, 2, 1.8, 70)
        fill = bar % 4 == 3
        drums(s, bar, {KICK: "x...x...x...x.x." if fill else "x...x...x...x...",
                       SNARE: "....x.......xxxx" if fill else "....x.......x...",
                       OPEN_HAT: "..x...x...x...x."}, 86)
        if bar >= 8:
            line = [0, 3, 7, 10] if bar % 2 == 0 else [12, 10, 7, None]
            for i, off in enumerate(line):
                if off is not None:
                    s.note(3, 64 + root + off, bar * 4 + i, 0.9, 70)
    return s


TRACKS = {"menu": menu, "town1": town1, "town2": town2, "town3": town3}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def render(name, score, out_dir, keep_midi, tmp):
    mid = os.path.join(tmp, name + ".mid")
    with open(mid, "wb") as f:
        f.write(score.midi(passes=3))
    if keep_midi:
        shutil.copy(mid, os.path.join(keep_midi, name + ".mid"))
    wav = os.path.join(tmp, name + ".wav")
    run(["fluidsynth", "-q", "-n", "-i", "-T", "wav", "-r", str(RATE), "-g", "0.6",
         "-o", "synth.cpu-cores=1", "-F", wav, SOUND_FONT, mid])
    n = score.loop_samples()
    loop = os.path.join(tmp, name + ".loop.wav")
    # The middle pass, peak-normalised to -3 dBFS: loudness in the mix is the music source's volume.
    run(["sox", wav, loop, "trim", f"{n}s", f"{n}s", "norm", "-3"])
    ogg = os.path.join(out_dir, name + ".ogg")
    run(["oggenc", "-Q", "-q", "1", "--resample", str(RATE), "-o", ogg,
         "-c", f"TITLE={name}", "-c", "LICENSE=MIT; instrument samples from FluidR3 GM, (c) 2000-2002, 2008 Frank Wen, MIT", "-c", f"LOOP_SAMPLES={n}", loop])
    print(f"{ogg}: {n} samples ({n / RATE:.2f} s), {os.path.getsize(ogg) // 1024} KiB")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "content", "music"))
    ap.add_argument("--keep-midi", help="also write the MIDI scores to this folder")
    ap.add_argument("tracks", nargs="*", help=", ".join(TRACKS))
    args = ap.parse_args()
    for name in args.tracks:
        if name not in TRACKS:
            sys.exit(f"make_music: no track '{name}' ({', '.join(TRACKS)})")
    for tool in ("fluidsynth", "sox", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"make_music: {tool} is missing (scripts/install-deps.sh installs it)")
    if not os.path.exists(SOUND_FONT):
        sys.exit(f"make_music: {SOUND_FONT} is missing (package fluid-soundfont-gm)")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in args.tracks or TRACKS:
            render(name, TRACKS[name](), args.out, args.keep_midi, tmp)


if __name__ == "__main__":
    main()
