"""Helpers every module's sounds are made with (22050 Hz, mono, 16-bit WAV in data/sounds/).

A module's sound file (tools/sounds/<module>.py) declares groups of sounds:

    from .kit import envelope, seconds, sound_group, speak, tone, write

    @sound_group("spa")
    def make_spa():
        write("water_drop", [tone(t, 880) * envelope(t, 0.005, 0.08) for t in seconds(0.3)])
        speak("well_done", "Well done!")            # data/sounds/well_done.wav, spoken

Synthesised sounds are lists of samples (any scale: write() normalises them to PEAK), so the
same code gives the same bytes on every run. Sounds name their clip by the file's stem, as the
scenes' AudioSource "clip" does ("well_done").

Spoken words: speak(name, words) runs espeak-ng (Debian package espeak-ng) with a bright,
friendly voice, trims the silence around the words and writes the WAV like any other sound.
Speech depends on the espeak-ng version, so a spoken WAV is made once and committed: while the
file exists speak() leaves it alone, and `tools/make_sounds.py --respeak` makes it again (after
changing the words or the voice). Keep words few and simple: our players are four.
"""
import math
import pathlib
import shutil
import subprocess
import tempfile
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "sounds"
PEAK = 0.55            # headroom: children's tablets are loud and their speakers distort

# The voice of spoken words: espeak-ng's American English with a female variant, pitched up and
# a little slow, so it sounds like a kind grown-up talking to a small child.
VOICE = "en-us+f3"
PITCH = 70
SPEED = 135

GROUPS = []            # (module, group, function) in the order the modules declare them
WRITTEN = []           # the names written this run
RESPEAK = False        # set by make_sounds.py --respeak: speak() makes existing words again


def sound_group(name):
    """Declares the decorated function (no arguments) as one group of its module's sounds;
    tools/make_sounds.py calls it, and `--only NAME` picks it out."""
    def register(fn):
        GROUPS.append((fn.__module__.rsplit(".", 1)[-1], name, fn))
        return fn
    return register


def seconds(length):
    """The sample times of a sound `length` seconds long."""
    return [i / RATE for i in range(int(RATE * length))]


def tone(t, freq):
    """A sine of `freq` Hz at time t."""
    return math.sin(2 * math.pi * freq * t)


def envelope(t, attack, decay):
    """A quick rise and an exponential fall: no clicks at the start, no tail that drags on."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def write(name, samples):
    """Writes data/sounds/<name>.wav, scaled so its loudest sample sits at PEAK."""
    top = max(abs(v) for v in samples) or 1.0
    frames = b"".join(int(v / top * PEAK * 32767).to_bytes(2, "little", signed=True) for v in samples)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / (name + ".wav")), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    WRITTEN.append(name)


def speak(name, words, voice=VOICE, pitch=PITCH, speed=SPEED):
    """Writes data/sounds/<name>.wav saying `words`, unless it exists (see the top of this file)."""
    if (OUT / (name + ".wav")).exists() and not RESPEAK:
        return
    if shutil.which("espeak-ng") is None:
        raise SystemExit(f"speak({name!r}): espeak-ng is not installed (apt-get install -y espeak-ng)")
    with tempfile.TemporaryDirectory() as tmp:
        raw = pathlib.Path(tmp) / "words.wav"
        # An argument vector, never a shell: the words are only ever words.
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", str(raw), "--", words],
                       check=True)
        with wave.open(str(raw), "rb") as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
                raise SystemExit(f"speak({name!r}): espeak-ng gave {w.getnchannels()} channels, "
                                 f"{8 * w.getsampwidth()} bits at {w.getframerate()} Hz; "
                                 f"expected mono 16-bit {RATE} Hz")
            data = w.readframes(w.getnframes())
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) / 32768 for i in range(0, len(data), 2)]
    write(name, trim(samples))


def trim(samples, floor=0.01, margin=0.03):
    """Cuts the silence before and after a sound, keeping `margin` seconds of it on each side."""
    loud = [i for i, v in enumerate(samples) if abs(v) > floor]
    if not loud:
        return samples
    keep = int(RATE * margin)
    return samples[max(loud[0] - keep, 0):loud[-1] + keep + 1]
