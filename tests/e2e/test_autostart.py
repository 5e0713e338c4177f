#!/usr/bin/python3
"""Start with the system, seen from outside on a virtual desktop: the
settings window's "Run at login" box writes and removes the user's XDG
autostart entry, the same in every language, and mirrors it when the
program starts again.

The program runs as an unprivileged user (nobody, when the tests run as
root) with a home folder in the test's temporary folder, so that no test
writes the machine's /etc/xdg/autostart or root's own ~/.config. That user
gets a copy of the program, its own session and accessibility buses, and its
own screen reader: a root-owned bus would not let it in.

Run one test:  /usr/bin/python3 test_autostart.py AutostartTest.test_box_mirrors_the_entry_after_a_restart
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import ARABIC, A11y, BubbleGeometry, Desktop, Program, translations  # noqa: E402
from desktop import wait_until  # noqa: E402
from desktop import _processes_with_env  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ENTRY = "El-Nuvareth.desktop"
MACHINE_ENTRY = os.path.join("/etc/xdg/autostart", ENTRY)
TITLE = "Settings  | It will auto save when you click ---~>"
BOX = "Run at login - Uncheck to disable!"
SETTINGS_ITEM, MENU_ITEMS = 2, 3
LINE = "الحمد لله"


class UserSession:
    """The desktop's helpers and the program as an unprivileged user: files
    in a folder of its own, its own session bus, accessibility bus and screen
    reader. They are started through the desktop, so stopped with it, with
    whatever they started."""

    def __init__(self, desk, folder):
        self.desk = desk
        self.folder = folder
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            self.uid, self.gid = user.pw_uid, user.pw_gid
            self.prefix = ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}",
                           "--clear-groups", "--"]
        else:
            self.uid, self.gid = os.getuid(), os.getgid()
            self.prefix = []
        self.home = os.path.join(folder, "home")
        self.runtime = os.path.join(folder, "xdg")
        self.autostart = os.path.join(self.home, ".config", "autostart")
        # The user may not reach the build tree: it runs copies.
        self.program = os.path.join(folder, "bin", "el-nuvareth")
        agent = os.path.join(folder, "bin", "a11y_agent.py")
        self.copies = {os.path.join(HERE, "a11y_agent.py"): agent}
        os.makedirs(os.path.dirname(self.program))
        shutil.copy(desk.program_path, self.program)
        shutil.copy(os.path.join(HERE, "a11y_agent.py"), agent)
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        for root, dirs, files in os.walk(folder):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.chown(name, self.uid, self.gid)
        if subprocess.run(self.prefix + ["test", "-x", self.program]).returncode != 0:
            raise RuntimeError(f"the user {self.uid} cannot reach {folder} (set TMPDIR)")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "HOME": self.home,
            "USER": "nobody" if self.prefix else os.environ.get("USER", ""),
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "DISPLAY": desk.display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        }
        self._start_buses()
        self.a11y = A11y(self)
        self.programs = []

    def spawn(self, argv, name, env=None, **kw):
        """Desktop.spawn, as the user, with the user's environment and env."""
        argv = self.prefix + [self.copies.get(a, a) for a in argv]
        return self.desk.spawn(argv, f"user-{name}", env={**self.env, **(env or {})}, **kw)

    def run(self, argv):
        return subprocess.run(self.prefix + argv, env=self.env, capture_output=True, text=True,
                              timeout=30).stdout

    def _start_buses(self):
        socket = os.path.join(self.runtime, "bus")
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    f"--address=unix:path={socket}"], "dbus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
        wait_until(lambda: "org.freedesktop.DBus" in self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"]), 10, interval=0.01,
            message="the user's session bus did not start")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus")
        wait_until(lambda: "unix:" in self.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"]), 10, interval=0.01,
            message="the user's accessibility bus did not start")

    def stop(self):
        """Stops what the buses started for the user and left detached from
        the processes the desktop stops (the accessibility bus's daemon)."""
        for pid in _processes_with_env("XDG_RUNTIME_DIR", self.runtime):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def start_program(self, env=None):
        """The program, started in a fresh folder holding thekr.txt; env:
        variables of its own (e.g. a language)."""
        cwd = os.path.join(self.folder, f"run{len(self.programs)}")
        os.makedirs(cwd)
        with open(os.path.join(cwd, "thekr.txt"), "w") as f:
            f.write(LINE + "\n")
        os.chown(cwd, self.uid, self.gid)
        name = f"program{len(self.programs)}"
        started = time.monotonic()
        proc = self.spawn([self.program], name, env=env, cwd=cwd)
        program = Program(proc, cwd, started,
                          os.path.join(self.desk.artifacts, f"user-{name}.log"))
        self.programs.append(program)
        return program


