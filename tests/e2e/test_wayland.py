#!/usr/bin/python3
"""The program on a Wayland desktop without XWayland: it prefers X11, so with
no X display it must fall back to Wayland rather than abort at start. It then
runs with its tray item on a StatusNotifierWatcher and ends on the menu's
Exit.

Run one test:  /usr/bin/python3 -m unittest test_wayland.WaylandTest.<method>
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, stays_false, wait_until  # noqa: E402
from sni_watcher import StatusNotifierClient  # noqa: E402

LINES = ["wayland 1", "wayland 2", "wayland 3"]


class WaylandTest(unittest.TestCase):
    def test_runs_without_xwayland_and_exits_from_the_tray(self):
        # The X server of the desktop is there, but the program is not told of it.
        self.desk = self.enterContext(Desktop(f"{type(self).__name__}.{self._testMethodName}",
                                              tray=False))
        sni = StatusNotifierClient(self.desk.env["DBUS_SESSION_BUS_ADDRESS"])
        self.desk.start_sni_watcher()
        _weston, socket_name = self.desk.start_weston()
        prog = self.desk.start_program(
            files={"thekr.txt": "\n".join(LINES) + "\n"}, env={"WAYLAND_DISPLAY": socket_name},
            unset=("DISPLAY", "QT_QPA_PLATFORM"))

        def item():
            if not prog.running():
                self.fail(f"the program ended with {prog.proc.returncode}:\n{prog.log()}")
            return next((i for i in sni.items() if sni.pid(i) == prog.pid), None)

        item = wait_until(item, 10, interval=0.05,
                          message=f"the program has no tray item; the watcher holds {sni.items()}")
        # Its first line is read out from the bubble, wherever the compositor put it.
        wait_until(lambda: self.reminder() == LINES[0], 10, interval=0.05,
                   message=f"the bubble does not read {LINES[0]!r}: {self.reminder()!r}")

        # It keeps running: the cycle goes on and the tray answers.
        stays_false(lambda: not prog.running(), 3, lambda: f"the program ended:\n{prog.log()}")
        sni.activate(item)
        wait_until(lambda: self.reminder() == LINES[1], 5, interval=0.05,
                   message=f"the next line did not come: {self.reminder()!r}")

        menu = {label: entry for entry, label in sni.menu(item)}
        try:
            sni.click_menu_entry(item, menu["Exit"])
        except Exception:
            pass  # the program may end before it answers
        self.assertEqual(prog.wait(5), 0)

    def reminder(self):
        return self.desk.a11y.reminder_text()


if __name__ == "__main__":
    unittest.main()
