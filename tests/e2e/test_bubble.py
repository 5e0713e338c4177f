#!/usr/bin/python3
"""The reminder bubble, seen from outside on a virtual desktop: what it says
(as a screen reader hears it), where it goes step by step, what it looks like,
which clicks it takes, that it is out of sight while it waits (also from a
second monitor), and what odd or missing thekr.txt files give.

Run one test:  /usr/bin/python3 test_bubble.py BubbleTest.test_slides_in_step_by_step
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BACKGROUND, BubbleGeometry, Desktop, stays_false, wait_until  # noqa: E402

GREEN = (200, 248, 107)
# The text area inside the bubble's picture, window-relative.
TEXT_AREA = (25, 14, 191, 89)
CHEVRON = (216, 32, 16, 56)
# Window-relative points outside the picture: see-through and click-through.
CORNERS = [(1, 1), (248, 1), (1, 148), (248, 148)]

LINES = ["الحمد لله", "سبحان الله وبحمده", "لا إله إلا الله"]
SLIDE_TIMEOUT = 3


def overlaps(a, b):
    """Whether two rectangles (x, y, w, h) share a pixel."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2]
            and a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def arabic_line(units):
    """An Arabic line of this many UTF-16 units (about twice as many UTF-8
    bytes), ending on a letter."""
    line = ("سبحان " * units)[:units]
    assert len(line.encode("utf-16-le")) == 2 * units and not line.endswith(" ")
    return line


