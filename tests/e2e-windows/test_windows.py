"""The Windows program end to end under Wine: installed by its installer,
started as its Start-menu shortcut starts it, driven through the tray and read
back through ui_probe and the X server, then uninstalled.

One desktop and one install serve every test; the classes run in the order
written (load_tests), each building on the one before: install, one program
session driven through all its windows, a start without thekr.txt, uninstall.
"""

import os
import pathlib
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from winedesk import SCREEN, Desktop, stop_process, wait_until
from window_shots import check_slides

APP = "El-Nuvareth"
EXE = "el-nuvareth.exe"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\" + APP
RUN_KEYS = [r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run",
            r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"]
# Where "Startup apps" keeps the Run values' switches.
APPROVED_KEYS = [r"HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run",
                 r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"]
WEBSITE_URL = os.environ.get("ELNUV_WEBSITE_URL", "https://el-nuvareth.example.org/")
DEFAULT_SETTINGS = b"playin.wav\r\nplayoff.wav\r\n0\r\n"
EDIT_PHRASES = "Edit the phrases\u2026"

WS_THICKFRAME = 0x00040000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_LAYERED = 0x00080000
ES_MULTILINE = 0x0004
ES_READONLY = 0x0800
WS_TABSTOP = 0x00010000
WS_EX_LAYOUTRTL = 0x00400000
ROLE_SYSTEM_ALERT = 0x08
TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                            "translations")

desk = None
install_dir = None  # as Windows names it
shortcut = None  # what the Start-menu shortcut holds


def setUpModule():
    global desk
    desk = Desktop()
    desk.start()


def tearDownModule():
    desk.stop()


def load_tests(loader, tests, pattern):
    suite = unittest.TestSuite()
    for case in (Install, Session, OneCopyPerFolder, MissingPhrases, InArabic, InUrdu, InTurkish,
                 Uninstall):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


def start_menu_link():
    """The user's Start-menu shortcut (Wine names the user after the account)."""
    users = desk.c_drive("users")
    for user in os.listdir(users):
        link = os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows",
                            "Start Menu", "Programs", APP + ".lnk")
        if user != "Public" and os.path.exists(os.path.dirname(link)):
            return link
    raise AssertionError("no user's Start menu in the prefix")


def install():
    assert desk.wine([desk.installer, "/S"]) == 0


def uninstall(done):
    """Runs the uninstaller silently and waits for it: it hands its work to
    a copy of itself and returns at once."""
    folder = desk.unix_path(install_dir)
    assert desk.wine([os.path.join(folder, "Uninstall.exe"), "/S"]) == 0
    wait_until("the uninstaller to finish", done, timeout=30)


def phrases():
    """The installed thekr.txt's entries, as the program reads them."""
    with open(os.path.join(desk.unix_path(install_dir), "thekr.txt"), "rb") as f:
        data = f.read()
    data = data.split(b"\x1a")[0].replace(b"\r", b"")
    return [line.decode("cp1256") for line in data.split(b"\n")]


def start_program(env=None):
    """Starts the installed program as its shortcut does: the target, in its
    working folder."""
    return desk.start_wine([shortcut["target"]], cwd=desk.unix_path(shortcut["folder"]),
                           env=env)


def find(windows, **match):
    for w in windows:
        if all(w.get(k) == v if not callable(v) else v(w.get(k)) for k, v in match.items()):
            return w
    return None


UNIT3_UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "qt",
                        "Unit3.ui")


def design_places():
    """The settings window's design, which both faces are built from: each
    widget's place in the window's client area by its name, and the client
    size, in pixels at 96 DPI."""
    def rect_of(widget):
        rect = widget.find("./property[@name='geometry']/rect")
        return [int(rect.find(edge).text) for edge in ("x", "y", "width", "height")]

    window = ElementTree.parse(UNIT3_UI).getroot().find("widget")
    places = {}

    def walk(parent, left, top):
        for widget in parent.findall("widget"):
            x, y, w, h = rect_of(widget)
            places[widget.get("name")] = [left + x, top + y, w, h]
            walk(widget, left + x, top + y)

    walk(window, 0, 0)
    return places, rect_of(window)[2:]


