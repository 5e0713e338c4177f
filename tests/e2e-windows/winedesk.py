"""A Windows desktop under Wine for the end-to-end tests: a fresh Wine prefix
served by one persistent Wine server, on a virtual X display with trayer as the
notification area and no window manager (with one, clicks on a freshly docked
tray icon get lost). Standard library only.

Everything it starts is stopped by its pid, and the prefix removed, by stop(),
whatever happened before.

Paths of the pieces under test come from the environment:
    ELNUV_INSTALLER  the NSIS installer (El-Nuvareth-<version>-win64.exe)
    ELNUV_UI_PROBE   ui_probe.exe (tests/windows), which reads windows
    ELNUV_X11PROBE   x11probe (tests/e2e), a host program reading the X server
"""

import atexit
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from window_shots import WindowShots  # noqa: E402

SCREEN = (1024, 768)


class Timeout(AssertionError):
    pass


def wait_until(what, check, timeout=10.0, interval=0.05):
    """Calls check() until it gives something true, and returns that; fails
    with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    def __init__(self):
        self.probe = os.environ["ELNUV_UI_PROBE"]
        self.x11probe = os.environ["ELNUV_X11PROBE"]
        self.installer = os.environ["ELNUV_INSTALLER"]
        self.scratch = tempfile.mkdtemp(prefix="elnuv-wine-e2e.")
        self.prefix = os.path.join(self.scratch, "prefix")
        self.home = os.path.join(self.scratch, "home")
        self.logs = os.path.join(self.scratch, "logs")
        for d in (self.prefix, self.home, self.logs):
            os.makedirs(d)
        # A null sound device: the cues play into nothing, as with a sound card.
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        self.display = None
        self._servers = []  # (name, Popen), stopped last first
        self._answers = 0

    # --- starting and stopping -------------------------------------------

    def env(self):
        env = dict(os.environ)
        env.update(
            HOME=self.home,
            WINEPREFIX=self.prefix,
            WINEDEBUG="-all",
            # No .NET or HTML engine; no launchers written into $HOME.
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
            DISPLAY=self.display or "",
            LC_ALL="C.UTF-8",
        )
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _log(self, name):
        return open(os.path.join(self.logs, name), "ab")

    def _popen(self, args, log, **kwargs):
        with self._log(log) as out:
            return subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT, **kwargs)

    def _run(self, args, log, timeout, **kwargs):
        with self._log(log) as out:
            return subprocess.run(args, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.STDOUT, timeout=timeout, **kwargs)

    def start(self):
        # Stopped also when the run is cut short (a timeout's SIGTERM): as an
        # interrupt, which unittest lets through where it would record an exit
        # as one more failed test and go on.
        atexit.register(self.stop)
        for sig in (signal.SIGTERM, signal.SIGHUP):
            signal.signal(sig, interrupt)
        try:
            self._start_x()
            self._start_wine()
        except BaseException:
            self.stop()
            raise

    def _start_x(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        xvfb = self._popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"],
            "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        self._servers.append(("Xvfb", xvfb))
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode()
        trayer = self._popen(
            ["trayer", "--edge", "bottom", "--align", "left", "--widthtype", "pixel",
             "--width", "120", "--height", "24", "--SetDockType", "false"],
            "trayer.log", env=self.env())
        self._servers.append(("trayer", trayer))
        wait_until("trayer's tray", lambda: self.x_owner("_NET_SYSTEM_TRAY_S0") != "0x0")

    def _start_wine(self):
        # One server for the whole run: every Wine start after it is quick.
        subprocess.run(["wineserver", "-p"], env=self.env(), check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        self._wineserver = True
        self._run(["wineboot", "-u"], "wineboot.log", 120, env=self.env(), check=True)
        # Wine's own Tahoma: without it, captions fall back to a wider font.
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name in os.listdir("/usr/share/wine/fonts"):
            if name.startswith("tahoma") and name.endswith(".ttf"):
                shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)

    def stop(self):
        if getattr(self, "_wineserver", False):
            subprocess.run(["wineserver", "-k"], env=self.env(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            subprocess.run(["wineserver", "-w"], env=self.env(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            self._wineserver = False
        while self._servers:
            _, proc = self._servers.pop()
            stop_process(proc)
        if not os.path.exists(self.prefix):
            return
        if os.environ.get("ELNUV_KEEP_LOGS"):
            print(f"logs kept in {self.logs}")
            shutil.rmtree(self.prefix, ignore_errors=True)
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)

    # --- Windows side ---------------------------------------------------

    def c_drive(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def unix_path(self, windows_path):
        """C:\\a\\b as a path on this machine (only C: is used)."""
        drive, rest = windows_path[:2], windows_path[2:]
        assert drive.upper() == "C:", windows_path
        return os.path.join(self.prefix, "drive_c", *[p for p in rest.split("\\") if p])

    def wine(self, args, cwd=None, timeout=60, log="wine.log"):
        """Runs a Windows program to its end; returns its exit code. Output goes
        to a file: through a pipe, Wine's helpers can hold it open."""
        return self._run(["wine"] + list(args), log, timeout, cwd=cwd or self.scratch,
                         env=self.env()).returncode

    def start_wine(self, args, cwd=None, log="program.log", env=None):
        """Starts a Windows program; `env` adds to or replaces the desktop's
        variables (a locale of its own)."""
        return self._popen(["wine"] + list(args), log, cwd=cwd or self.scratch,
                           env={**self.env(), **(env or {})})

    def _answer(self, name):
        self._answers += 1
        return os.path.join(self.scratch, f"{name}-{self._answers}.json")

    def _probe_json(self, *args):
        answer = self._answer(args[0])
        code = self.wine([self.probe, *args, answer], log="probe.log")
        if code != 0:
            raise AssertionError(f"ui_probe {args[0]} failed with {code}")
        with open(answer, encoding="utf-8") as f:
            result = json.load(f)
        os.remove(answer)
        return result

    def windows(self, exe=None):
        """Every top-level window (with its children), or those of the program
        whose file name is `exe`."""
        found = self._probe_json("windows")
        if exe:
            found = [w for w in found if w["exe"].lower().endswith("\\" + exe.lower())]
        return found

    def metrics(self):
        return self._probe_json("metrics")

    def shortcut(self, lnk):
        return self._probe_json("shortcut", lnk)

    def start_alert_listener(self):
        """Starts listening for alert events, as screen readers do; returns the
        listening process and its answer file, rewritten after each alert with
        all of them so far (hwnd, role, name). Wine tells a program of a hook
        only if the hook was set before the program started: start it first."""
        answer = self._answer("alerts")
        ready = self._answer("alerts-ready")
        proc = self._popen(["wine", self.probe, "alerts", ready, "0", answer], "alerts.log",
                           cwd=self.scratch, env=self.env())
        wait_until("the alert listener", lambda: os.path.exists(ready) or proc.poll() is not None,
                   timeout=30)
        assert proc.poll() is None, "the alert listener ended"
        return proc, answer

    @staticmethod
    def alerts(answer):
        with open(answer, encoding="utf-8") as f:
            return json.load(f)

    def close_window(self, hwnd):
        assert self.wine([self.probe, "close", str(hwnd)], log="probe.log") == 0

    def reg_values(self, key):
        """A registry key's values as {name: data}, or None when the key is
        not there. One query for the lot: each Wine start costs."""
        out = os.path.join(self.scratch, "reg.txt")
        with open(out, "wb") as f:
            code = subprocess.run(["wine", "reg", "query", key], env=self.env(),
                                  stdin=subprocess.DEVNULL, stdout=f,
                                  stderr=subprocess.DEVNULL, timeout=60).returncode
        if code != 0:
            return None
        with open(out, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        values = {}
        for line in text.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values

    def reg_add(self, key, value, data, kind="REG_SZ"):
        assert self.wine(["reg", "add", key, "/v", value, "/t", kind, "/d", data, "/f"],
                         log="reg.log") == 0

    # --- X side ---------------------------------------------------------

    def x_run(self, args, timeout=20):
        out = os.path.join(self.scratch, "x.txt")
        with open(out, "wb") as f:
            subprocess.run(args, env=self.env(), stdin=subprocess.DEVNULL, stdout=f,
                           stderr=subprocess.DEVNULL, timeout=timeout, check=True)
        with open(out, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def x_owner(self, selection):
        return self.x_run([self.x11probe, "owner", selection]).strip()

    def x_tree(self):
        return [json.loads(line) for line in self.x_run([self.x11probe, "tree"]).splitlines()
                if line.strip()]

    def tray_icons(self):
        """The X windows docked in trayer that belong to Wine's explorer.exe,
        each with its root-relative middle."""
        tree = self.x_tree()
        by_id = {w["id"]: w for w in tree}

        def inside_trayer(w):
            while w:
                if w["res_class"].lower() == "trayer" or w["name"] == "panel":
                    return True
                w = by_id.get(w["parent"])
            return False

        return [w for w in tree
                if w["res_name"].lower() == "explorer.exe" and w["map"] == "viewable"
                and inside_trayer(by_id.get(w["parent"]))]

    def click(self, x, y, button=1, repeat=1):
        args = ["xdotool", "mousemove", "--sync", str(x), str(y), "click"]
        if repeat > 1:
            args += ["--repeat", str(repeat), "--delay", "60"]
        self.x_run(args + [str(button)])

    def start_x_events(self, listener=None):
        """Starts x11probe's event recorder (with a listener window at
        listener=(x, y, w, h) below everything mapped later); returns it."""
        log = os.path.join(self.logs, f"xevents-{len(self._servers)}.txt")
        args = [self.x11probe, "events"]
        if listener:
            args += ["--listener", *map(str, listener), "4060a0"]
        with open(log, "wb") as out:
            proc = subprocess.Popen(args, env=self.env(), stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.DEVNULL)
        self._servers.append(("x11probe", proc))
        recorder = XEvents(proc, log)
        wait_until("the X event recorder", recorder.ready)
        return recorder


    def start_window_shots(self, target, seconds, name="shots"):
        """Grabs what the screen shows where a window is, each time it moves
        (see tests/e2e/window_shots.py); kept in the logs' <name>/."""
        def spawn(argv):
            proc = subprocess.Popen(argv, env=self.env(), stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            self._servers.append(("x11probe", proc))
            return proc
        return WindowShots(self.x11probe, target, seconds, os.path.join(self.logs, name), spawn)


class XEvents:
    def __init__(self, proc, log):
        self.proc = proc
        self.log = log

    def lines(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return [line.split() for line in f.read().splitlines() if line.strip()]

    def ready(self):
        lines = self.lines()
        if lines and lines[0][0] == "ready":
            self.listener = lines[0][1]
            return True
        return False

    def moves(self, size):
        """(ms, x, y) of each ConfigureNotify of a window of that size that
        put it somewhere new, in order; ms as Python's time.monotonic() * 1000."""
        out = []
        for p in self.lines():
            if len(p) == 7 and p[1] == "configure" and tuple(map(int, p[5:7])) == size:
                x, y = int(p[3]), int(p[4])
                if not out or out[-1][1:] != (x, y):
                    out.append((float(p[0]), x, y))
        return out

    def presses(self, window):
        return [(int(p[3]), int(p[4])) for p in self.lines()
                if len(p) >= 6 and p[1] == "press" and p[2] == window]

    def stop(self):
        stop_process(self.proc)


def interrupt(number, _frame):
    raise KeyboardInterrupt(f"signal {number}")


def stop_process(proc, grace=5.0):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
