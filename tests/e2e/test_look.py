#!/usr/bin/python3
"""How the bubble looks where most Linux desktops are today: under a
compositor (soft edges, no box or rectangular shadow around it, still
click-through outside the picture, following a compositor that starts or
stops while the program runs), and at 150 % and 200 % (drawn at the screen's
own pixels, at its place).

Run one test:  /usr/bin/python3 -m unittest test_look.LookTest.test_follows_a_compositor
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "src"))
from assettool import read_png  # noqa: E402
from desktop import BACKGROUND, BubbleGeometry, Desktop, wait_until  # noqa: E402
from window_shots import check_slides  # noqa: E402

GREEN = (200, 248, 107)
RIM = (94, 154, 30)
TEXT_AREA = (25, 14, 191, 89)
CHEVRON = (216, 32, 16, 56)
CORNERS = [(1, 1), (248, 1), (1, 148), (248, 148)]
SLIDE_TIMEOUT = 3

# The picture as designed (1x): (x, y) in the window -> alpha. The picture
# lies at (-1, -1) in the window.
_, _, _PICTURE_ROWS = read_png(os.path.join(HERE, "..", "..", "resources", "bubble.png"))


def picture_alpha(x, y):
    x, y = x + 1, y + 1
    if 0 <= y < len(_PICTURE_ROWS) and 0 <= x < len(_PICTURE_ROWS[0]):
        return _PICTURE_ROWS[y][x][3]
    return 0


def clear_of_picture(x, y):
    """Window pixels with nothing of the picture on them or next to them."""
    return all(picture_alpha(x + dx, y + dy) == 0 for dx in (-1, 0, 1) for dy in (-1, 0, 1))


class LookTest(unittest.TestCase):
    def name(self, case=""):
        return f"{type(self).__name__}.{self._testMethodName}" + (f".{case}" if case else "")

    def start(self, desk, env=None):
        """The program on this desktop, the geometry it places the bubble by,
        and a window below the bubble, in the background colour, that reports
        the clicks reaching it (a compositor draws its own root background)."""
        self.desk = desk
        self.geo = BubbleGeometry(desk.work_area())
        margin = 20
        self.log = desk.events((self.geo.rest - margin, self.geo.top - margin,
                                250 + 2 * margin, 150 + margin))
        self.prog = desk.start_program(files={"thekr.txt": "الحمد لله\nسبحان الله\n" * 3},
                                       env=env)

    def wait_shown(self):
        """The bubble's window once it is mapped and at rest."""
        return self.desk.wait_window(
            SLIDE_TIMEOUT + 3, lambda w: w.viewable and w.rect[:2] == (self.geo.rest, self.geo.top),
            name="El-Nuvareth", w=250, h=150, pid=self.prog.pid, toplevel=True)

    def take_out(self):
        """A chevron click takes the bubble out."""
        cx, cy, cw, ch = CHEVRON
        self.desk.click(self.geo.rest + cx + cw // 2, self.geo.top + cy + ch // 2)
        wait_until(lambda: not self.desk.find_windows(name="El-Nuvareth", pid=self.prog.pid,
                                                      w=250, map="viewable"),
                   SLIDE_TIMEOUT, message="the chevron did not take the bubble out")

    def bring_back(self):
        """A tray click brings the next line."""
        self.desk.click_window(self.desk.wait_tray_icon(self.prog))
        return self.wait_shown()

    def assert_looks_clean(self, shot_name):
        """Green inside, and the background wherever the picture is not: no
        box, no rectangular shadow, nothing around it."""
        shot = self.desk.screenshot(shot_name)
        left, top = self.geo.rest, self.geo.top
        ax, ay, aw, ah = TEXT_AREA
        area = [shot.pixel(left + x, top + y) for x in range(ax, ax + aw) for y in range(ay, ay + ah)]
        self.assertGreater(area.count(GREEN) / len(area), 0.9, f"see {shot.path}")
        # The window and a band of 10 px around it (where a shadow would fall).
        wrong = [(x, y, shot.pixel(left + x, top + y))
                 for y in range(-10, 150) for x in range(-10, 260)
                 if top + y < shot.height and left + x < shot.width and clear_of_picture(x, y)
                 and shot.pixel(left + x, top + y) != BACKGROUND]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} pixels outside the picture are not the "
                                         f"background; see {shot.path}")
        return shot

    def assert_click_through(self):
        for x, y in CORNERS:
            before = len(self.log.presses())
            self.desk.click(self.geo.rest + x, self.geo.top + y)
            self.log.wait_for(lambda log: len(log.presses()) > before, 3,
                              message=f"the click at ({x}, {y}) did not go through")

    def test_translucent_and_click_through_under_a_compositor(self):
        # Both draw shadows: xcompmgr around shaped windows only, picom
        # around every window unless it is asked not to.
        for compositor in (["xcompmgr", "-c"],
                           ["picom", "--backend", "xrender", "--shadow", "--config", "/dev/null"]):
            with self.subTest(compositor[0]), Desktop(self.name(compositor[0])) as desk:
                desk.start_compositor(compositor)
                self.check_translucent(desk)

    def check_translucent(self, desk):
        self.start(desk)
        bubble = self.wait_shown()
        self.assertEqual(desk.window_bits(bubble), 32, "no alpha channel under a compositor")
        shot = self.assert_looks_clean("composited")
        # Soft edges: the rounded corner fades into the background.
        corner = [shot.pixel(self.geo.rest + x, self.geo.top + y)
                  for x in range(10) for y in range(10)]
        soft = [p for p in corner if p not in (BACKGROUND, RIM)]
        self.assertGreater(len(soft), 5, f"a hard edge; see {shot.path}")
        self.assert_click_through()
        # A click on the picture stays with the bubble.
        ax, ay, aw, ah = TEXT_AREA
        before = len(self.log.presses())
        desk.click(self.geo.rest + ax + aw // 2, self.geo.top + ay + ah - 10)
        self.take_out()
        self.assertEqual(len(self.log.presses()), before, "a click on the picture went through")

    def test_line_and_chevron_seen_at_every_step_of_both_slides(self):
        # A line long enough to fill the text box, so that any part of the
        # box on screen holds some of it.
        line = "سبحان الله وبحمده سبحان الله العظيم " * 4
        for compositor in (None, ["xcompmgr", "-c"]):
            case = compositor[0] if compositor else "no compositor"
            with self.subTest(case), Desktop(self.name(case.replace(" ", "-"))) as desk:
                if compositor:
                    desk.start_compositor(compositor)
                geo = BubbleGeometry(desk.work_area())
                prog = desk.start_program(files={"thekr.txt": line + "\n"})
                # In, 7 s at rest, out by the timer, hidden.
                shots = desk.start_window_shots(desk.wait_bubble(prog), SLIDE_TIMEOUT + 12)
                check_slides(self, shots.frames(), geo.rest, case)

    def test_follows_a_compositor_that_starts_and_stops(self):
        with Desktop(self.name()) as desk:
            self.start(desk)
            bubble = self.wait_shown()
            self.assertEqual(desk.window_bits(bubble), 24)
            self.assert_looks_clean("without")

            # Started while a line is in: the bubble keeps its window until
            # it goes out, and comes back with the next line in a new one.
            compositor = desk.start_compositor()
            self.take_out()
            bubble = self.bring_back()
            self.assertEqual(desk.window_bits(bubble), 32, "the new compositor was not followed")
            self.assert_looks_clean("compositor-started")
            self.assert_click_through()
            # The window made anew is still read out.
            desk.a11y.wait_find(5, app="el-nuvareth", role="text", name="Reminder")

            # Stopped while the bubble waits.
            self.take_out()
            desk.stop_compositor(compositor)
            bubble = self.bring_back()
            self.assertEqual(desk.window_bits(bubble), 24, "the compositor's end was not followed")
            self.assert_looks_clean("compositor-stopped")
            self.assert_click_through()

    def test_drawn_at_device_pixels_when_scaled(self):
        # (case, the program's environment, Xft.dpi, scale); one desktop, the
        # program started afresh for each.
        cases = [("QT_SCALE_FACTOR 2", {"QT_SCALE_FACTOR": "2"}, None, 2),
                 ("Xft.dpi 144", {}, 144, 1.5),
                 ("Xft.dpi 192", {}, 192, 2)]
        with Desktop(self.name()) as desk:
            for case, env, dpi, scale in cases:
                with self.subTest(case):
                    if dpi:
                        desk.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n")
                    self.check_scaled(desk, case, env, scale)

    def check_scaled(self, desk, case, env, scale):
        # The bubble's place in device-independent pixels, on the screen as
        # the program sees it at that scale.
        x, y, w, h = desk.work_area()
        geo = BubbleGeometry((x, y, int(w / scale), int(h / scale)))
        prog = desk.start_program(files={"thekr.txt": "الحمد لله\n"}, env=env)
        size = (int(250 * scale + 0.5), int(150 * scale + 0.5))
        place = (int(geo.rest * scale + 0.5), int(geo.top * scale + 0.5))
        try:
            bubble = desk.wait_window(
                SLIDE_TIMEOUT + 3, lambda win: win.viewable and win.rect[:2] == place,
                name="El-Nuvareth", w=size[0], h=size[1], pid=prog.pid, toplevel=True)
            shot = desk.screenshot(case.replace(" ", "-"))
            left, top = bubble.abs_x, bubble.abs_y
            px = lambda x, y: shot.pixel(left + x, top + y)  # noqa: E731
            # The rim at the middle of the left edge: from the background
            # straight to the rim colour and from it straight to the green,
            # at most one pixel between: not a picture scaled up.
            row = [px(x, round(60 * scale)) for x in range(round(8 * scale))]
            between = [p for p in row if p not in (BACKGROUND, RIM, GREEN)]
            self.assertLessEqual(len(between), 1, f"{case}: blurred edge {row}; see {shot.path}")
            self.assertEqual(row[-1], GREEN)
            inner = max(i for i, p in enumerate(row) if p == RIM)
            self.assertEqual(row[inner + 1], GREEN, f"{case}: blurred rim {row}; see {shot.path}")
            # The shape follows the rounded corner pixel by pixel, not in
            # steps of the scale: where it begins on each row near the top.
            starts = [next((x for x in range(round(30 * scale)) if px(x, y) != BACKGROUND), None)
                      for y in range(round(30 * scale))]
            steps = sum(1 for i in range(1, len(starts)) if starts[i] != starts[i - 1])
            self.assertGreater(steps, 15 * scale * 0.6,
                               f"{case}: the corner goes in coarse steps {starts}; see {shot.path}")
            # Text and picture sharp: the text area is the plain green, with
            # the line's letters on it.
            ax, ay, aw, ah = (round(v * scale) for v in TEXT_AREA)
            area = [px(x, y) for x in range(ax, ax + aw) for y in range(ay, ay + ah)]
            self.assertGreater(area.count(GREEN) / len(area), 0.9, f"see {shot.path}")
        finally:
            desk.stop_process(prog.proc)


if __name__ == "__main__":
    unittest.main()