class Install(unittest.TestCase):
    def test_installer_is_64_bit_and_asks_for_no_administrator(self):
        with open(desk.installer, "rb") as f:
            image = f.read()
        pe = int.from_bytes(image[0x3C:0x40], "little")
        self.assertEqual(image[pe:pe + 4], b"PE\0\0")
        self.assertEqual(int.from_bytes(image[pe + 4:pe + 6], "little"), 0x8664, "not amd64")
        self.assertIn(b'level="asInvoker"', image)
        self.assertNotIn(b'level="requireAdministrator"', image)

    def test_installs_for_the_user_with_shortcut_and_uninstall_entry(self):
        global install_dir, shortcut
        install()
        link = start_menu_link()
        self.assertTrue(os.path.exists(link), "no Start-menu shortcut")
        shortcut = desk.shortcut(
            "C:\\" + os.path.relpath(link, desk.c_drive()).replace("/", "\\"))
        install_dir = shortcut["folder"]
        self.assertRegex(install_dir,
                         r"(?i)^C:\\users\\[^\\]+\\AppData\\Local\\Programs\\El-Nuvareth$")
        self.assertEqual(shortcut["target"].lower(), (install_dir + "\\" + EXE).lower())
        self.assertEqual(shortcut["icon"].lower(), shortcut["target"].lower())

        folder = desk.unix_path(install_dir)
        self.assertEqual(sorted(os.listdir(folder)),
                         sorted([EXE, "Uninstall.exe", "playin.wav", "playoff.wav", "thekr.txt"]))
        shipped = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "thekr.txt")
        with open(shipped, "rb") as a, open(os.path.join(folder, "thekr.txt"), "rb") as b:
            self.assertEqual(a.read(), b.read())

        values = desk.reg_values(UNINSTALL_KEY)
        self.assertIsNotNone(values, "no entry in the user's installed programs")
        uninstaller = install_dir + "\\Uninstall.exe"
        for name, want in [("DisplayName", APP),
                           ("Publisher", "El-Nuvareth developers"),
                           ("InstallLocation", install_dir),
                           ("DisplayIcon", shortcut["target"] + ",0"),
                           ("UninstallString", f'"{uninstaller}"'),
                           ("QuietUninstallString", f'"{uninstaller}" /S')]:
            self.assertEqual(values.get(name), want, name)
        self.assertRegex(values.get("DisplayVersion", ""), r"^\d+\.\d+\.\d+$")
        self.assertGreater(int(values.get("EstimatedSize", "0"), 16), 0)
        # Per user: nothing machine-wide.
        self.assertIsNone(desk.reg_values(UNINSTALL_KEY.replace("HKCU", "HKLM", 1)))


