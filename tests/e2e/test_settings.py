#!/usr/bin/python3
"""The settings window, seen from outside on a virtual desktop: opened from
the tray menu, what a screen reader finds in it, its links turning red under
the mouse, readable on a light and a dark theme, and settings.dat written at
every close.

Never ticks "Run at login" here: these tests run as root, and the entry
would go to the machine's own autostart folder (test_autostart.py covers it,
as an unprivileged user).

Run one test:  /usr/bin/python3 test_settings.py SettingsWindowTest.test_links_turn_red_under_the_mouse
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import collections
import os
import pathlib
import re
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import BubbleGeometry, Desktop, wait_until  # noqa: E402
from test_autostart import UserSession  # noqa: E402

TITLE = "Settings  | It will auto save when you click ---~>"


def design_size():
    """The settings window's client size in Unit3.ui, the design both faces
    are built from."""
    ui = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "qt",
                      "Unit3.ui")
    rect = ElementTree.parse(ui).getroot().find("widget/property[@name='geometry']/rect")
    return int(rect.find("width").text), int(rect.find("height").text)


SIZE = design_size()
SETTINGS_ITEM, MENU_ITEMS = 2, 3
LINE = "الحمد لله"
NAVY, RED = (0, 0, 128), (255, 0, 0)
EDIT_PHRASES = "Edit the phrases\u2026"

# What a screen reader finds in the window, group by group: (role, name, text).
CONTROLS = {
    "Sounds": [
        ("label", "Poping IN", None),
        ("label", "Poping OUT", None),
        ("text", "Poping IN", "playin.wav"),
        ("text", "Poping OUT", "playoff.wav"),
        ("push button", "Browse for the in-sound", None),
        ("push button", "Browse for the out-sound", None),
        ("check box", "Mute all sounds.", None),
    ],
    "Miscellaneous": [
        ("check box", "Run at login - Uncheck to disable!", None),
        ("label", "Every", None),
        ("spin button", "Minutes between lines", None),
        ("label", "minutes", None),
        ("check box", "Wait while full screen or Do Not Disturb", None),
        ("push button", EDIT_PHRASES, None),
    ],
    "Help & About": [
        ("image", "El-Nuvareth", None),
        ("label", "<the web address>", None),
        ("label", "Updates?", None),
    ],
}


class SettingsWindowTest(unittest.TestCase):
    def start(self, wm=False, env=None, desktop=None):
        """A desktop (this one, or a new one) with the program, its first
        line shown; env: the program's own variables (e.g. a theme)."""
        self.desk = desktop or self.enterContext(Desktop(self.name(), wm=wm))
        self.prog = self.desk.start_program(files={"thekr.txt": LINE + "\n"}, env=env)
        self.settings_file = os.path.join(self.prog.cwd, "settings.dat")
        geo = BubbleGeometry(self.desk.work_area())
        bubble = self.desk.wait_bubble(self.prog).id
        # Read back between slides: the program is free to take a right click.
        wait_until(lambda: self.desk.window(bubble).abs_x == geo.rest
                   and self.desk.a11y.find(app="el-nuvareth", role="text", name="Reminder"),
                   3, interval=0.02, message="the first line did not come")

    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    def open_settings(self):
        menu = self.desk.open_tray_menu(self.prog)
        self.desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
        return self.desk.wait_window(3, name=TITLE, map="viewable", pid=self.prog.pid)

    def window_node(self):
        found = self.desk.a11y.wait_find(3, app="el-nuvareth", name=TITLE)
        self.assertEqual(len(found), 1, "one settings window")
        return found[0]

    def control(self, role, name):
        found = self.desk.a11y.wait_find(3, app="el-nuvareth", role=role, name=name)
        return found[0]

    def press(self, name):
        x, y, w, h = self.control("push button", name)["extents"]
        self.desk.click(x + w // 2, y + h // 2)

    def links(self):
        """The two link labels: (name, on-screen rect)."""
        group = [g for g in self.window_node()["children"] if g["name"] == "Help & About"][0]
        return [(n["name"], tuple(n["extents"])) for n in group["children"]
                if n["role"] == "label"]

    def colour_count(self, shot, rect, colour):
        x, y, w, h = rect
        return sum(shot.pixel(i, j) == colour for i in range(x, x + w) for j in range(y, y + h))

    def test_opens_from_the_menu_centred_with_its_controls(self):
        self.start()
        win = self.open_settings()
        self.desk.screenshot("settings")
        screen_w, screen_h = self.desk.size
        w, h = SIZE
        self.assertEqual(win.rect, ((screen_w - w) // 2, (screen_h - h) // 2, w, h), "centred")
        self.assertFalse(win.override)
        # A tool window: not in a taskbar, and a window manager may not resize it.
        self.assertEqual(self.desk.window_types(win)[0], "_NET_WM_WINDOW_TYPE_UTILITY")
        hints = self.desk.run(["xprop", "-id", win.id, "WM_NORMAL_HINTS"])
        self.assertIn(f"program specified minimum size: {w} by {h}", hints)
        self.assertIn(f"program specified maximum size: {w} by {h}", hints)

        node = self.window_node()
        self.assertNotIn("resizable", node["states"])
        self.assertEqual(tuple(node["extents"]), win.rect)
        groups = {}
        for group in node["children"]:
            self.assertEqual(group["role"], "panel")
            controls = []
            for c in group["children"]:
                name = c["name"]
                if re.fullmatch(r"https?://[^\s/]+\.[^\s]+", name):
                    name = "<the web address>"
                controls.append((c["role"], name, c.get("text") if c["role"] == "text" else None))
                self.assertIn("showing", c["states"], name)
                if c["role"] == "check box":
                    # Only the full-screen wait is on by default.
                    on = name == "Wait while full screen or Do Not Disturb"
                    self.assertEqual("checked" in c["states"], on, name)
            groups[group["name"]] = controls
        self.assertEqual(groups, CONTROLS)

    def test_links_turn_red_under_the_mouse(self):
        self.start()
        win = self.open_settings()
        links = self.links()
        self.assertEqual(len(links), 2)
        # A resting place for the mouse, inside the window but off the links.
        rest = (win.abs_x + 5, win.abs_y + win.h - 3)
        self.desk.xdotool("mousemove", *rest)

        def colours(name):
            shot = self.desk.screenshot(name)
            return [(self.colour_count(shot, rect, NAVY), self.colour_count(shot, rect, RED))
                    for _, rect in links]

        navy = wait_until(lambda: (c := colours("links-navy")) and all(n > 30 and r == 0
                                                                      for n, r in c) and c,
                          3, interval=0.05, message="the links are not navy")
        for i, (name, (x, y, w, h)) in enumerate(links):
            with self.subTest(name):
                self.desk.xdotool("mousemove", x + w // 2, y + h // 2)
                hovered = wait_until(
                    lambda: (c := colours(f"link{i}-hovered")) and c[i][1] > 30 and c,
                    3, interval=0.05, message=f"{name} did not turn red; see link{i}-hovered.png")
                self.assertEqual(hovered[i], (0, navy[i][0]), "red where it was navy")
                self.assertEqual(hovered[1 - i], navy[1 - i], "the other link changed")
                self.desk.xdotool("mousemove", *rest)
                wait_until(lambda: colours(f"link{i}-left") == navy, 3, interval=0.05,
                           message=f"{name} did not turn navy again; see link{i}-left.png")

    def test_links_are_underlined(self):
        self.start()
        self.open_settings()
        self.desk.xdotool("mousemove", 1, 400)
        links = self.links()
        shot = wait_until(lambda: (s := self.desk.screenshot("links")) and all(
            self.colour_count(s, rect, NAVY) for _, rect in links) and s, 3, interval=0.05,
            message="the links are not drawn")
        for i, (name, (x, y, w, h)) in enumerate(links):
            with self.subTest(name):
                shot.crop((x, y, w, h), os.path.join(self.desk.artifacts, f"link{i}.png"), 4)
                columns = [col for col in range(x, x + w)
                           if any(shot.pixel(col, row) == NAVY for row in range(y, y + h))]
                # The underline: one row of navy from the first letter to the last.
                rows = [sum(shot.pixel(col, row) == NAVY
                            for col in range(columns[0], columns[-1] + 1))
                        for row in range(y, y + h)]
                self.assertGreater(max(rows), 0.9 * (columns[-1] - columns[0] + 1),
                                   f"{name} has no underline; navy per row: {rows}")

    def test_edit_the_phrases_hands_thekr_txt_to_the_desktop(self):
        # The desktop's opener, found first in PATH: it notes what it is given.
        self.desk = self.enterContext(Desktop(self.name()))
        tools = os.path.join(self.desk.tmp, "tools")
        os.makedirs(tools)
        record = os.path.join(self.desk.tmp, "opened")
        with open(os.path.join(tools, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >>"{record}"\n')
        os.chmod(os.path.join(tools, "xdg-open"), 0o755)
        self.start(desktop=self.desk, env={"PATH": f"{tools}:{self.desk.env['PATH']}"})
        self.open_settings()
        self.press(EDIT_PHRASES)
        opened = wait_until(
            lambda: os.path.exists(record) and pathlib.Path(record).read_text().split(), 5,
            message="xdg-open was not run")
        thekr = pathlib.Path(self.prog.cwd, "thekr.txt")
        self.assertEqual(opened, [thekr.as_uri()])
        self.assertEqual(self.desk.find_windows(name="Edit the phrases"), [], "no box")

    def test_edit_the_phrases_names_the_file_when_nothing_opens_it(self):
        # No opener anywhere on PATH.
        self.desk = self.enterContext(Desktop(self.name()))
        empty = os.path.join(self.desk.tmp, "no-tools")
        os.makedirs(empty)
        self.start(desktop=self.desk, env={"PATH": empty})
        self.open_settings()
        self.press(EDIT_PHRASES)
        box = self.desk.wait_window(3, name="Edit the phrases", map="viewable",
                                    pid=self.prog.pid)
        thekr = os.path.join(self.prog.cwd, "thekr.txt")
        wait_until(lambda: [n for n in self.desk.a11y.find(app="el-nuvareth", role="label")
                            if thekr in n["name"]], 3, message="the box does not name the file")
        self.press("OK")
        wait_until(lambda: not self.desk.find_windows(id=box.id, map="viewable"), 3,
                   message="the box did not close")
        self.assertIsNone(self.prog.proc.poll())

    def test_close_saves_each_time_and_reopens_where_left(self):
        self.start(wm=True)
        win = self.open_settings()
        # The user drags it elsewhere by its title bar, once the window
        # manager has framed it and given it the focus.
        wait_until(lambda: self.desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
                   == win.id, 3,
                   message="the settings window did not get the focus")
        frame = self.desk.window(win.parent)
        grab = (frame.abs_x + 60, frame.abs_y + (win.abs_y - frame.abs_y) // 2)
        self.desk.xdotool("mousemove", *grab, "mousedown", 1, "sleep", 0.05,
                          "mousemove", grab[0] - 20, grab[1] - 10, "sleep", 0.05,
                          "mousemove", grab[0] - 200, grab[1] - 110, "sleep", 0.05, "mouseup", 1)
        left_at = (win.abs_x - 200, win.abs_y - 110)
        wait_until(lambda: (self.desk.window(win.id).abs_x, self.desk.window(win.id).abs_y)
                   == left_at, 3, message="the window was not dragged")

        # (how it is closed, tick the mute box first, the saved mute flag)
        rounds = [("its close button", False, "0"),
                  ("alt+F4", True, "1"),
                  ("Escape", False, "1"),
                  # Hidden, not destroyed: the tick is still there, unsaved file or not.
                  ("its close button again", False, "1")]
        for i, (way, tick, muted) in enumerate(rounds):
            with self.subTest(way):
                if i:
                    win = self.open_settings()
                    self.assertEqual((win.abs_x, win.abs_y), left_at, "not where it was left")
                    self.window_node()
                if tick:
                    x, y, w, h = self.control("check box", "Mute all sounds.")["extents"]
                    self.desk.click(x + 8, y + h // 2)
                    wait_until(lambda: "checked" in self.control(
                        "check box", "Mute all sounds.")["states"], 3,
                        message="the mute box did not tick")
                self.assertFalse(os.path.exists(self.settings_file))
                if way in ("alt+F4", "Escape"):
                    self.desk.key(way)
                else:
                    self.click_close_button(win)
                wait_until(lambda: os.path.exists(self.settings_file), 3,
                           message=f"closing by {way} wrote no settings.dat")
                with open(self.settings_file, "rb") as f:
                    self.assertEqual(f.read(), f"playin.wav\r\nplayoff.wav\r\n{muted}\r\n".encode())
                os.remove(self.settings_file)
                wait_until(lambda: not getattr(self.desk.window(win.id), "viewable", False), 3,
                           message="the window is still shown")
                self.assertTrue(self.prog.running())

    def click_close_button(self, win):
        """The rightmost button of the window manager's title bar."""
        win = self.desk.window(win.id)
        frame = self.desk.window(win.parent)
        title_h = win.abs_y - frame.abs_y
        self.desk.click(frame.abs_x + frame.w - title_h // 2 - 1, frame.abs_y + title_h // 2)

    def test_links_read_well_on_a_light_and_a_dark_theme(self):
        # (theme, whether its face is dark): navy and red exactly on the
        # light one; on the dark one whatever reads at 4.5:1 or better.
        for theme, dark in [("Adwaita", False), ("Adwaita:dark", True)]:
            with self.subTest(theme), Desktop(f"{self.name()}.{theme}") as desk:
                self.start(env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": theme},
                           desktop=desk)
                win = self.open_settings()
                links = self.links()
                rest = (win.abs_x + 5, win.abs_y + win.h - 3)
                self.desk.xdotool("mousemove", *rest)
                face, colours = wait_until(lambda: self.link_colours(win, links, "links"), 3,
                                           interval=0.05, message="the links are not drawn")
                self.assertEqual(luminance(face) < 0.2, dark, f"the face is {face}")
                if not dark:
                    self.assertEqual(colours, [NAVY, NAVY])
                for (name, _), colour in zip(links, colours):
                    if dark:
                        self.assertGreaterEqual(contrast(colour, face), 4.5,
                                                f"{name}: {colour} on {face}")
                # Under the mouse: red on light, and still readable on dark.
                name, (x, y, w, h) = links[1]
                self.desk.xdotool("mousemove", x + w // 2, y + h // 2)
                hovered = wait_until(
                    lambda: (c := self.link_colours(win, links, "link-hovered"))
                    and c[1][1] != colours[1] and c, 3, interval=0.05,
                    message=f"{name} did not change under the mouse")[1][1]
                if dark:
                    self.assertGreaterEqual(contrast(hovered, face), 4.5, f"{hovered} on {face}")
                    self.assertGreater(hovered[0], hovered[2], f"{hovered} is not a red")
                else:
                    self.assertEqual(hovered, RED)

    def link_colours(self, win, links, shot_name):
        """The window's face and each link's text colour, from a screenshot:
        the face is the commonest colour of the window, a link's colour the
        commonest of its other pixels (the letters' solid middle and the
        underline; their anti-aliased edges are mixes, each less common)."""
        shot = self.desk.screenshot(shot_name)
        x0, y0, w0, h0 = win.rect
        face = collections.Counter(shot.pixel(i, j) for i in range(x0, x0 + w0, 2)
                                   for j in range(y0, y0 + h0, 2)).most_common(1)[0][0]
        colours = []
        for _, (x, y, w, h) in links:
            text = collections.Counter(shot.pixel(i, j) for i in range(x, x + w)
                                       for j in range(y, y + h) if shot.pixel(i, j) != face)
            if sum(text.values()) < 30:
                return None
            colours.append(text.most_common(1)[0][0])
        return face, colours


class SharedFolderTest(unittest.TestCase):
    """The program as a plain user (nobody: these tests run as root) in a
    folder where another user, root, has made settings.dat a link to a file
    of that user's own."""

    REFUSED = ("The settings were not saved: settings.dat here is a symbolic link that "
               "another user made.")

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("planting another user's link needs root")
        folder = tempfile.mkdtemp(prefix="elnuv-e2e-shared-")
        os.chmod(folder, 0o755)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.user = None
        self.addCleanup(lambda: self.user and self.user.stop())
        self.desk = self.enterContext(
            Desktop(f"{type(self).__name__}.{self._testMethodName}", wm=True, a11y=False))
        self.user = UserSession(self.desk, folder)

    def test_a_link_another_user_made_is_not_followed_and_told_once(self):
        prog = self.user.start_program()
        self.desk.wait_bubble(prog)
        victim = os.path.join(self.user.home, "notes.txt")
        with open(victim, "w") as f:
            f.write("the user's own notes\n")
        os.chown(victim, self.user.uid, self.user.gid)
        link = os.path.join(prog.cwd, "settings.dat")
        os.symlink(victim, link)  # root's, in the user's folder
        a11y = self.user.a11y

        for round in ("first close", "second close"):
            with self.subTest(round):
                menu = self.desk.open_tray_menu(prog)
                self.desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
                win = self.desk.wait_window(3, name=TITLE, map="viewable", pid=prog.pid)
                wait_until(lambda: self.desk.run(
                    ["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1] == win.id, 3,
                    message="the settings window did not get the focus")
                self.desk.key("alt+F4")
                if round == "first close":
                    box = self.desk.wait_window(3, name="el-nuvareth", map="viewable",
                                                pid=prog.pid)
                    a11y.wait_find(3, app="el-nuvareth", role="label", name=self.REFUSED)
                    x, y, w, h = a11y.find(app="el-nuvareth", role="push button",
                                           name="OK")[0]["extents"]
                    self.desk.click(x + w // 2, y + h // 2)
                    wait_until(lambda: not self.desk.find_windows(id=box.id, map="viewable"),
                               3, message="the box did not close")
                # Hidden once the close is over: the second told nothing.
                wait_until(lambda: not getattr(self.desk.window(win.id), "viewable", False), 3,
                           message="the window is still shown")
                self.assertEqual(self.desk.find_windows(name="el-nuvareth", map="viewable",
                                                        pid=prog.pid), [])
                with open(victim) as f:
                    self.assertEqual(f.read(), "the user's own notes\n")
                self.assertEqual(os.readlink(link), victim)
                self.assertTrue(prog.running())


def luminance(rgb):
    """WCAG's relative luminance of an sRGB colour."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


if __name__ == "__main__":
    unittest.main()
