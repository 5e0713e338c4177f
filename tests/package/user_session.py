#!/usr/bin/python3
"""The installed program as a new user meets it: started the way its menu
entry says, on a virtual desktop of the user's own, with an empty home.

Run by test_deb.py as that user once the package is installed, with HOME the
user's home, ELNUV_E2E_DIR the folder holding the end-to-end harness
(desktop.py), ELNUV_X11PROBE and ELNUV_E2E_ARTIFACTS set. Leaves the user's
thekr.txt edited, for test_deb.py to check after the package is removed."""

import os
import shlex
import shutil
import sys
import unittest

sys.path.insert(0, os.environ.get("ELNUV_E2E_DIR") or os.path.join(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from desktop import Desktop, wait_until  # noqa: E402

MENU_ENTRY = "/usr/share/applications/el-nuvareth.desktop"
SHIPPED = "/usr/share/el-nuvareth"
SHIPPED_FILES = ("thekr.txt", "playin.wav", "playoff.wav")
EDITED = "أستغفر الله\nسبحان الله وبحمده\n"


def menu_command():
    """The program and arguments the menu entry starts, the program found on
    PATH as a menu finds it (field codes such as %U dropped)."""
    with open(MENU_ENTRY, encoding="utf-8") as f:
        exec_line = next(line for line in f if line.startswith("Exec="))
    argv = [a for a in shlex.split(exec_line[len("Exec="):].strip()) if not a.startswith("%")]
    return shutil.which(argv[0]), argv[1:]


def first_line(data):
    line = data.split(b"\n")[0].rstrip(b"\r")
    try:
        return line.decode("utf-8")
    except UnicodeDecodeError:
        return line.decode("cp1256")


def read(path):
    with open(path, "rb") as f:
        return f.read()


class FirstStartTest(unittest.TestCase):
    def reminders(self, desk):
        found = desk.a11y.find(app="el-nuvareth", role="text", name="Reminder")
        return [node.get("text") for node in found]

    def assert_shows(self, desk, prog, line):
        """The bubble comes at once and a screen reader reads this line in it
        (and no other: an earlier run must be gone)."""
        desk.wait_bubble(prog, timeout=10)
        try:
            wait_until(lambda: self.reminders(desk) == [line], 10, interval=0.1)
            return
        except AssertionError:
            pass
        self.fail(f"the bubble reads {self.reminders(desk)}, not [{line!r}]\n{prog.log()}")

    def test_own_folder_is_filled_at_first_start_and_then_kept(self):
        home = os.environ["HOME"]
        own = os.path.join(home, ".local", "share", "el-nuvareth")
        self.assertFalse(os.path.exists(own), "the home is not new")
        program, args = menu_command()
        self.assertEqual(program, "/usr/bin/el-nuvareth")
        os.environ["ELNUV_PROGRAM"] = program
        user_env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}

        with Desktop("package.first_start") as desk:
            prog = desk.start_program(env=user_env, args=args)
            self.assert_shows(desk, prog, first_line(read(os.path.join(SHIPPED, "thekr.txt"))))
            desk.wait_tray_icon(prog, timeout=10)
            desk.screenshot("first-start")
            for name in SHIPPED_FILES:
                with self.subTest(name):
                    self.assertEqual(read(os.path.join(own, name)), read(os.path.join(SHIPPED, name)))

            # The user edits their phrases; the next start keeps them.
            desk.stop_process(prog.proc)
            with open(os.path.join(own, "thekr.txt"), "w", encoding="utf-8") as f:
                f.write(EDITED)
            prog = desk.start_program(env=user_env, args=args)
            self.assert_shows(desk, prog, EDITED.splitlines()[0])
            desk.screenshot("after-edit")
            self.assertEqual(read(os.path.join(own, "thekr.txt")), EDITED.encode())
            self.assertTrue(prog.running(), prog.log())


if __name__ == "__main__":
    unittest.main()
