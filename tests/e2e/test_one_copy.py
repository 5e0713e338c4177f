#!/usr/bin/python3
"""One copy per folder, seen from outside: a second start in the folder of a
running copy opens that copy's settings and ends; a start in another folder
runs beside it; a crashed or hung copy does not keep a new start from
running. And on a desktop without a tray, the one notification that tells
the user how to reach the program.

Run one test:  /usr/bin/python3 test_one_copy.py OneCopyTest.test_second_start_in_the_folder_opens_the_settings
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BUBBLE_NAME, BUBBLE_SIZE, Desktop, translations, wait_until  # noqa: E402

PHRASES = {"thekr.txt": "first line\nsecond line\n"}
SETTINGS_TITLE = "Settings  | It will auto save when you click ---~>"
NO_TRAY = ("This desktop shows no tray icons. Start El-Nuvareth again from the applications "
           "menu to open its settings.")


class OneCopyTest(unittest.TestCase):
    def desktop(self, **kw):
        return self.enterContext(Desktop(f"{type(self).__name__}.{self._testMethodName}", **kw))

    def start_running(self, desk, folder=None):
        """A copy showing its first line, with its icon in the tray."""
        prog = desk.start_program(files=None if folder else PHRASES, folder=folder)
        desk.wait_bubble(prog, timeout=8)
        desk.wait_tray_icon(prog)
        return prog

    def bubbles(self, desk):
        return desk.find_windows(name=BUBBLE_NAME, w=BUBBLE_SIZE[0], h=BUBBLE_SIZE[1])

    def test_second_start_in_the_folder_opens_the_settings(self):
        desk = self.desktop(wm=True)
        first = self.start_running(desk)
        # Started the way the menu starts it: elsewhere, finding its folder
        # itself, here from the folder's own name spelled another way.
        second = desk.start_program(folder=os.path.join(first.cwd, ".", ""))
        self.assertEqual(second.wait(5), 0)
        win = desk.wait_window(3, name=SETTINGS_TITLE, map="viewable", pid=first.pid)
        wait_until(lambda: desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
                   == win.id, 3, message="the settings window was not activated")
        self.assertEqual(len(desk.tray_icons()), 1, desk.tray_icons())
        self.assertEqual([b.pid for b in self.bubbles(desk)], [first.pid])
        self.assertTrue(first.running())

        # Once more with the window open: it stays the one window.
        third = desk.start_program(folder=first.cwd)
        self.assertEqual(third.wait(5), 0)
        self.assertEqual(len(desk.find_windows(name=SETTINGS_TITLE, pid=first.pid)), 1)

    def test_the_menu_entrys_settings_action_opens_them_at_once(self):
        desk = self.desktop()
        prog = desk.start_program(files=PHRASES, args=["--settings"])
        desk.wait_window(5, name=SETTINGS_TITLE, map="viewable", pid=prog.pid)
        desk.wait_tray_icon(prog)
        # And handed over to the running copy, the same.
        self.assertEqual(desk.start_program(folder=prog.cwd, args=["--settings"]).wait(5), 0)

    def test_another_folder_runs_beside_it(self):
        desk = self.desktop()
        first = self.start_running(desk)
        other = self.start_running(desk)
        self.assertTrue(first.running() and other.running())
        wait_until(lambda: len(desk.tray_icons()) == 2, 5, message="not two icons")
        self.assertEqual(sorted(b.pid for b in self.bubbles(desk)),
                         sorted([first.pid, other.pid]))
        self.assertFalse(desk.find_windows(name=SETTINGS_TITLE, map="viewable"))

    def test_a_crashed_copy_leaves_the_folder_free(self):
        desk = self.desktop()
        crashed = self.start_running(desk)
        desk.stop_process(crashed.proc, sig=signal.SIGKILL)
        started = time.monotonic()
        heir = self.start_running(desk, folder=crashed.cwd)
        self.assertLess(time.monotonic() - started, 5)
        # It took the folder over: the next start hands over to it.
        again = desk.start_program(folder=crashed.cwd)
        self.assertEqual(again.wait(5), 0)
        desk.wait_window(3, name=SETTINGS_TITLE, map="viewable", pid=heir.pid)

    def test_a_hung_copy_holds_a_new_start_up_about_two_seconds(self):
        desk = self.desktop()
        hung = self.start_running(desk)
        os.kill(hung.pid, signal.SIGSTOP)
        try:
            started = time.monotonic()
            beside = desk.start_program(folder=hung.cwd)
            desk.wait_bubble(beside, timeout=6)
            self.assertLess(time.monotonic() - started, 4.5)
            self.assertTrue(beside.running())
        finally:
            os.kill(hung.pid, signal.SIGCONT)


class NoTrayTest(unittest.TestCase):
    def test_one_notification_when_no_tray_comes(self):
        desk = self.enterContext(Desktop(f"{type(self).__name__}.{self._testMethodName}",
                                         tray=False, a11y=False))
        notes = desk.start_notification_server()
        prog = desk.start_program(files=PHRASES)
        desk.wait_bubble(prog, timeout=8)
        note = wait_until(notes.notifications, 15, interval=0.05,
                          message="no notification within 15 s")[0]
        self.assertGreater(time.monotonic() - prog.started, 5, "told before a tray could come")
        self.assertEqual((note["pid"], note["app_name"], note["app_icon"], note["summary"],
                          note["body"]),
                         (prog.pid, "El-Nuvareth", "el-nuvareth", "El-Nuvareth", NO_TRAY))
        self.assertIn("desktop-entry", note["hints"])
        # No second one, however long it runs; and none when a tray comes.
        wait_until(lambda: len(notes.notifications()) > 1
                   or time.monotonic() - prog.started > 15, 16, interval=0.1)
        desk.start_tray()
        desk.wait_tray_icon(prog)
        self.assertEqual(len(notes.notifications()), 1, notes.notifications())

    def test_in_arabic(self):
        desk = self.enterContext(Desktop(f"{type(self).__name__}.{self._testMethodName}",
                                         tray=False, a11y=False))
        notes = desk.start_notification_server()
        prog = desk.start_program(files=PHRASES, env={"LANG": "ar_EG.UTF-8", "LANGUAGE": "ar"})
        note = wait_until(notes.notifications, 15, interval=0.05,
                          message="no notification within 15 s")[0]
        arabic = translations("ar")
        self.assertEqual((note["pid"], note["summary"], note["body"]),
                         (prog.pid, arabic[("TForm1", "El-Nuvareth")], arabic[("TForm1", NO_TRAY)]))


if __name__ == "__main__":
    unittest.main()
