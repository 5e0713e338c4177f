#!/usr/bin/python3
"""The sound cues, heard from outside: what the program plays into a virtual
sound server's null sink is recorded from before the program starts and taken
apart into sounds, each told by its length and its pitch.

The shipped cues: playin.wav, a 0.48 s chime rising from 660 to 880 Hz, plays
as the bubble comes in; playoff.wav, a 0.53 s chime falling from 784 to 523 Hz,
as it leaves (before the slide when its time is up, after it for a chevron click).

Run one test:  /usr/bin/python3 test_sound.py SoundTest.test_chevron_plays_out_cue_after_the_slide
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import array
import contextlib
import io
import math
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import ROOT, BubbleGeometry, Desktop, stays_false  # noqa: E402

RESOURCES = os.path.join(ROOT, "resources")
BELL = "/usr/share/sounds/freedesktop/stereo/bell.oga"
THEKR = "الحمد لله\nسبحان الله\n"
CHEVRON_POINT = (224, 60)  # window-relative, the middle of the chevron

# Samples quieter than this (about -60 dBFS) are silence; the null sink's
# silence is all zeros.
QUIET = 32
# Shorter pauses than this are inside one sound.
GAP = 0.05
LENGTH_TOLERANCE = 0.05
# Between the recording's clock and the window events' clock.
TIMING_TOLERANCE = 0.2

# name: (length in s, pitch early on, pitch near the end, in Hz)
CUES = {
    "in": (0.48, 660, 880),
    "out": (0.53, 784, 523),
    "tone": (1.0, 440, 440),
}


def shipped(name):
    with open(os.path.join(RESOURCES, name), "rb") as f:
        return f.read()


def shipped_cues():
    return {"playin.wav": shipped("playin.wav"), "playoff.wav": shipped("playoff.wav")}


def tone(hz, seconds, rate=44100):
    """A WAV file's bytes: a plain sine tone."""
    samples = array.array("h", (round(12000 * math.sin(2 * math.pi * hz * i / rate))
                                for i in range(round(seconds * rate))))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())
    return out.getvalue()


def float_tone(hz, seconds, rate=44100):
    """The same tone as a WAV file of 32-bit floating-point samples (format
    3), which the sound library does not play."""
    samples = array.array("f", (0.4 * math.sin(2 * math.pi * hz * i / rate)
                                for i in range(round(seconds * rate)))).tobytes()
    fmt = struct.pack("<HHIIHH", 3, 1, rate, rate * 4, 4, 32)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + \
        b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


class Sound:
    """One sound in a recording: its start in the recording and its length (s)."""

    def __init__(self, samples, rate, start):
        self.samples, self.rate, self.start = samples, rate, start
        self.length = len(samples) / rate

    def pitch(self, frm, to):
        """The frequency (Hz) between frm and to seconds into the sound, from
        its zero crossings: right for a plain tone."""
        part = self.samples[int(frm * self.rate):int(to * self.rate)]
        crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
        return crossings / 2 / (len(part) / self.rate)

    def __repr__(self):
        return (f"<Sound at {self.start:.3f} s, {self.length:.3f} s long, "
                f"{self.pitch(0.01, 0.1):.0f} Hz then "
                f"{self.pitch(0.5 * self.length, 0.9 * self.length):.0f} Hz>")


def sounds_in(path):
    """The sounds in a 16-bit WAV file (its first channel), in order."""
    with wave.open(path) as w:
        assert w.getsampwidth() == 2, f"{path}: not 16-bit"
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))[::channels]
    loud = [i for i, s in enumerate(samples) if abs(s) > QUIET]
    runs = []
    for i in loud:
        if runs and i - runs[-1][1] <= GAP * rate:
            runs[-1][1] = i
        else:
            runs.append([i, i])
    return [Sound(samples[a:b + 1], rate, a / rate) for a, b in runs]