class Session(unittest.TestCase):
    """One start of the program, driven through the bubble, the tray icon, its
    menu and the settings window, and ended from the menu. The tests run in
    the order of their numbers, each going on from where the last one left."""

    @classmethod
    def setUpClass(cls):
        if shortcut is None:
            raise unittest.SkipTest("not installed")
        cls.lines = phrases()
        # Below everything mapped later, over the corner where the bubble rests,
        # a plain X window that tells which clicks get through the bubble.
        w, h = SCREEN
        cls.events = desk.start_x_events(listener=(w - 420, h - 300, 420, 300))
        # Listening before the program starts, as a screen reader would be.
        cls.alert_listener, cls.alerts_file = desk.start_alert_listener()
        # Every step of the first line's slides, in and out, as the screen
        # shows it; the bubble is the one window of its size.
        cls.shots = desk.start_window_shots("250x150", 90)
        cls.program = start_program()

    @classmethod
    def tearDownClass(cls):
        if cls.program.poll() is None:
            cls.program.kill()
            cls.program.wait()
        cls.events.stop()
        stop_process(cls.alert_listener)

    # --- reading the program ------------------------------------------------

    def windows(self):
        return desk.windows(EXE)

    def main_window(self, windows):
        main = find(windows, text="Form1")
        self.assertIsNotNone(main, "no main window")
        return main

    @staticmethod
    def find_bubble(windows):
        for w in windows:
            if w["exstyle"] & WS_EX_LAYERED and find(w["children"], **{"class": "Edit"}):
                return w
        return None

    def bubble(self, windows):
        bubble = self.find_bubble(windows)
        if bubble is None:
            self.fail("no bubble window")
        return bubble

    def bubble_text(self):
        bubble = self.bubble(self.windows())
        return find(bubble["children"], **{"class": "Edit"})["text"]

    def wait_for_text(self, text, what):
        seen = []

        def shows():
            seen.append(self.bubble_text())
            return seen[-1] == text

        try:
            wait_until(what, shows, timeout=10, interval=0.1)
        except AssertionError:
            self.fail(f"{what}: the bubble shows {seen[-1]!r}, not {text!r}")

    def tray_icon(self):
        icons = wait_until("the tray icon in trayer", desk.tray_icons)
        self.assertEqual(len(icons), 1, icons)
        icon = icons[0]
        return icon["abs_x"] + icon["w"] // 2, icon["abs_y"] + icon["h"] // 2

    def open_menu(self):
        desk.click(*self.tray_icon(), button=3)
        return wait_until("the tray menu", lambda: find(
            desk.windows(), **{"class": "#32768", "visible": True}))

    def choose(self, menu, index):
        """Clicks the menu's item `index`: 0 "Exit", 1 "Go Next ~ ",
        2 "Settings && About"."""
        x, y, w, h = menu["rect"]
        # Three items of one height, no separators, inside a thin border.
        border = 3
        item = (h - 2 * border) / 3
        desk.click(x + w // 2, int(y + border + item * (index + 0.5)))
        wait_until("the menu to close", lambda: not find(
            desk.windows(), **{"class": "#32768", "visible": True}))

    # --- the tests, in order ------------------------------------------------

    def test_1_bubble_slides_in_and_out_step_by_step_and_is_shaped(self):
        # The bubble is placed by the frame of a maximized window: the work
        # area with a frame's thickness beyond each side.
        metrics = desk.metrics()
        width = metrics["work_area"][2] + 2 * metrics["frame"]
        height = metrics["work_area"][3] + 2 * metrics["frame"]
        # From just beyond the right edge, 22 growing steps in, to rest at
        # W - 260; 7 s later 23 steps out.
        top = height - 150 - 7
        ins = [(width - 7 - k * (k + 1) // 2, top) for k in range(0, 23)]
        outs = [(width - 260 + k * (k + 1) // 2, top) for k in range(1, 24)]
        self.assertEqual(ins[-1][0], width - 260)

        def find_run(steps, run, start=0):
            places = [(x, y) for _, x, y in steps]
            return next((i for i in range(start, len(places) - len(run) + 1)
                         if places[i:i + len(run)] == run), None)

        # The program has just been started: its windows come when Wine has
        # loaded it, and the bubble shows once its first line is in. Read once
        # it rests: read while it slides, a control's place and text may come
        # from two different steps.
        wait_until("the bubble's slide in",
                   lambda: find_run(self.events.moves((250, 150)), ins) is not None, timeout=30)
        windows = self.windows()
        main = self.main_window(windows)
        self.assertFalse(main["visible"], "the main window shows")
        bubble = self.bubble(windows)
        self.assertTrue(bubble["visible"])
        self.assertEqual(bubble["client"][2:], [250, 150])
        for flag in (WS_EX_TOPMOST, WS_EX_TOOLWINDOW):
            self.assertTrue(bubble["exstyle"] & flag, hex(flag))
        self.assertEqual(bubble["owner"], main["hwnd"])
        memo = find(bubble["children"], **{"class": "Edit"})
        self.assertEqual(memo["rect"], [25, 14, 191, 89])
        self.assertTrue(memo["style"] & ES_MULTILINE and memo["style"] & ES_READONLY)
        self.assertEqual(memo["text"], self.lines[0])

        # Resting in the corner: its see-through corners let clicks through to
        # the window below, its body takes them.
        rest_x, rest_y = ins[-1]
        listener = self.events.listener
        desk.click(rest_x + 4, rest_y + 4)
        desk.click(rest_x + 240, rest_y + 140)
        wait_until("the clicks through the corners",
                   lambda: len(self.events.presses(listener)) == 2)
        desk.click(rest_x + 120, rest_y + 58)
        desk.click(rest_x + 4, rest_y + 4)
        wait_until("a third click through", lambda: len(self.events.presses(listener)) >= 3)
        self.assertEqual(self.events.presses(listener)[2], (rest_x + 4, rest_y + 4),
                         "a click on the bubble's body went through it")
        # That click was on the text: the bubble took neither the front nor
        # the keyboard.
        bubble = self.bubble(self.windows())
        memo = find(bubble["children"], **{"class": "Edit"})
        self.assertFalse(bubble["foreground"], "a click on the text brought the bubble forward")
        self.assertNotIn(bubble["focus"], (bubble["hwnd"], memo["hwnd"]),
                         "a click on the text took the focus")

        def slid_out():
            steps = self.events.moves((250, 150))
            start = find_run(steps, ins)
            out = find_run(steps, outs, start + len(ins))
            return out is not None and (steps[start + len(ins) - 1][0], steps[out][0])

        came_in, went_out = wait_until("the bubble's slide out", slid_out, timeout=15)
        # Its line and its chevron were seen all the way in and all the way
        # out. Wine may show nothing of the window for the moment of one step
        # (seen at the first step out): a blink, but no step without its line.
        check_slides(self, self.shots.frames(), rest_x, undrawn_allowed=1)
        # Shown 7 s (less than 100 characters), give or take the timer and a
        # busy machine.
        self.assertGreater(went_out - came_in, 6900)
        self.assertLess(went_out - came_in, 8500)

    def test_2_tray_icon_tip_and_clicks_a_click_brings_a_line_and_a_double_click_one(self):
        x, y = self.tray_icon()
        desk.x_run(["xdotool", "mousemove", "--sync", str(x), str(y)])
        wait_until("the tray icon's tip", lambda: find(
            desk.windows(), visible=True, text="El-Nuvareth",
            **{"class": "tooltips_class32"}))
        desk.click(x, y)
        self.wait_for_text(self.lines[1], "a click on the tray icon")
        desk.click(x, y, repeat=2)
        self.wait_for_text(self.lines[2], "a double click on the tray icon")

    def test_3_menu_go_next(self):
        menu = self.open_menu()
        # The timer runs in the menu's loop too: a second line from the double
        # click would be there by now.
        self.assertEqual(self.bubble_text(), self.lines[2])
        self.choose(menu, 1)
        self.wait_for_text(self.lines[3], '"Go Next ~ "')

    def test_3b_each_line_was_announced_to_screen_readers(self):
        # Four lines so far: the timed one, a click's, a double click's and
        # "Go Next ~"'s. A reader may ask for an alert's name once the next
        # line is in already, so the names are checked as a set and the last.
        shown = self.lines[:4]

        def all_announced():
            seen = desk.alerts(self.alerts_file)
            return seen if len(seen) >= len(shown) else None

        alerts = wait_until("an alert for each line", all_announced)
        bubble = self.bubble(self.windows())
        self.assertEqual(len(alerts), len(shown), alerts)
        for alert in alerts:
            self.assertEqual((alert["hwnd"], alert["role"]), (bubble["hwnd"], ROLE_SYSTEM_ALERT))
            self.assertIn(alert["name"], shown)
        self.assertEqual(alerts[-1]["name"], shown[-1])

    def test_4_a_saved_thekr_txt_shows_at_the_next_click(self):
        phrases_file = os.path.join(desk.unix_path(install_dir), "thekr.txt")
        with open(phrases_file, "rb") as f:
            installed = f.read()
        installed_times = os.stat(phrases_file)

        def save(data, times=None):
            # As most editors save: a new file renamed over the old one.
            with open(phrases_file + ".new", "wb") as f:
                f.write(data)
            if times:
                os.utime(phrases_file + ".new",
                         ns=(times.st_atime_ns, times.st_mtime_ns))
            os.replace(phrases_file + ".new", phrases_file)

        # Four lines were shown: the fifth of the new list comes next.
        new = ["new 1", "new 2", "new 3", "new 4", "new 5"]
        try:
            save("\r\n".join(new).encode("cp1256"))
            desk.click(*self.tray_icon())
            self.wait_for_text(new[4], "a click after thekr.txt was saved")
        finally:
            # The uninstaller takes only the file it installed, unchanged
            # (its size and time).
            save(installed, installed_times)
        desk.click(*self.tray_icon())
        self.wait_for_text(self.lines[0], "a click after the installed thekr.txt came back")

    def test_5_settings_window(self):
        self.choose(self.open_menu(), 2)

        def settings():
            return find(self.windows(), visible=True,
                        text=lambda t: t.startswith("Settings  |"))

        form = wait_until("the settings window", settings)
        self.assertEqual(form["text"], "Settings  | It will auto save when you click ---~>")
        # First shown in the middle of the desktop.
        x, y, w, h = form["rect"]
        self.assertAlmostEqual(x, (SCREEN[0] - w) // 2, delta=1)
        self.assertAlmostEqual(y, (SCREEN[1] - h) // 2, delta=1)
        self.assertTrue(form["exstyle"] & WS_EX_TOOLWINDOW)
        self.assertFalse(form["style"] & WS_THICKFRAME, "resizable")
        self.assertEqual(form["owner"], self.main_window(self.windows())["hwnd"])

        # Where each control stands in the window's client area (a group's
        # place plus the control's place in it), with its first state. A
        # caption marked "grows" may be wider, where Wine's Tahoma needs more
        # room than Windows' does.
        places, client = design_places()
        self.assertEqual(form["client"][2:], client)
        grows = True
        # The spin box's edit, beside its arrows.
        places["SpinEdit1"][2] -= 16
        design = [
            ("Sounds", "GroupBox1", None, False),
            ("Poping IN", "Label1", None, grows),
            ("Poping OUT", "Label2", None, grows),
            ("playin.wav", "Edit1", None, False),
            ("playoff.wav", "Edit2", None, False),
            ("Mute all sounds.", "CheckBox2", 0, grows),
            ("Miscellaneous", "GroupBox2", None, False),
            ("Run with Windows - Uncheck to disable!", "CheckBox1", 0, grows),
            ("Every", "Label5", None, False),
            ("5", "SpinEdit1", None, False),
            ("minutes", "Label6", None, grows),
            ("Wait while full screen or Do Not Disturb", "CheckBox3", 1, grows),
            (EDIT_PHRASES, "Button3", None, grows),
            ("Help && About", "GroupBox3", None, False),
            (WEBSITE_URL, "Label3", None, False),
            ("Updates?", "Label4", None, grows),
        ]
        controls = form["children"]
        for caption, widget, check, may_grow in design:
            rect = places[widget]
            with self.subTest(caption):
                control = find(controls, text=caption)
                self.assertIsNotNone(control, "missing")
                if may_grow and control["rect"][2] > rect[2]:
                    rect = rect[:2] + [control["rect"][2]] + rect[3:]
                    # Still inside the window.
                    self.assertLessEqual(rect[0] + rect[2], client[0] - 8)
                self.assertEqual(control["rect"], rect)
                self.assertTrue(control["visible"] and control["enabled"])
                if check is not None:
                    self.assertEqual(control["check"], check)
        browse = [c for c in controls if c["text"] == "..."]
        self.assertEqual([c["rect"] for c in browse], [places["Button1"], places["Button2"]])
        tab_order = [c["text"] for c in controls
                     if c["style"] & WS_TABSTOP and c["text"] in
                     ("playin.wav", "playoff.wav", "...", "Mute all sounds.",
                      "Run with Windows - Uncheck to disable!")]
        self.assertEqual(tab_order, ["playin.wav", "playoff.wav", "...", "...",
                                     "Mute all sounds.", "Run with Windows - Uncheck to disable!"])

        def click_control(caption):
            control = find(controls, text=caption)
            x, y, w, h = control["rect"]
            desk.click(form["client"][0] + x + min(8, w // 2), form["client"][1] + y + h // 2)

        def control_now(caption):
            return find(find(self.windows(), hwnd=form["hwnd"])["children"], text=caption)

        # Muting greys both file names, and unmuting brings them back.
        for muted in (True, False):
            click_control("Mute all sounds.")
            wait_until(f"the mute box {'on' if muted else 'off'}",
                       lambda: control_now("Mute all sounds.")["check"] == int(muted))
            self.assertEqual([control_now(n)["enabled"] for n in ("playin.wav", "playoff.wav")],
                             [not muted] * 2)

        # Start with the system: a quoted path to the installed program.
        program = f'"{install_dir}\\{EXE}"'.lower()
        box = "Run with Windows - Uncheck to disable!"

        def run_values():
            return [(v or {}).get(APP) for v in map(desk.reg_values, RUN_KEYS)]

        def run_value_written():
            values = run_values()
            return values if any(values) else None

        click_control(box)
        values = wait_until("the Run value", run_value_written)
        self.assertEqual(control_now(box)["check"], 1)
        self.assertEqual([v.lower() for v in values if v], [program])
        click_control(box)
        wait_until("the Run value to go", lambda: not any(run_values()))
        self.assertEqual(control_now(box)["check"], 0)

        # "Edit the phrases…". The prefix has nothing for .txt files yet: a box
        # names the file.
        thekr = shortcut["folder"].rstrip("\\") + "\\thekr.txt"
        click_control(EDIT_PHRASES)
        box = wait_until("the box naming thekr.txt", lambda: find(
            self.windows(), visible=True, text="Edit the phrases", **{"class": "#32770"}))
        self.assertEqual(box["owner"], form["hwnd"])
        self.assertTrue(any(thekr.lower() in (c["text"] or "").lower() for c in box["children"]),
                        [c["text"] for c in box["children"]])
        desk.close_window(box["hwnd"])
        wait_until("the box to close", lambda: not find(self.windows(), hwnd=box["hwnd"]))
        # With an editor set for .txt files, the shell opens the file in it.
        opened = desk.c_drive("opened.txt")
        for key, data in ((r"HKLM\Software\Classes\.txt", "txtfile"),
                          (r"HKLM\Software\Classes\txtfile\shell\open\command",
                           r'C:\windows\system32\cmd.exe /c echo "%1">>C:\opened.txt')):
            self.assertEqual(desk.wine(["reg", "add", key, "/ve", "/t", "REG_SZ", "/d", data,
                                        "/f"], log="reg.log"), 0)
        click_control(EDIT_PHRASES)
        line = wait_until("the editor to be started", lambda: os.path.exists(opened)
                          and pathlib.Path(opened).read_bytes().strip(), timeout=20)
        self.assertEqual(line.decode().strip('"').lower(), thekr.lower())

        # Closing it saves.
        saved = os.path.join(desk.unix_path(install_dir), "settings.dat")
        self.assertFalse(os.path.exists(saved))
        desk.close_window(form["hwnd"])

        # The program writes it whole and then puts it in place.
        wait_until("settings.dat", lambda: os.path.exists(saved))
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), DEFAULT_SETTINGS)
        self.assertFalse(find(self.windows(), hwnd=form["hwnd"])["visible"])

    def test_6_exit_ends_the_program_and_takes_the_icon(self):
        self.choose(self.open_menu(), 0)
        self.assertEqual(self.program.wait(15), 0)
        wait_until("the tray icon to go", lambda: not desk.tray_icons())


class OneCopyPerFolder(unittest.TestCase):
    """A second start in the installed folder opens the running copy's
    settings and ends; a start in another folder runs beside it."""

    def setUp(self):
        if shortcut is None:
            raise unittest.SkipTest("not installed")
        self.programs = []
        self.other = desk.c_drive("other-folder")

    def tearDown(self):
        # Closed as the system closes them: each takes its icon along.
        for main in [w for w in desk.windows(EXE) if w["text"] == "Form1"]:
            desk.close_window(main["hwnd"])
        for program in self.programs:
            try:
                program.wait(15)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
        wait_until("the tray icons to go", lambda: not desk.tray_icons())
        shutil.rmtree(self.other, ignore_errors=True)

    def start(self, cwd=None, log="program.log"):
        program = (desk.start_wine([EXE], cwd=cwd, log=log) if cwd else start_program())
        self.programs.append(program)
        return program

    @staticmethod
    def bubbles():
        return [w for w in desk.windows(EXE) if Session.find_bubble([w])]

    def test_second_start_opens_the_settings_and_another_folder_runs_beside(self):
        first = self.start()
        wait_until("the first copy's icon and bubble",
                   lambda: len(desk.tray_icons()) == 1 and self.bubbles(), timeout=20)
        second = self.start(log="second.log")
        self.assertEqual(second.wait(5), 0)
        form = wait_until("the settings window", lambda: find(
            desk.windows(EXE), visible=True, text=lambda t: t.startswith("Settings  |")))
        pids = {w["pid"] for w in desk.windows(EXE)}
        self.assertEqual(len(pids), 1, pids)
        self.assertEqual(form["pid"], self.bubbles()[0]["pid"])
        self.assertEqual(len(desk.tray_icons()), 1)
        self.assertEqual(len(self.bubbles()), 1)
        self.assertIsNone(first.poll())

        os.makedirs(self.other)
        folder = desk.unix_path(install_dir)
        for name in (EXE, "thekr.txt"):
            shutil.copy(os.path.join(folder, name), self.other)
        beside = self.start(cwd=self.other, log="beside.log")
        wait_until("a second icon and bubble",
                   lambda: len(desk.tray_icons()) == 2 and len(self.bubbles()) == 2, timeout=20)
        self.assertIsNone(beside.poll())
        self.assertIsNone(first.poll())


class MissingPhrases(unittest.TestCase):
    def test_missing_thekr_txt_is_told_and_ends_the_program(self):
        folder = desk.unix_path(install_dir)
        phrases_file = os.path.join(folder, "thekr.txt")
        os.rename(phrases_file, phrases_file + ".away")
        program = start_program()
        try:
            box = wait_until("the error box", lambda: find(
                desk.windows(EXE), visible=True, text="Error",
                **{"class": "#32770"}), timeout=20)
            texts = [c["text"] for c in box["children"]]
            self.assertIn("thekr.txt file is missing. Redownload the package please, "
                          "or create it.", texts)
            self.assertIn("OK", texts)
            self.assertEqual(len([c for c in box["children"] if c["class"] == "Button"]), 1)
            self.assertEqual(len(desk.tray_icons()), 1, "no tray icon behind the box")

            ok = find(box["children"], text="OK")
            x, y, w, h = ok["rect"]
            desk.click(box["client"][0] + x + w // 2, box["client"][1] + y + h // 2)
            self.assertEqual(program.wait(15), 0)
            wait_until("the tray icon to go", lambda: not desk.tray_icons())
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            os.rename(phrases_file + ".away", phrases_file)


def screenshot(name):
    """The screen as a PNG in ELNUV_E2E_ARTIFACTS, where that is set."""
    where = os.environ.get("ELNUV_E2E_ARTIFACTS")
    if where:
        os.makedirs(where, exist_ok=True)
        desk.x_run(["import", "-window", "root", os.path.join(where, f"{name}.png")])


def texts_in(language):
    """(context, English) -> its text in a language, from the translations'
    file; a list of its plural forms for a text that counts."""
    root = ElementTree.parse(os.path.join(TRANSLATIONS, f"el-nuvareth_{language}.ts")).getroot()
    texts = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            forms = [f.text for f in message.iter("numerusform")]
            texts[name, message.findtext("source")] = forms or message.findtext("translation")
    return texts


def locale_env(locale):
    """The variables that make Wine's programs run in a locale ("ar_SA"):
    the locale, built into the scratch folder where the machine lacks it."""
    env = {"LANG": f"{locale}.UTF-8", "LC_ALL": f"{locale}.UTF-8"}
    known = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if f"{locale}.utf8" not in known:
        where = os.path.join(desk.scratch, "locale")
        os.makedirs(where, exist_ok=True)
        subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                        os.path.join(where, f"{locale}.UTF-8")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env["LOCPATH"] = where
    return env


class InLanguage:
    """The same program for a user whose Windows is in another language: its
    windows speak it and are mirrored where it is written right to left; the
    minutes are in its digits and their word in the number's form; what it
    writes is the same."""
    LOCALE = None     # "ar_SA"
    LANGUAGE = None   # "ar"
    MIRRORED = False
    # The minutes' box and its word at 5 minutes, the defaults.
    FIVE_MINUTES = None

    @classmethod
    def setUpClass(cls):
        if shortcut is None:
            raise unittest.SkipTest("not installed")
        cls.env = locale_env(cls.LOCALE)
        cls.texts = texts_in(cls.LANGUAGE)
    def start(self):
        program = start_program(env=self.env)
        self.addCleanup(lambda: program.poll() is None and (program.kill(), program.wait()))
        return program

    def test_missing_thekr_txt_box(self):
        folder = desk.unix_path(install_dir)
        phrases_file = os.path.join(folder, "thekr.txt")
        os.rename(phrases_file, phrases_file + ".away")
        self.addCleanup(os.rename, phrases_file + ".away", phrases_file)
        program = self.start()
        box = wait_until("the error box", lambda: find(
            desk.windows(EXE), visible=True, text=self.texts["TForm1", "Error"],
            **{"class": "#32770"}), timeout=20)
        message = self.texts["TForm1", "thekr.txt file is missing. Redownload the package "
                                    "please, or create it."]
        self.assertIn(message, [c["text"] for c in box["children"]])
        desk.close_window(box["hwnd"])
        self.assertEqual(program.wait(15), 0)

    def test_menu_and_settings_window(self):
        # As the English session left it, or the defaults it would write.
        saved = os.path.join(desk.unix_path(install_dir), "settings.dat")
        before, written = DEFAULT_SETTINGS, None
        if os.path.exists(saved):
            with open(saved, "rb") as f:
                before = f.read()
            written = os.stat(saved)
        program = self.start()
        icon = wait_until("the tray icon in trayer", desk.tray_icons)[0]
        x, y = icon["abs_x"] + icon["w"] // 2, icon["abs_y"] + icon["h"] // 2

        def open_menu():
            desk.click(x, y, button=3)
            return wait_until("the tray menu", lambda: find(
                desk.windows(), **{"class": "#32768", "visible": True}))

        def choose(menu, index):
            mx, my, mw, mh = menu["rect"]
            item = (mh - 6) / 3
            desk.click(mx + mw // 2, int(my + 3 + item * (index + 0.5)))

        menu = open_menu()
        self.assertEqual(bool(menu["exstyle"] & WS_EX_LAYOUTRTL), self.MIRRORED, "the menu")
        choose(menu, 2)
        caption = self.texts["TForm3", "Settings  | It will auto save when you click ---~>"]
        try:
            form = wait_until("the settings window", lambda: find(
                desk.windows(EXE), visible=True, text=caption))
        except AssertionError:
            self.fail("no settings window; the program's windows: " + repr(
                [(w["class"], w["text"], w["visible"]) for w in desk.windows(EXE)]))
        self.assertEqual(bool(form["exstyle"] & WS_EX_LAYOUTRTL), self.MIRRORED, "the window")
        controls = form["children"]
        texts = [c["text"] for c in controls]
        for english in ("Sounds", "Poping IN", "Poping OUT", "Mute all sounds.",
                        "Miscellaneous", "Run with Windows - Uncheck to disable!", "Every",
                        "Wait while full screen or Do Not Disturb",
                        "Help && About", "Updates?"):
            self.assertIn(self.texts["TForm3", english], texts)
        number, word = self.FIVE_MINUTES
        if before == DEFAULT_SETTINGS:
            self.assertIn(number, texts)
            self.assertIn(word, texts)
            self.assertIn(word, self.texts["TForm3", "minutes"])
        screenshot(f"settings-{self.LANGUAGE}")

        # Client places of a mirrored window count from its right edge: on the
        # screen each label stands right of its field (left, unmirrored).
        cx, cy, cw, ch = form["client"]

        def screen(text):
            x0, y0, w, h = find(controls, text=text)["rect"]
            if not self.MIRRORED:
                return cx + x0, cy + y0, w, h
            return cx + cw - x0 - w, cy + y0, w, h

        for label, field in (("Poping IN", "playin.wav"), ("Poping OUT", "playoff.wav")):
            lx, _, lw, _ = screen(self.texts["TForm3", label])
            fx, _, fw, _ = screen(field)
            if self.MIRRORED:
                self.assertGreaterEqual(lx, fx + fw, label)
            else:
                self.assertLessEqual(lx + lw, fx, label)

        # The start-with-system box writes the same Run value as in English.
        box = self.texts["TForm3", "Run with Windows - Uncheck to disable!"]
        bx, by, bw, bh = screen(box)
        tick = bx + bw - 8 if self.MIRRORED else bx + 8  # its box, before its text
        desk.click(tick, by + bh // 2)

        def run_values():
            return [(v or {}).get(APP) for v in map(desk.reg_values, RUN_KEYS)]

        values = wait_until("the Run value", lambda: any(run_values()) and run_values())
        self.assertEqual([v.lower() for v in values if v], [f'"{install_dir}\\{EXE}"'.lower()])
        desk.click(tick, by + bh // 2)
        wait_until("the Run value to go", lambda: not any(run_values()))

        # Closing saves the same bytes: a new file put in place of the old.
        desk.close_window(form["hwnd"])

        def saved_again():
            if not os.path.exists(saved):
                return False
            now = os.stat(saved)
            return not written or (now.st_ino, now.st_mtime_ns) != (written.st_ino,
                                                                     written.st_mtime_ns)

        wait_until("settings.dat saved", saved_again)
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), before)

        choose(open_menu(), 0)
        self.assertEqual(program.wait(15), 0)
        wait_until("the tray icon to go", lambda: not desk.tray_icons())


class InArabic(InLanguage, unittest.TestCase):
    LOCALE, LANGUAGE, MIRRORED = "ar_SA", "ar", True
    FIVE_MINUTES = ("\u0665", "دقائق")


class InUrdu(InLanguage, unittest.TestCase):
    LOCALE, LANGUAGE, MIRRORED = "ur_PK", "ur", True
    FIVE_MINUTES = ("\u06f5", "منٹ بعد")


class InTurkish(InLanguage, unittest.TestCase):
    LOCALE, LANGUAGE, MIRRORED = "tr_TR", "tr", False
    FIVE_MINUTES = ("5", "dakikada bir")


class Uninstall(unittest.TestCase):
    def setUp(self):
        if install_dir is None:
            self.skipTest("not installed")
        self.folder = desk.unix_path(install_dir)
        self.program = f'"{install_dir}\\{EXE}"'

    def assert_all_gone_but(self, left):
        self.assertFalse(os.path.exists(start_menu_link()), "the shortcut stays")
        self.assertIsNone(desk.reg_values(UNINSTALL_KEY), "the uninstall entry stays")
        for key in RUN_KEYS + APPROVED_KEYS:
            self.assertNotIn(APP, desk.reg_values(key) or {}, key)
        if left:
            self.assertEqual(os.listdir(self.folder), left)
        else:
            self.assertFalse(os.path.exists(self.folder), "the folder stays")

    def test_1_ends_the_program_and_removes_everything_it_and_the_program_wrote(self):
        # What the program leaves: its settings and start-up values.
        with open(os.path.join(self.folder, "settings.dat"), "wb") as f:
            f.write(DEFAULT_SETTINGS)
        for key in RUN_KEYS:
            desk.reg_add(key, APP, self.program)
        for key in APPROVED_KEYS:  # switched off in "Startup apps"
            desk.reg_add(key, APP, "030000000000000000000000", "REG_BINARY")
        # Running, as a tray program mostly is: its file could not go.
        program = start_program()
        try:
            wait_until("the program's tray icon", desk.tray_icons, timeout=20)
            uninstall(lambda: not os.path.exists(self.folder))
            self.assertEqual(program.wait(10), 0)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        self.assert_all_gone_but([])

    def test_2_keeps_an_edited_thekr_txt_also_through_a_new_install(self):
        install()
        phrases_file = os.path.join(self.folder, "thekr.txt")
        with open(phrases_file, "ab") as f:
            f.write("\nذكر".encode("cp1256"))
        with open(phrases_file, "rb") as f:
            edited = f.read()
        uninstall(lambda: not os.path.exists(os.path.join(self.folder, "Uninstall.exe")))
        self.assert_all_gone_but(["thekr.txt"])

        # A new install finds the user's file and leaves it be, and so does its
        # uninstaller.
        install()
        with open(phrases_file, "rb") as f:
            self.assertEqual(f.read(), edited)
        uninstall(lambda: not os.path.exists(os.path.join(self.folder, "Uninstall.exe")))
        self.assert_all_gone_but(["thekr.txt"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