class BubbleTest(unittest.TestCase):
    def start(self, thekr="\n".join(LINES) + "\n", listener=None, desktop=None,
              **desktop_options):
        """A desktop (this one, or a new one) with the program started on
        this thekr.txt, recording window events from before the program
        starts; listener(geometry) gives the place of a window below the
        bubble that reports clicks."""
        self.desk = desktop or self.enterContext(Desktop(self.name(), **desktop_options))
        self.geo = BubbleGeometry(self.desk.work_area())
        self.log = self.desk.events(listener(self.geo) if listener else None)
        self.prog = self.desk.start_program(files={"thekr.txt": thekr})
        self.bubble = self.desk.wait_bubble(self.prog).id

    def name(self, case=""):
        """The test's name, for its folder of screenshots and logs."""
        return f"{type(self).__name__}.{self._testMethodName}" + (f".{case}" if case else "")

    def path(self):
        return self.log.path(self.bubble)

    def lefts(self):
        return [x for _, x, _ in self.path()]

    def wait_left(self, left, timeout):
        """The time the bubble first reached this left edge."""
        hit = self.log.wait_for(
            lambda log: [t for t, x, _ in log.path(self.bubble) if x == left], timeout,
            message=f"the bubble never reached left={left}; its lefts: {self.lefts()}")
        return hit[0]

    def wait_rest(self):
        return self.wait_left(self.geo.rest, SLIDE_TIMEOUT)

    def reminder_text(self):
        return self.desk.a11y.reminder_text()

    def test_first_line_is_read_out_right_after_start(self):
        cases = [
            ("UTF-8", "\n".join(LINES).encode(), LINES[0]),
            ("Windows-1256 with CRLF", "\r\n".join(reversed(LINES)).encode("cp1256"), LINES[-1]),
            ("empty first line", b"\n" + LINES[1].encode(), "سبحان الله"),
        ]
        for case, thekr, expected in cases:
            with self.subTest(case), Desktop(self.name(case)) as desk:
                self.desk = desk
                prog = desk.start_program(files={"thekr.txt": thekr})
                wait_until(lambda: self.reminder_text() == expected, 5,
                           message=f"the reminder reads {self.reminder_text()!r}, "
                                   f"not {expected!r}")
                # Usually about 0.5 s; the bound leaves room for a loaded
                # machine (start-up time itself is bench/'s to measure).
                elapsed = time.monotonic() - prog.started
                self.assertLess(elapsed, 3, "the line came too long after the start")

    def test_slides_in_step_by_step(self):
        self.start()
        arrived = self.wait_rest()
        path = self.path()
        self.assertEqual(self.lefts(), self.geo.in_lefts,
                         "each step of the slide in, and only those, reaches the screen")
        self.assertEqual({y for _, _, y in path}, {self.geo.top})
        # 15 ms between steps (21 pauses lie between the first step and the
        # last): a slide, not a jump, and not a slow crawl.
        self.assertGreaterEqual(arrived - path[0][0], 21 * 0.015 - 0.003)
        self.assertLess(arrived - path[0][0], 2.0)

    def test_rests_at_bottom_right(self):
        self.start()
        self.wait_rest()
        time.sleep(0.3)
        win = self.desk.window(self.bubble)
        self.assertEqual(win.rect, (self.geo.rest, self.geo.top, 250, 150))
        self.assertTrue(win.viewable)
        self.assertEqual((win.name, win.res_class), ("El-Nuvareth", "el-nuvareth"))
        # Whole on the screen, 3 px from its right edge, touching its bottom.
        screen_w, screen_h = self.desk.size
        self.assertEqual((screen_w - (win.abs_x + win.w), screen_h - (win.abs_y + win.h)), (3, 0))

    def test_rests_at_bottom_right_under_a_window_manager(self):
        # openbox, and the tray at the top reserving its strip: the work area
        # loses its top, its right and bottom edges stay.
        self.start(wm=True)
        self.assertEqual(self.desk.work_area(), (0, 24, 1280, 776))
        wait_until(lambda: self.desk.window(self.bubble).abs_x < self.geo.rest + 100,
                   SLIDE_TIMEOUT, message="the bubble did not slide in")
        time.sleep(0.5)
        win = self.desk.window(self.bubble)
        # The window manager moves the frame it puts around the bubble.
        frame_lefts = [x for _, x, _ in self.log.path(win.parent)]
        self.assertEqual(win.rect, (self.geo.rest, self.geo.top, 250, 150),
                         f"the bubble's frame went through lefts {frame_lefts}")

    def test_picture_is_green_with_see_through_corners(self):
        self.start()
        self.wait_rest()
        time.sleep(0.2)
        shot = self.desk.screenshot("bubble")
        left, top = self.geo.rest, self.geo.top
        ax, ay, aw, ah = TEXT_AREA
        area = [shot.pixel(left + x, top + y)
                for x in range(ax, ax + aw) for y in range(ay, ay + ah)]
        # The line's letters take a little of it.
        self.assertGreater(area.count(GREEN) / len(area), 0.9, f"see {shot.path}")
        for x, y in CORNERS:
            self.assertEqual(shot.pixel(left + x, top + y), BACKGROUND,
                             f"({x}, {y}) in the window should show the background; "
                             f"see {shot.path}")

    def test_click_on_see_through_corner_reaches_window_below(self):
        # The listener is there before the bubble, so it lies below it: it
        # covers the bubble's resting place and a margin around it.
        self.start(listener=lambda geo: (geo.rest - 10, geo.top - 10, 270, 170))
        self.wait_rest()
        left, top = self.geo.rest, self.geo.top
        ax, ay, aw, ah = TEXT_AREA
        self.desk.click(left + ax + aw // 2, top + ay + ah - 10)
        stays_false(self.log.presses, 0.3, "a click on the picture went through it")
        self.assertEqual(self.lefts()[-1], left, "a click on the text area moved the bubble")
        for x, y in CORNERS:
            with self.subTest(corner=(x, y)):
                before = len(self.log.presses())
                self.desk.click(left + x, top + y)
                presses = self.log.wait_for(lambda log: log.presses()[before:], 2,
                                            message=f"the click at ({x}, {y}) did not go through")
                self.assertEqual(list(presses[0][1:]), [left + x, top + y, 1])

    def test_chevron_click_slides_out_at_once(self):
        self.start()
        self.wait_rest()
        cx, cy, cw, ch = CHEVRON
        clicked = time.monotonic()
        self.desk.click(self.geo.rest + cx + cw // 2, self.geo.top + cy + ch // 2)
        gone = self.wait_left(self.geo.gone, SLIDE_TIMEOUT)
        first_out = [t for t, x, _ in self.path() if x > self.geo.rest][0]
        self.assertLess(first_out - clicked, 0.5)
        self.assertLess(gone - clicked, 1.5)

    def test_slides_out_after_seven_seconds(self):
        self.start()
        arrived = self.wait_rest()
        gone = self.wait_left(self.geo.gone, 12)
        lefts = self.lefts()
        self.assertEqual(lefts[len(self.geo.in_lefts) - 1:], self.geo.out_lefts,
                         "each step of the slide out, and only those, reaches the screen")
        self.assert_stay(arrived, gone, 7)
        # Out of sight while it waits: unmapped once its slide has ended.
        unmapped = self.log.wait_for(lambda log: log.events("unmap", self.bubble), 2,
                                     message="the bubble stays mapped after it left")
        self.assertGreaterEqual(unmapped[0].t, gone)

    def assert_stay(self, arrived, gone, seconds):
        first_out = [t for t, x, _ in self.path() if t > arrived and x > self.geo.rest][0]
        self.assertGreater(first_out - arrived, seconds - 0.5, "the bubble left too early")
        self.assertLess(gone - arrived, seconds + 1.5, "the bubble stayed too long")

    def stay_for_line(self, units):
        line = arabic_line(units)
        self.start(thekr=line + "\n" + LINES[0] + "\n")
        arrived = self.wait_rest()
        self.assertEqual(self.reminder_text(), line)
        gone = self.wait_left(self.geo.gone, 15)
        return arrived, gone

    # About 190 bytes of UTF-8: the stay goes by the characters, not the bytes.
    # (A long line's 10 s: test_ten_mebibyte_line_without_blanks.)
    def test_line_of_99_units_stays_seven_seconds(self):
        self.assert_stay(*self.stay_for_line(99), 7)

    def test_out_of_sight_on_a_second_monitor_while_it_waits(self):
        # A second monitor right of the primary one: just beyond the primary
        # one's right edge is in full view.
        self.start(monitors=2)
        self.assertEqual(self.geo.W - 7, 1280)
        self.wait_rest()
        win = self.desk.window(self.bubble)
        self.assertEqual(win.rect, (self.geo.rest, self.geo.top, 250, 150))
        self.assertFalse(overlaps(win.rect, self.desk.monitor_rects[1]))

        cx, cy, cw, ch = CHEVRON
        self.desk.click(self.geo.rest + cx + cw // 2, self.geo.top + cy + ch // 2)
        gone = self.wait_left(self.geo.gone, SLIDE_TIMEOUT)
        unmapped = self.log.wait_for(
            lambda log: log.events("unmap", self.bubble), 2,
            message="the bubble stays mapped after it left")[0]
        self.assertGreaterEqual(unmapped.t, gone, "unmapped before its slide out ended")
        self.assertEqual(self.lefts(), self.geo.in_lefts + self.geo.out_lefts[1:],
                         "the slides are no longer the same")
        # Where it went, the second monitor shows only its background.
        shot = self.desk.screenshot("waiting")
        left, top = self.geo.gone, self.geo.top
        seen = {shot.pixel(x, y) for x in range(left, left + 250) for y in range(top, top + 150)}
        self.assertEqual(seen, {BACKGROUND}, f"see {shot.path}")

        # It stays out of sight until a line comes, at a click on the tray.
        stays_false(lambda: len(self.log.events("map", self.bubble)) != 1
                    or self.desk.window(self.bubble).viewable, 1.0, "mapped while it waits")
        self.desk.click_window(self.desk.wait_tray_icon(self.prog))
        back = self.log.wait_for(lambda log: log.events("map", self.bubble)[1:], 2,
                                 message="the tray click did not bring the bubble back")[0]
        arrived = self.log.wait_for(
            lambda log: [t for t, x, _ in log.path(self.bubble) if t > back.t
                         and x == self.geo.rest], SLIDE_TIMEOUT,
            message="the bubble did not come in again")[0]
        # Mapped where it left, then the usual slide in from there.
        lefts = [x for t, x, _ in self.path() if back.t <= t <= arrived]
        self.assertEqual(lefts, [self.geo.gone - k * (k + 1) // 2 for k in range(24)])
        wait_until(lambda: self.reminder_text() == LINES[1], 2,
                   message=f"the bubble reads {self.reminder_text()!r}")

    def test_comes_in_above_a_window_opened_while_it_waited(self):
        self.start()
        self.wait_rest()
        cx, cy, cw, ch = CHEVRON
        self.desk.click(self.geo.rest + cx + cw // 2, self.geo.top + cy + ch // 2)
        self.log.wait_for(lambda log: log.events("unmap", self.bubble), SLIDE_TIMEOUT,
                          message="the bubble did not leave")
        # A window newer than the bubble, over its resting place.
        cover = self.desk.events(listener=(self.geo.rest - 10, self.geo.top - 10, 270, 170),
                                 name="cover-events")
        self.desk.click_window(self.desk.wait_tray_icon(self.prog))
        back = self.log.wait_for(lambda log: log.events("map", self.bubble)[1:], 2,
                                 message="the tray click did not bring the bubble back")[0]
        self.log.wait_for(lambda log: [t for t, x, _ in log.path(self.bubble)
                                       if t > back.t and x == self.geo.rest], SLIDE_TIMEOUT,
                          message="the bubble did not come in again")
        ax, ay, aw, ah = TEXT_AREA
        self.desk.click(self.geo.rest + ax + aw // 2, self.geo.top + ay + ah - 10)
        shot = self.desk.screenshot("over-the-cover")
        area = [shot.pixel(self.geo.rest + x, self.geo.top + y)
                for x in range(ax, ax + aw) for y in range(ay, ay + ah)]
        self.assertGreater(area.count(GREEN) / len(area), 0.9, f"see {shot.path}")
        self.assertEqual(cover.presses(), [], "the click reached the window below")

    def test_never_shows_its_placeholder(self):
        # Heard from before the start, in the order the program sent them:
        # the changes of the text box and its showing on screen.
        self.desk = self.enterContext(Desktop(self.name()))
        heard = self.desk.a11y_events("object:text-changed", "object:state-changed:showing")
        self.start(desktop=self.desk)

        def shown(events):
            return [i for i, e in enumerate(events)
                    if e["type"] == "object:state-changed:showing" and e["detail1"] == 1
                    and e["name"] == "Reminder"]

        first = heard.wait_for(
            shown, 5, message="the text box's showing was not heard: shown at the start, "
                              "before its line and before the program spoke to screen readers?")[0]
        before = heard.events()[:first]
        inserted = [e["text"] for e in before
                    if e["type"] == "object:text-changed:insert" and e["name"] == "Reminder"]
        self.assertEqual(inserted[-1:], [LINES[0]],
                         f"the text box did not hold the first line when shown: {before}")
        # Mapped once, and only at its start position.
        self.wait_rest()
        self.assertEqual(len(self.log.events("map", self.bubble)), 1)
        self.assertEqual(self.path()[0][1:], (self.geo.W - 7, self.geo.top))

    def assert_error_box_ends_program(self, prog, within):
        """The error box comes within that many seconds, alone; OK ends the
        program with code 0."""
        box = self.desk.wait_window(within, name="Error", map="viewable", pid=prog.pid)
        a11y = self.desk.a11y
        self.assertEqual(len(a11y.wait_find(3, app="el-nuvareth", role="alert", name="Error")), 1)
        self.assertEqual(
            [n["name"] for n in a11y.find(app="el-nuvareth", role="label")],
            ["thekr.txt file is missing. Redownload the package please, or create it."])
        buttons = a11y.find(app="el-nuvareth", role="push button")
        self.assertEqual([b["name"] for b in buttons], ["OK"])
        self.assertEqual(self.desk.find_windows(name="El-Nuvareth", toplevel=True), [],
                         "a bubble came anyway")
        self.desk.screenshot("error")

        x, y, w, h = buttons[0]["extents"]
        self.assertTrue(box.abs_x <= x and x + w <= box.abs_x + box.w)
        self.desk.click(x + w // 2, y + h // 2)
        self.assertEqual(prog.wait(5), 0)

    def test_fifo_thekr_nobody_writes_to_is_missing(self):
        # Waiting for a writer would hang the program before it shows anything.
        self.desk = self.enterContext(Desktop(self.name()))
        prog = self.desk.start_program(fifos=["thekr.txt"])
        self.assert_error_box_ends_program(prog, within=3)

    def test_ten_mebibyte_line_without_blanks(self):
        line = ("سبحان" * (10 * 1024 * 1024 // 10))
        self.assertEqual(len(line.encode()), 10 * 1024 * 1024)
        self.start(thekr=line + "\n" + LINES[0] + "\n")
        began = self.log.wait_for(lambda log: log.path(self.bubble), 5)[0][0]
        self.assertLess(began - self.prog.started, 1.5, "the bubble came late")
        arrived = self.wait_rest()
        text = self.reminder_text()
        self.assertTrue(text and line.startswith(text), f"the bubble reads {(text or '')[:40]!r}...")
        self.assertGreaterEqual(len(text), 100)
        shot = self.desk.screenshot("long-line")
        ax, ay, aw, ah = TEXT_AREA
        area = [shot.pixel(self.geo.rest + x, self.geo.top + y)
                for x in range(ax, ax + aw) for y in range(ay, ay + ah)]
        self.assertLess(area.count(GREEN) / len(area), 0.9, f"no letters seen; see {shot.path}")
        gone = self.wait_left(self.geo.gone, 15)
        self.assert_stay(arrived, gone, 10)

    def test_missing_thekr_shows_error_and_ends_after_ok(self):
        self.desk = self.enterContext(Desktop(self.name()))
        prog = self.desk.start_program(files={})
        self.assert_error_box_ends_program(prog, within=5)


if __name__ == "__main__":
    unittest.main()
