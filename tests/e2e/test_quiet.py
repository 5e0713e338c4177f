#!/usr/bin/python3
"""Quiet when the desktop asks: with Do Not Disturb on (the notification
server's Inhibited property, GNOME's banners switched off) or the screen
locked (a screen saver's ActiveChanged), a line that falls due waits, with
nothing on screen and no sound, and comes soon after the quiet ends; a line
asked for from the tray comes even during Do Not Disturb. The services are
stand-ins on the desktop's private session bus (quiet_services.py); GSettings
is on its keyfile backend, set with gsettings from the test.

Run one test:  /usr/bin/python3 -m unittest test_quiet.QuietTest.test_a_due_line_waits_while_quiet
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import contextlib
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_sound  # noqa: E402
from desktop import PYTHON, Desktop, _read_line, stays_false  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LINES = ["الحمد لله", "سبحان الله وبحمده"]
# Long enough for the first tick, due 1 ms after start, to have come and gone.
HELD_FOR = 2.5
# From the end of the quiet to the line on screen.
COMES_WITHIN = 2.0
# GNOME's key is read on GNOME only.
PROGRAM_ENV = {"GSETTINGS_BACKEND": "keyfile", "XDG_CURRENT_DESKTOP": "ubuntu:GNOME"}


class QuietService:
    """One of quiet_services.py's stand-ins, running on the desktop's bus."""

    def __init__(self, desk, kind, system_bus=False):
        if system_bus:
            desk.start_system_bus()
        self._proc = desk.spawn_ready([PYTHON, os.path.join(HERE, "quiet_services.py"), kind],
                                      f"quiet-{kind}", stdin=subprocess.PIPE)

    def set(self, on):
        self._proc.stdin.write(b"on\n" if on else b"off\n")
        self._proc.stdin.flush()
        if _read_line(self._proc.stdout, 10, "quiet_services").strip() != "done":
            raise RuntimeError("quiet_services.py did not answer")


class GnomeBanners:
    """GNOME's Do Not Disturb: org.gnome.desktop.notifications show-banners
    false, in the desktop's keyfile settings."""

    def __init__(self, desk):
        self.desk = desk

    def set(self, on):
        subprocess.run(["gsettings", "set", "org.gnome.desktop.notifications", "show-banners",
                        "false" if on else "true"], env={**self.desk.env, **PROGRAM_ENV},
                       check=True, timeout=30)


class QuietTest(unittest.TestCase):
    def name(self, case=""):
        return f"{type(self).__name__}.{self._testMethodName}" + (f".{case}" if case else "")

    def start(self, case, quiet_on, stack, files=None, env=None):
        """A desktop recording its sound, the desktop's quiet switched on by
        quiet_on(desk), then the program in a folder holding these files too."""
        self.desk = stack.enter_context(Desktop(self.name(case), sound=True))
        self.source = quiet_on(self.desk)
        self.source.set(True)
        self.rec = self.desk.record_sound("heard")
        self.rec.wait_running()
        self.prog = self.desk.start_program(
            files={"thekr.txt": "\n".join(LINES) + "\n", **test_sound.shipped_cues(),
                   **(files or {})},
            env={**PROGRAM_ENV, **(env or {})})
        # Running: its tray icon is there, so its first tick is due.
        self.desk.wait_tray_icon(self.prog)

    def bubble_shown(self):
        return self.desk.bubble_shown(self.prog)

    def assert_held(self):
        """No bubble on screen all through HELD_FOR seconds, and no sound."""
        stays_false(self.bubble_shown, HELD_FOR, "a line came while the desktop was quiet")
        self.assertTrue(self.prog.running())
        self.assertEqual(test_sound.sounds_in(self.rec.stop()), [], "a cue sounded while quiet")

    def wait_line(self, text, timeout):
        self.desk.wait_line(self.prog, text, timeout)

    CASES = {
        "inhibited": lambda desk: QuietService(desk, "notifications"),
        "gnome-banners-off": GnomeBanners,
        "xfce-do-not-disturb": lambda desk: QuietService(desk, "xfconf"),
        "freedesktop-screen-saver": lambda desk: QuietService(desk, "freedesktop"),
        "gnome-screen-saver": lambda desk: QuietService(desk, "gnome"),
        "logind-locked": lambda desk: QuietService(desk, "logind-locked", system_bus=True),
        "logind-other-session-in-front":
            lambda desk: QuietService(desk, "logind-inactive", system_bus=True),
    }

    def test_a_due_line_waits_while_quiet(self):
        for case, quiet_on in self.CASES.items():
            with self.subTest(case), contextlib.ExitStack() as stack:
                self.start(case, quiet_on, stack)
                self.assert_held()
                self.source.set(False)
                self.wait_line(LINES[0], COMES_WITHIN)

    def test_a_tray_click_brings_a_line_during_do_not_disturb(self):
        for case in ("inhibited", "gnome-banners-off"):
            with self.subTest(case), contextlib.ExitStack() as stack:
                self.start(case, self.CASES[case], stack)
                self.assert_held()
                self.desk.click_window(self.desk.wait_tray_icon(self.prog))
                self.wait_line(LINES[0], 3)

    def test_with_the_box_off_do_not_disturb_holds_nothing_but_a_lock_still_does(self):
        # The fifth line of settings.dat: "0", the box unticked.
        off = {"settings.dat": "playin.wav\r\nplayoff.wav\r\n0\r\n5\r\n0\r\n"}
        for case, held in (("inhibited", False), ("freedesktop-screen-saver", True)):
            with self.subTest(case), contextlib.ExitStack() as stack:
                self.start(case, self.CASES[case], stack, files=off)
                if held:
                    self.assert_held()
                    self.source.set(False)
                self.wait_line(LINES[0], COMES_WITHIN)

    def test_gnomes_banners_are_heard_on_gnome_only(self):
        # Switched off once under GNOME, then logged in to Plasma.
        with contextlib.ExitStack() as stack:
            self.start("plasma", GnomeBanners, stack, env={"XDG_CURRENT_DESKTOP": "KDE"})
            self.wait_line(LINES[0], COMES_WITHIN)


if __name__ == "__main__":
    unittest.main()
