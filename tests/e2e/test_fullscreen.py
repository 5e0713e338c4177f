#!/usr/bin/python3
"""A line that falls due while a full-screen window is active waits until it
leaves full screen; a line the user asks for from the tray comes at once; and
the settings window's pace and full-screen controls, as a screen reader finds
them and as settings.dat keeps them.

Run one test:  /usr/bin/python3 -m unittest test_fullscreen.FullScreenTest.test_first_line_waits_for_full_screen_to_end
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (BubbleGeometry, Desktop, WaitTimeout, _read_line, stays_false,  # noqa: E402
                     wait_until)

LINES = ["الحمد لله", "سبحان الله وبحمده"]
TITLE = "Settings  | It will auto save when you click ---~>"
SETTINGS_ITEM, MENU_ITEMS = 2, 3
# Long enough for the first tick, due 1 ms after start, to have come and gone.
HELD_FOR = 2.5


class FullScreenWindow:
    """A window of x11probe's, full screen and active (see x11probe.cpp)."""

    def __init__(self, desk, fake=False):
        argv = [desk.probe, "fullscreen"] + (["--fake"] if fake else [])
        self._proc = desk.spawn(argv, "fullscreen", stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE)
        self.id = _read_line(self._proc.stdout, 10, "x11probe fullscreen").split()[1]

    def set(self, on):
        self.tell("on" if on else "off")

    def tell(self, command):
        """on, off, unmap or destroy (see x11probe.cpp)."""
        self._proc.stdin.write(command.encode() + b"\n")
        self._proc.stdin.flush()
        answer = _read_line(self._proc.stdout, 10, "x11probe fullscreen").strip()
        if answer != "done":
            raise RuntimeError(f"x11probe fullscreen: {answer!r}")


class FullScreenTest(unittest.TestCase):
    def name(self, case=""):
        return f"{type(self).__name__}.{self._testMethodName}" + (f".{case}" if case else "")

    def start(self, fake=False, case="", **desktop_options):
        """A desktop with a full-screen window active, then the program."""
        self.desk = self.enterContext(Desktop(self.name(case), **desktop_options))
        self.full = FullScreenWindow(self.desk, fake=fake)
        self.prog = self.desk.start_program(files={"thekr.txt": "\n".join(LINES) + "\n"})
        # Running: its tray icon is there, so its first tick is due.
        self.desk.wait_tray_icon(self.prog)

    def bubble_shown(self):
        return self.desk.bubble_shown(self.prog)

    def assert_held(self):
        """No bubble on screen, looked for all through HELD_FOR seconds."""
        stays_false(self.bubble_shown, HELD_FOR, "a line came over the full-screen window")
        self.assertTrue(self.prog.running())

    def wait_line(self, text, timeout=5):
        self.desk.wait_line(self.prog, text, timeout)

    def test_first_line_waits_for_full_screen_to_end(self):
        # openbox makes the window full screen and active, as a presentation.
        self.start(wm=True)
        self.assert_held()
        self.full.set(False)
        self.wait_line(LINES[0])

    def test_a_tray_click_brings_a_line_even_while_full_screen(self):
        # Full screen as the properties tell it, without covering the tray.
        self.start(fake=True)
        self.assert_held()
        self.desk.click_window(self.desk.wait_tray_icon(self.prog))
        self.wait_line(LINES[0])

    def test_a_full_screen_window_gone_while_still_named_active(self):
        # The window goes; the root's _NET_ACTIVE_WINDOW and the window's
        # state still say what they said.
        for how in ("unmap", "destroy"):
            with self.subTest(how):
                self.start(fake=True, case=how)
                self.assert_held()
                self.full.tell(how)
                self.wait_line(LINES[0], timeout=2)
                self.assertEqual(self.desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
                                 .split()[-1], self.full.id)

    def test_leaving_full_screen_after_another_window_took_the_focus(self):
        # The active window changes while the line is held: the program
        # follows the new one, whose state then decides.
        self.start(fake=True)
        self.assert_held()
        second = FullScreenWindow(self.desk, fake=True)
        self.assertNotEqual(second.id, self.full.id)
        with self.assertRaises(WaitTimeout):
            wait_until(self.bubble_shown, 1, interval=0.05)
        second.set(False)
        self.wait_line(LINES[0])


class PaceSettingsTest(unittest.TestCase):
    def test_controls_read_out_and_a_changed_pace_saved_as_a_fourth_line(self):
        self.desk = self.enterContext(Desktop(f"{type(self).__name__}.{self._testMethodName}",
                                              wm=True))
        prog = self.desk.start_program(files={"thekr.txt": LINES[0] + "\n"})
        settings_file = os.path.join(prog.cwd, "settings.dat")
        geo = BubbleGeometry(self.desk.work_area())
        bubble = self.desk.wait_bubble(prog).id
        wait_until(lambda: self.desk.window(bubble).abs_x == geo.rest, 3, interval=0.02,
                   message="the first line did not come")
        menu = self.desk.open_tray_menu(prog)
        self.desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
        win = self.desk.wait_window(3, name=TITLE, map="viewable", pid=prog.pid)
        wait_until(lambda: self.desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
                   == win.id, 3, message="the settings window did not get the focus")

        group = wait_until(lambda: [g for n in self.desk.a11y.find(app="el-nuvareth", name=TITLE)
                                    for g in n["children"] if g["name"] == "Miscellaneous"],
                           3, message="no Miscellaneous group")[0]
        controls = {c["name"]: c for c in group["children"]}
        self.assertIn("Every", controls)
        self.assertIn("minutes", controls)
        spin = controls["Minutes between lines"]
        self.assertEqual(spin["role"], "spin button")
        self.assertEqual(spin.get("text"), "5")
        wait_box = controls["Wait while full screen or Do Not Disturb"]
        self.assertEqual(wait_box["role"], "check box")
        self.assertIn("checked", wait_box["states"])

        # Typed over, then the window closed: saved as a fourth line.
        x, y, w, h = spin["extents"]
        self.desk.click(x + w // 3, y + h // 2)
        self.desk.key("ctrl+a")
        self.desk.xdotool("type", "12")
        wait_until(lambda: [c for n in self.desk.a11y.find(app="el-nuvareth",
                                                           name="Minutes between lines")
                            for c in [n] if c.get("text") == "12"],
                   3, message="the box does not read 12")
        self.desk.key("alt+F4")
        wait_until(lambda: os.path.exists(settings_file), 3, message="closing wrote no file")
        with open(settings_file, "rb") as f:
            self.assertEqual(f.read(), b"playin.wav\r\nplayoff.wav\r\n0\r\n12\r\n")


if __name__ == "__main__":
    unittest.main()
