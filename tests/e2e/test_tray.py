#!/usr/bin/python3
"""The tray icon and its menu, seen from outside on a virtual desktop: a click
brings the next line, a double click only one, the menu's captions and
items, Exit, and the icon coming back when the tray host restarts. Also the
icon with either kind of tray host (an XEmbed tray, trayer; a
StatusNotifierWatcher on the session bus, sni_watcher.py) started before or
after the program, the tray while the missing-file box is up, and the tray
while the settings window's file dialog is open.

Run one test:  /usr/bin/python3 test_tray.py TrayTest.test_menu_captions_and_tooltip
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BUBBLE_NAME, BubbleGeometry, Desktop, stays_false, wait_until  # noqa: E402
from sni_watcher import StatusNotifierClient  # noqa: E402

LINES = ["الحمد لله", "سبحان الله", "الله أكبر", "لا إله إلا الله", "أستغفر الله",
         "سبحان الله وبحمده"]
MENU = ["Exit", "Go Next ~", "Settings & About"]
EXIT, GO_NEXT, SETTINGS = range(3)
# The bubble's chevron, window-relative: it sends the bubble out at once.
CHEVRON = (216, 32, 16, 56)
SETTINGS_TITLE = "Settings  | It will auto save when you click ---~>"
# The menu's labels as a StatusNotifier host shows them.
SNI_MENU = ["Exit", "Go Next ~ ", "Settings & About"]


def settled_icon(desk, prog):
    """The program's icon once it is shown in the tray and the tray has
    stopped growing around it (the panel widens to the left for each icon)."""
    seen = []

    def settled():
        icons = [w for w in desk.tray_icons(prog) if w.viewable]
        seen.append(icons[0].rect if icons else None)
        return icons and len(seen) > 2 and seen[-1] == seen[-2] == seen[-3] and icons[0]

    return wait_until(settled, 5, interval=0.05, message=f"the icon did not dock: {seen[-3:]}")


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
        return self.desk.a11y.reminder_text()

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
        return settled_icon(self.desk, self.prog)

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

    def test_a_saved_thekr_txt_shows_at_the_next_click(self):
        self.start()
        thekr = os.path.join(self.prog.cwd, "thekr.txt")
        # Saved while the bubble waits (and no second click soon enough to
        # make a double click). As most editors save: a new file renamed over
        # the old one.
        self.send_bubble_out()
        renamed = ["renamed 1", "renamed 2", "renamed 3"]
        with open(thekr + ".new", "w", encoding="utf-8") as f:
            f.write("\n".join(renamed) + "\n")
        os.replace(thekr + ".new", thekr)
        self.click_icon()
        self.wait_shown(renamed[1])
        # Written over in place, and shorter than the index: from the first line.
        self.send_bubble_out()
        with open(thekr, "w", encoding="utf-8") as f:
            f.write("in place")
        self.click_icon()
        self.wait_shown("in place")

    def test_double_click_is_one_request(self):
        self.start()
        self.send_bubble_out()
        for state, line in [("bubble out", LINES[1]), ("bubble shown", LINES[2])]:
            with self.subTest(state):
                self.double_click_icon()
                self.wait_shown(line)
                # A second request would bring the line after at once.
                stays_false(lambda: self.reminder() != line, 0.5,
                            lambda: f"the bubble went on to {self.reminder()!r}")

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

    def test_browse_dialog_leaves_the_tray_free(self):
        self.start()
        self.menu_item(SETTINGS)
        self.desk.wait_window(3, name=SETTINGS_TITLE, map="viewable", pid=self.prog.pid)
        browse = self.desk.a11y.wait_find(3, app="el-nuvareth", role="push button",
                                          name="Browse for the in-sound")[0]
        x, y, w, h = browse["extents"]
        self.desk.click(x + w // 2, y + h // 2)
        dialog = self.desk.wait_window(
            5, lambda w: w.name not in (SETTINGS_TITLE, BUBBLE_NAME) and not w.override,
            toplevel=True, map="viewable", pid=self.prog.pid)
        self.desk.screenshot("dialog")

        self.click_icon()
        self.wait_shown(LINES[1])
        self.assertTrue(self.desk.window(dialog.id).viewable, "the dialog went away")
        self.menu_item(EXIT)
        self.assertEqual(self.prog.wait(5), 0)
        self.assertFalse(os.path.exists(os.path.join(self.prog.cwd, "settings.dat")))
        self.assertIsNone(self.desk.window(dialog.id))


class TrayHostTest(unittest.TestCase):
    """The icon with each kind of tray host, whether the host comes before or
    after the program. Each program here has lines of its own, so that a
    screen reader tells the programs' bubbles apart."""

    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    def reminders(self):
        return [n.get("text") for n in
                self.desk.a11y.find(app="el-nuvareth", role="text", name="Reminder")]

    def wait_reminder(self, line, timeout=5):
        wait_until(lambda: line in self.reminders(), timeout, interval=0.02,
                   message=f"no bubble reads {line!r}; they read {self.reminders()}")

    def start_program(self, tag):
        """A program whose lines are "<tag> 1", "<tag> 2"..., once it shows
        its first line: it is well past its start."""
        prog = self.desk.start_program(
            files={"thekr.txt": "".join(f"{tag} {n}\n" for n in range(1, 6))})
        self.wait_reminder(f"{tag} 1")
        return prog

    def windows(self, prog):
        """The names of the program's windows on screen, menus left out."""
        return [w.name for w in self.desk.find_windows(toplevel=True, map="viewable",
                                                       pid=prog.pid) if not w.override]

    def sni_item(self, prog, timeout=5):
        """The program's item, once registered with the watcher."""
        def item():
            return next((i for i in self.sni.items() if self.sni.pid(i) == prog.pid), None)

        return wait_until(item, timeout, interval=0.02,
                          message=f"the program has no item; the watcher holds {self.sni.items()}")

    def sni_menu(self, item):
        """{label: entry id}"""
        return {label: entry for entry, label in self.sni.menu(item)}

    def sni_exit(self, item, prog):
        try:
            self.sni.click_menu_entry(item, self.sni_menu(item)["Exit"])
        except Exception:
            pass  # the program may end before it answers
        self.assertEqual(prog.wait(5), 0)

    def test_xembed_tray_before_or_after_the_program(self):
        self.desk = self.enterContext(Desktop(self.name(), tray=False))
        late = self.start_program("late")
        self.desk.start_tray()
        self.desk.click_window(settled_icon(self.desk, late))
        self.wait_reminder("late 2")

        early = self.start_program("early")
        self.desk.click_window(settled_icon(self.desk, early))
        self.wait_reminder("early 2")

    def test_status_notifier_host_before_or_after_the_program(self):
        self.desk = self.enterContext(Desktop(self.name(), tray=False))
        self.sni = StatusNotifierClient(self.desk.env["DBUS_SESSION_BUS_ADDRESS"])
        late = self.start_program("late")
        watcher = self.desk.start_sni_watcher()
        item = self.sni_item(late)
        props = self.sni.properties(item)
        self.assertEqual(props["Title"], "El-Nuvareth")
        self.assertEqual(props["ToolTip"][2], "El-Nuvareth")
        self.assertEqual([label for _, label in self.sni.menu(item)], SNI_MENU)
        self.sni.activate(item)
        self.wait_reminder("late 2")
        # The application's name is not added to the windows' captions.
        self.sni.click_menu_entry(item, self.sni_menu(item)["Settings & About"])
        self.desk.wait_window(3, name=SETTINGS_TITLE, map="viewable", pid=late.pid)
        self.desk.wait_bubble(late)
        self.assertEqual(self.windows(late), [SETTINGS_TITLE])

        early = self.start_program("early")
        early_item = self.sni_item(early)
        self.sni.click_menu_entry(early_item, self.sni_menu(early_item)["Go Next ~ "])
        self.wait_reminder("early 2")

        # The host restarts: both items come back to it.
        self.desk.stop_process(watcher)
        self.desk.start_sni_watcher()
        self.assertEqual(self.sni_item(late), item)
        self.sni.activate(self.sni_item(early))
        self.wait_reminder("early 3")
        self.sni_exit(early_item, early)
        self.assertTrue(late.running())

    def test_status_notifier_watcher_before_its_host(self):
        # At login the watcher may come up before the panel that shows items.
        self.desk = self.enterContext(Desktop(self.name(), tray=False))
        self.sni = StatusNotifierClient(self.desk.env["DBUS_SESSION_BUS_ADDRESS"])
        self.desk.start_sni_watcher(host=False)
        prog = self.start_program("line")
        self.sni.register_host()
        item = self.sni_item(prog)
        self.sni.activate(item)
        self.wait_reminder("line 2")

    def test_missing_thekr_tray_does_nothing_but_exit(self):
        self.desk = self.enterContext(Desktop(self.name()))
        with self.subTest("xembed"):
            prog = self.desk.start_program(files={})
            self.desk.wait_window(5, name="Error", map="viewable", pid=prog.pid)
            self.desk.click_window(settled_icon(self.desk, prog))
            for item in (GO_NEXT, SETTINGS, EXIT):
                # The menu opening again shows the program alive after the last.
                menu = self.desk.open_tray_menu(prog)
                self.assertEqual(self.windows(prog), ["Error"])
                self.desk.click_menu_item(menu, item, len(MENU))
            self.assertEqual(prog.wait(5), 0)
            self.assertEqual(self.desk.tray_icons(), [])

        with self.subTest("status notifier"):
            self.sni = StatusNotifierClient(self.desk.env["DBUS_SESSION_BUS_ADDRESS"])
            self.desk.start_sni_watcher()
            prog = self.desk.start_program(files={})
            self.desk.wait_window(5, name="Error", map="viewable", pid=prog.pid)
            item = self.sni_item(prog)
            menu = self.sni_menu(item)
            # Each call is answered once the program has handled it.
            for what in ("Activate", "Go Next ~ ", "Settings & About"):
                try:
                    if what == "Activate":
                        self.sni.activate(item)
                    else:
                        self.sni.click_menu_entry(item, menu[what])
                except Exception as e:
                    self.fail(f"{what}: {e}; the program has ended: {not prog.running()}")
                self.assertTrue(prog.running(), f"the program ended at {what}")
            self.assertEqual(self.windows(prog), ["Error"])
            self.sni_exit(item, prog)


if __name__ == "__main__":
    unittest.main()