class AutostartTest(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0 and os.access(os.path.dirname(MACHINE_ENTRY), os.W_OK):
            self.skipTest("this user may write the machine's autostart folder")
        folder = tempfile.mkdtemp(prefix="elnuv-e2e-user-")
        os.chmod(folder, 0o755)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        # The machine's own entry, which no test may touch.
        self.machine_entry = self.read(MACHINE_ENTRY)
        self.addCleanup(lambda: self.assertEqual(self.read(MACHINE_ENTRY), self.machine_entry,
                                                 f"{MACHINE_ENTRY} changed"))
        # Last, after the desktop: what is left of the user's processes.
        self.user = None
        self.addCleanup(lambda: self.user and self.user.stop())
        self.desk = self.enterContext(Desktop(self.name(), a11y=False))
        self.user = UserSession(self.desk, folder)
        self.entry = os.path.join(self.user.autostart, ENTRY)
        self.language = {}  # (window class, English) -> shown text; none: English

    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    @staticmethod
    def read(path):
        try:
            with open(path, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def tr(self, context, text):
        return self.language.get((context, text), text)

    def start_program(self, env=None):
        """The program as the user, its first line shown."""
        prog = self.user.start_program(env)
        geo = BubbleGeometry(self.desk.work_area())
        bubble = self.desk.wait_bubble(prog).id
        # Read back between slides: the program is free to take a right click.
        wait_until(lambda: self.desk.window(bubble).abs_x == geo.rest
                   and self.user.a11y.find(app="el-nuvareth", role="text",
                                           name=self.tr("TForm2", "Reminder")),
                   5, interval=0.02, message="the first line did not come")
        return prog

    def open_settings(self, prog):
        menu = self.desk.open_tray_menu(prog)
        self.desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
        self.desk.wait_window(3, name=self.tr("TForm3", TITLE), map="viewable", pid=prog.pid)

    def box(self):
        return self.user.a11y.wait_find(3, app="el-nuvareth", role="check box",
                                        name=self.tr("TForm3", BOX))[0]

    def box_checked(self):
        return "checked" in self.box()["states"]

    def click_box(self, checked):
        x, y, w, h = self.box()["extents"]
        self.desk.click(x + 8, y + h // 2)
        wait_until(lambda: self.box_checked() == checked, 3,
                   message=f"the box did not turn {'on' if checked else 'off'}")

    def stop(self, prog):
        self.desk.stop_process(prog.proc)

    def entry_keys(self):
        with open(self.entry, encoding="utf-8") as f:
            return dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)

    def assert_entry_for(self, prog):
        """A valid entry that starts this program in its folder."""
        done = subprocess.run(["desktop-file-validate", self.entry], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("error:", done.stdout + done.stderr)
        keys = self.entry_keys()
        self.assertEqual(keys["Exec"], f'"{self.user.program}"')
        self.assertEqual(keys["Path"], prog.cwd)
        self.assertEqual(keys["Type"], "Application")

    def test_ticking_writes_the_users_entry_and_unticking_removes_it(self):
        prog = self.start_program()
        self.open_settings(prog)
        self.assertFalse(self.box_checked())
        self.assertFalse(os.path.exists(self.entry))

        self.click_box(True)
        wait_until(lambda: os.path.exists(self.entry), 3,
                   message=f"no entry in {self.user.autostart}")
        self.assert_entry_for(prog)
        self.assertEqual(os.stat(self.entry).st_uid, self.user.uid)

        self.click_box(False)
        wait_until(lambda: not os.path.exists(self.entry), 3, message="the entry stayed")

        self.stop(prog)
        prog = self.start_program()
        self.open_settings(prog)
        self.assertFalse(self.box_checked())
        self.assertFalse(os.path.exists(self.entry))

    def test_box_mirrors_the_entry_after_a_restart(self):
        prog = self.start_program()
        self.open_settings(prog)
        self.click_box(True)
        wait_until(lambda: os.path.exists(self.entry), 3,
                   message=f"no entry in {self.user.autostart}")
        self.stop(prog)

        # The entry names another copy, elsewhere: the program started now
        # takes it over.
        with open(self.entry, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"(?m)^Exec=.*$", 'Exec="/opt/old/el-nuvareth"', text)
        text = re.sub(r"(?m)^Path=.*$", "Path=/opt/old", text)
        with open(self.entry, "w", encoding="utf-8") as f:
            f.write(text)

        prog = self.start_program()
        wait_until(lambda: self.entry_keys().get("Path") == prog.cwd, 3,
                   message=f"the entry was not rewritten: {self.entry_keys()}")
        self.assert_entry_for(prog)
        self.open_settings(prog)
        self.desk.screenshot("box-checked")
        self.assertTrue(self.box_checked())

    def test_entry_is_the_same_in_every_language(self):
        written = []
        for env, language in [(None, {}), (ARABIC, translations("ar"))]:
            self.language = language
            prog = self.start_program(env)
            self.open_settings(prog)
            self.click_box(True)
            wait_until(lambda: os.path.exists(self.entry), 3,
                       message=f"no entry in {self.user.autostart}")
            # Its folder is the one thing that may differ.
            written.append(self.read(self.entry).replace(prog.cwd.encode(), b"<folder>"))
            self.click_box(False)
            wait_until(lambda: not os.path.exists(self.entry), 3, message="the entry stayed")
            self.stop(prog)
        self.assertEqual(written[0], written[1])

    def test_entry_switched_off_by_the_desktop_stays_off(self):
        # As a desktop's start-up settings leave it: the user turned it off.
        text = ("[Desktop Entry]\r\nType=Application\r\nName=El-Nuvareth\r\n"
                f'Exec="{self.user.program}"\r\n'
                "Hidden = true\r\n").encode()
        os.makedirs(self.user.autostart)
        with open(self.entry, "wb") as f:
            f.write(text)
        for path in (os.path.dirname(self.user.autostart), self.user.autostart, self.entry):
            os.chown(path, self.user.uid, self.user.gid)

        prog = self.start_program()
        self.open_settings(prog)
        self.assertFalse(self.box_checked())
        self.assertEqual(self.read(self.entry), text)

        # Ticking turns it on again with the program's own entry.
        self.click_box(True)
        wait_until(lambda: self.read(self.entry) != text, 3, message="the entry was not written")
        self.assert_entry_for(prog)


if __name__ == "__main__":
    unittest.main()
