#!/usr/bin/python3
"""The bubble as a screen reader hears it: each new line comes as a window
of role notification, named with the line, shown once per line - the event
Orca speaks by itself ("object:state-changed:showing" from a notification,
spoken by its name) - and hidden again when the line has gone; its chevron a
button that closes it.

Run one test:  /usr/bin/python3 test_a11y.py NotificationTest.test_each_line_is_one_notification
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BubbleGeometry, Desktop, wait_until  # noqa: E402

LINES = ["الحمد لله", "سبحان الله وبحمده", "لا إله إلا الله"]
SHOWING = "object:state-changed:showing"


class NotificationTest(unittest.TestCase):
    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    def test_each_line_is_one_notification(self):
        desk = self.enterContext(Desktop(self.name()))
        heard = desk.a11y_events(SHOWING, "object:property-change:accessible-name")
        prog = desk.start_program(files={"thekr.txt": "\n".join(LINES) + "\n"})
        geo = BubbleGeometry(desk.work_area())
        bubble = desk.wait_bubble(prog).id

        def notifications(events=None):
            """(shown or hidden, name) of each showing change of a notification."""
            return [(e["detail1"], e["name"]) for e in events or heard.events()
                    if e["type"] == SHOWING and e["role"] == "notification"]

        def hear(expected, what, timeout=5):
            heard.wait_for(lambda events: notifications(events) == expected, timeout,
                           message=f"{what}: heard {notifications()}, not {expected}")

        def at_rest():
            wait_until(lambda: desk.window(bubble).abs_x == geo.rest, 3, interval=0.02,
                       message="the bubble did not come to rest")

        # The first line, right after the start: shown, with its line as name.
        # (With room for a loaded machine: start-up time is bench/'s to measure.)
        hear([(1, LINES[0])], "the first line", timeout=15)
        at_rest()
        node = desk.a11y.wait_find(3, app="el-nuvareth", role="notification")
        self.assertEqual(len(node), 1, "one notification window")
        self.assertEqual(node[0]["name"], LINES[0])
        self.assertIn("showing", node[0]["states"])
        # Its text box is still there, with the same line; the chevron is a
        # button to close it (not a label, which a reader would read out
        # after every line).
        children = node[0]["children"]
        self.assertEqual([c.get("text") for c in children if c["role"] == "text"], [LINES[0]])
        self.assertEqual([c["name"] for c in children if c["role"] == "push button"], ["Close"])
        self.assertNotIn("label", [c["role"] for c in children])
        close = [c for c in children if c["role"] == "push button"][0]

        # The tray's "next line" while it is in: the line changes in place,
        # nothing is mapped, and the new line is told all the same.
        desk.click_window(desk.wait_tray_icon(prog))
        hear([(1, LINES[0]), (1, LINES[1])], "the next line in place")

        # Closed by a reader's press of the chevron: out at once, and hidden
        # for screen readers too.
        desk.a11y.do_action(close["path"], "Press")
        hear([(1, LINES[0]), (1, LINES[1]), (0, LINES[1])], "the bubble going out")
        wait_until(lambda: not desk.window(bubble).viewable, 3,
                   message="the bubble is still mapped")

        # The next line comes in anew: told once, as it comes.
        desk.click_window(desk.wait_tray_icon(prog))
        expected = [(1, LINES[0]), (1, LINES[1]), (0, LINES[1]), (1, LINES[2])]
        hear(expected, "the third line")
        at_rest()
        # Renamed as each line came, whatever a reader caches.
        renamed = [e for e in heard.events()
                   if e["type"] == "object:property-change:accessible-name"
                   and e["role"] == "notification"]
        self.assertTrue(renamed, "no change of name was told")
        # Once per line: nothing more once it has settled.
        node = desk.a11y.wait_find(3, app="el-nuvareth", role="notification", name=LINES[2])
        self.assertEqual(notifications(), expected)


if __name__ == "__main__":
    unittest.main()
