#!/usr/bin/python3
"""The tray icon and its menu, seen from outside on a virtual desktop: a click
brings the next line, a double click only one, the menu's captions and
items, Exit, and the icon coming back when the tray host restarts.

Run one test:  /usr/bin/python3 test_tray.py TrayTest.test_menu_captions_and_tooltip
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BubbleGeometry, Desktop, wait_until  # noqa: E402

LINES = ["الحمد لله", "سبحان الله", "الله أكبر", "لا إله إلا الله", "أستغفر الله",
         "سبحان الله وبحمده"]
MENU = ["Exit", "Go Next ~", "Settings & About"]
EXIT, GO_NEXT, SETTINGS = range(3)
# The bubble's chevron, window-relative: it sends the bubble out at once.
CHEVRON = (216, 32, 16, 56)
SETTINGS_TITLE = "Settings  | It will auto save when you click ---~>"


class TrayTest(unittest.TestCase):
    def start(self):
        """A desktop with the program showing its first line, at rest."""
        self.desk = self.enterContext(Desktop(self.name()))
        self.geo = BubbleGeometry(self.desk.work_area())
        self.log = self.desk.events()
        self.prog = self.desk.start_program(files={"thekr.txt": "\n".join(LINES) + "\n"})
        self.bubble = self.desk.wait_bubble(self.prog).id
        self.wait_shown(LINES[0])

    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    def reminder(self):
        found = self.desk.a11y.find(app="el-nuvareth", role="text", name="Reminder")
        return found[0].get("text") if found else None

    def bubble_left(self):
        return self.desk.window(self.bubble).abs_x

    def wait_shown(self, line, timeout=3):
        """Until the bubble rests on the screen with this line. The program
        answers the screen reader only between slides, so the line read is
        the one it has finished bringing in."""
        wait_until(lambda: self.reminder() == line and self.bubble_left() == self.geo.rest,
                   timeout, interval=0.02,
                   message=f"the bubble does not rest with {line!r}; it reads "
                           f"{self.reminder()!r} at left={self.bubble_left()}")

    def send_bubble_out(self):
        """The chevron: the bubble slides out and waits for five minutes,
        unmapped."""
        x, y, w, h = CHEVRON
        self.desk.click(self.geo.rest + x + w // 2, self.geo.top + y + h // 2)
        wait_until(lambda: self.bubble_left() == self.geo.gone and self.reminder()
                   and not self.desk.window(self.bubble).viewable, 3,
                   message="the bubble did not slide out")

    def click_icon(self, icon=None):
        self.desk.click_window(icon or self.desk.wait_tray_icon(self.prog))

    def wait_docked(self):
        """The icon once it is shown in the tray and the tray has stopped
        growing around it (the panel widens to the left for each icon)."""
        seen = []

        def settled():
            icons = [w for w in self.desk.tray_icons(self.prog) if w.viewable]
            seen.append(icons[0].rect if icons else None)
            return icons and len(seen) > 2 and seen[-1] == seen[-2] == seen[-3] and icons[0]

        return wait_until(settled, 5, interval=0.05, message=f"the icon did not dock: {seen[-3:]}")

    def double_click_icon(self):
        icon = self.desk.wait_tray_icon(self.prog)
        self.desk.xdotool("mousemove", icon.abs_x + icon.w // 2, icon.abs_y + icon.h // 2,
                          "click", "--repeat", 2, "--delay", 80, 1)

    def menu_item(self, index):
        menu = self.desk.open_tray_menu(self.prog)
        self.desk.click_menu_item(menu, index, len(MENU))

    def moves_since(self, count):
        """Where the bubble went after the first count places of its path."""
        time.sleep(0.1)  # the event log's reader catches up
        return self.log.path(self.bubble)[count:]

    def test_click_and_go_next_bring_the_next_line(self):
        self.start()
        lines = iter(LINES[1:])
        ways = [("left click", self.click_icon), ("Go Next ~", lambda: self.menu_item(GO_NEXT))]
        for way, ask in ways:
            with self.subTest(way):
                self.send_bubble_out()
                asked = time.monotonic()
                ask()
                self.wait_shown(next(lines))
                self.assertLess(time.monotonic() - asked, 1.5, "the line came late")

                # While it is shown, the line changes in place.
                count = len(self.log.path(self.bubble))
                ask()
                self.wait_shown(next(lines), timeout=1)
                self.assertEqual(self.moves_since(count), [], "the bubble moved")

    def test_double_click_is_one_request(self):
        self.start()
        self.send_bubble_out()
        for state, line in [("bubble out", LINES[1]), ("bubble shown", LINES[2])]:
            with self.subTest(state):
                self.double_click_icon()
                self.wait_shown(line)
                # A second request would bring the line after at once.
                time.sleep(0.5)
                self.assertEqual(self.reminder(), line)

    def test_menu_captions_and_tooltip(self):
        self.start()
        icon = self.desk.wait_tray_icon(self.prog)
        self.desk.xdotool("mousemove", icon.abs_x + icon.w // 2, icon.abs_y + icon.h // 2)
        tip = self.desk.wait_window(
            3, lambda w: "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.desk.window_types(w),
            map="viewable", pid=self.prog.pid)
        self.assertEqual(self.read(tip, "tooltip"), ["El-Nuvareth"])

        menu = self.desk.open_tray_menu(self.prog)
        # Whole on the screen, next to the tray at the top.
        screen_w, _ = self.desk.size
        self.assertTrue(0 <= menu.abs_x and menu.abs_x + menu.w <= screen_w, menu)
        self.assertLess(menu.abs_y, 100, menu)
        self.assertEqual(self.read(menu, "menu"), MENU)

        self.desk.key("Escape")
        wait_until(lambda: not getattr(self.desk.window(menu.id), "viewable", False), 3,
                   message="Escape did not close the menu")
        self.assertTrue(self.prog.running())

    def read(self, window, name):
        """The lines of text on a window, read off the screen (enlarged 3
        times for tesseract); the crop is kept as <name>.png."""
        crop_path = os.path.join(self.desk.artifacts, f"{name}.png")

        def text():
            shot = self.desk.screenshot(f"{name}-screen")
            lines = shot.crop(window.rect, crop_path, scale=3).ocr().splitlines()
            return [line.strip() for line in lines if line.strip()]

        # The window may be mapped a moment before it is painted.
        try:
            return wait_until(text, 5, interval=0.1)
        except AssertionError:
            return text()

    def test_exit_ends_with_code_0_without_saving(self):
        self.start()
        # Even with the settings window open, Exit saves nothing.
        self.menu_item(SETTINGS)
        self.desk.wait_window(3, name=SETTINGS_TITLE, map="viewable", pid=self.prog.pid)
        self.menu_item(EXIT)
        self.assertEqual(self.prog.wait(5), 0)
        self.assertFalse(os.path.exists(os.path.join(self.prog.cwd, "settings.dat")))
        self.assertEqual(self.desk.tray_icons(), [])
        self.assertEqual(self.desk.find_windows(pid=self.prog.pid), [])

    def test_icon_docks_again_after_the_tray_host_restarts(self):
        self.start()
        self.send_bubble_out()
        self.desk.wait_tray_icon(self.prog)
        self.desk.restart_tray()
        self.click_icon(self.wait_docked())
        self.wait_shown(LINES[1])
        self.assertTrue(self.prog.running())


if __name__ == "__main__":
    unittest.main()