class SoundTest(unittest.TestCase):
    def start(self, files, env=None, sound=True, case="", stack=None):
        """A desktop recording its sound and window events, then the program
        in a folder holding thekr.txt and the given files. The desktop lasts
        as long as the test, or as the stack if one is given."""
        enter = stack.enter_context if stack else self.enterContext
        self.desk = enter(Desktop(self.name(case), sound=sound, a11y=False))
        self.geo = BubbleGeometry(self.desk.work_area())
        self.log = self.desk.events()
        self.rec = None
        if sound:
            self.rec = self.desk.record_sound("heard")
            self.rec.wait_running()
        self.prog = self.desk.start_program(files={"thekr.txt": THEKR, **files}, env=env)
        self.bubble = self.desk.wait_bubble(self.prog).id

    def name(self, case=""):
        return f"{type(self).__name__}.{self._testMethodName}" + (f".{case}" if case else "")

    def reached(self, left, timeout):
        """The time the bubble first reached this left edge."""
        hits = self.log.wait_for(
            lambda log: [t for t, x, _ in log.path(self.bubble) if x == left], timeout,
            message=f"the bubble never reached left={left}; its path: "
                    f"{self.log.path(self.bubble)}")
        return hits[0]

    def come_and_go_by_chevron(self, stay=1.0):
        """Waits for the bubble to come in, clicks its chevron once the in cue
        is over (`stay` s after the slide in began: a new cue cuts off one
        still playing) and waits for it to be gone. Returns the times its
        slide in began and it was gone."""
        began = self.reached(self.geo.in_lefts[1], 5)
        self.reached(self.geo.rest, 3)
        time.sleep(max(0.0, began + stay - time.monotonic()))
        x, y = CHEVRON_POINT
        self.desk.click(self.geo.rest + x, self.geo.top + y)
        return began, self.reached(self.geo.gone, 3)

    def heard(self, after=1.5):
        """The sounds recorded up to `after` s from now (the last cue's end)."""
        time.sleep(after)
        return sounds_in(self.rec.stop())

    def assert_cue(self, sound, cue):
        length, early, late = CUES[cue]
        self.assertAlmostEqual(sound.length, length, delta=LENGTH_TOLERANCE,
                               msg=f"not heard whole as the {cue} cue: {sound}")
        self.assertAlmostEqual(sound.pitch(0.01, 0.1), early, delta=early * 0.05,
                               msg=f"not the {cue} cue: {sound}")
        self.assertAlmostEqual(sound.pitch(0.5 * length, 0.9 * length), late, delta=late * 0.05,
                               msg=f"not the {cue} cue: {sound}")

    def assert_bell(self, sound):
        """The sound theme's bell, compared with the theme's own file."""
        decoded = os.path.join(self.desk.tmp, "bell.wav")
        subprocess.run(["sox", BELL, "-b", "16", decoded], check=True)
        bell, = sounds_in(decoded)
        self.assertAlmostEqual(sound.length, bell.length, delta=LENGTH_TOLERANCE,
                               msg=f"not the bell ({bell}): {sound}")
        self.assertAlmostEqual(sound.pitch(0, sound.length), bell.pitch(0, bell.length),
                               delta=bell.pitch(0, bell.length) * 0.1,
                               msg=f"not the bell ({bell}): {sound}")

    def test_in_cue_as_it_comes_out_cue_before_it_leaves_after_seven_seconds(self):
        self.start(shipped_cues())
        began = self.reached(self.geo.in_lefts[1], 5)
        self.reached(self.geo.rest, 3)
        # The null sink never sleeps, so it cannot show a cue's start lost
        # while a sound device wakes; what prevents that is the server holding
        # both cues before they are needed, the out cue too, not played yet.
        cached = self.desk.run(["pactl", "list", "short", "samples"]).splitlines()
        self.assertEqual(sorted(line.split("\t")[-1] for line in cached), ["0.480", "0.530"],
                         "the sound server does not hold both cues ahead")
        leaving = self.reached(self.geo.out_lefts[1], 12)
        self.reached(self.geo.gone, 3)
        sounds = self.heard()
        self.assertEqual(len(sounds), 2, f"heard {sounds}")
        cue_in, cue_out = sounds
        # The first cue after the start is heard whole, not cut at its start.
        self.assert_cue(cue_in, "in")
        self.assert_cue(cue_out, "out")
        # Each cue starts as its slide does.
        self.assertAlmostEqual(cue_out.start - cue_in.start, leaving - began,
                               delta=TIMING_TOLERANCE,
                               msg="the out cue did not come as the bubble began to leave")

    def test_chevron_plays_out_cue_after_the_slide(self):
        self.start(shipped_cues())
        began, gone = self.come_and_go_by_chevron()
        sounds = self.heard()
        self.assertEqual(len(sounds), 2, f"heard {sounds}")
        self.assert_cue(sounds[0], "in")
        self.assert_cue(sounds[1], "out")
        self.assertAlmostEqual(sounds[1].start - sounds[0].start, gone - began,
                               delta=TIMING_TOLERANCE,
                               msg="the out cue did not come once the bubble was gone")

    def test_muted_plays_nothing(self):
        self.start({**shipped_cues(),
                    "settings.dat": b"playin.wav\r\nplayoff.wav\r\n1\r\n"})
        self.come_and_go_by_chevron()
        self.assertEqual(self.heard(), [])

    def test_file_that_cannot_be_played_gives_the_bell(self):
        cases = [
            # (case, files besides thekr.txt, what the in and out cues sound like)
            ("no cues in the folder", {}, ["bell", "bell"]),
            ("settings name a missing file",
             {**shipped_cues(), "settings.dat": b"missing.wav\r\nplayoff.wav\r\n0\r\n"},
             ["bell", "out"]),
            ("not a sound file", {"playin.wav": b"RIFF, but no sound in it\n",
                                  "playoff.wav": shipped("playoff.wav")}, ["bell", "out"]),
            ("32-bit float WAV", {"playin.wav": float_tone(440, 1.0),
                                  "playoff.wav": shipped("playoff.wav")}, ["bell", "out"]),
        ]
        for case, files, expected in cases:
            with self.subTest(case), contextlib.ExitStack() as stack:
                self.start(files, case=case, stack=stack)
                self.come_and_go_by_chevron()
                sounds = self.heard()
                self.assertEqual(len(sounds), 2, f"heard {sounds}")
                for sound, cue in zip(sounds, expected):
                    if cue == "bell":
                        self.assert_bell(sound)
                    else:
                        self.assert_cue(sound, cue)

    def test_chosen_file_is_heard(self):
        self.start({**shipped_cues(), "other.wav": tone(440, 1.0),
                    "settings.dat": b"other.wav\r\nplayoff.wav\r\n0\r\n"})
        self.come_and_go_by_chevron(stay=1.5)
        sounds = self.heard()
        self.assertEqual(len(sounds), 2, f"heard {sounds}")
        self.assert_cue(sounds[0], "tone")
        self.assert_cue(sounds[1], "out")

    def test_cue_file_replaced_while_running_is_heard_new(self):
        # The server keeps a copy of each cue: a user's new file must not be
        # heard as the old one.
        self.start(shipped_cues())
        self.reached(self.geo.rest, 5)
        with open(os.path.join(self.prog.cwd, "playoff.wav"), "wb") as f:
            f.write(tone(440, 1.0))
        x, y = CHEVRON_POINT
        self.desk.click(self.geo.rest + x, self.geo.top + y)
        self.reached(self.geo.gone, 3)
        sounds = self.heard()
        self.assertEqual(len(sounds), 2, f"heard {sounds}")
        self.assert_cue(sounds[0], "in")
        self.assert_cue(sounds[1], "tone")

    def test_cues_heard_again_after_the_sound_server_restarts(self):
        self.start(shipped_cues())
        self.reached(self.geo.rest, 5)
        self.desk.restart_sound()
        self.rec = self.desk.record_sound("heard-after-restart")
        self.rec.wait_running()
        x, y = CHEVRON_POINT
        self.desk.click(self.geo.rest + x, self.geo.top + y)
        self.reached(self.geo.gone, 3)
        sounds = self.heard()
        self.assertEqual(len(sounds), 1, f"heard {sounds}")
        self.assert_cue(sounds[0], "out")

    def runs_as_usual(self, pulse_server):
        """Without sound, the bubble still comes in, and goes at a click, on time."""
        self.start(shipped_cues(), env={"PULSE_SERVER": pulse_server}, sound=False)
        began = self.reached(self.geo.in_lefts[1], 5)
        self.assertLess(began - self.prog.started, 2.0, "the bubble came late")
        self.reached(self.geo.rest, 3)
        x, y = CHEVRON_POINT
        clicked = time.monotonic()
        self.desk.click(self.geo.rest + x, self.geo.top + y)
        self.assertLess(self.reached(self.geo.gone, 3) - clicked, 1.5, "the bubble left late")
        stays_false(lambda: not self.prog.running(), 0.5, self.prog.log)

    def test_runs_as_usual_without_a_sound_server(self):
        self.runs_as_usual("unix:/nonexistent/el-nuvareth-e2e/native")

    def test_runs_as_usual_when_the_sound_server_does_not_answer(self):
        # A server stuck before it answers: it takes connections, says nothing.
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="elnuv-e2e-"))
        stuck = self.enterContext(socket.socket(socket.AF_UNIX))
        stuck.bind(os.path.join(folder, "native"))
        stuck.listen(8)
        self.runs_as_usual("unix:" + os.path.join(folder, "native"))


if __name__ == "__main__":
    unittest.main()
