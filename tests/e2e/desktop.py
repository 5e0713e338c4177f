"""A throwaway desktop for end-to-end tests of el-nuvareth.

    with Desktop("MyTest.test_it") as desk:
        log = desk.events()
        prog = desk.start_program(files={"thekr.txt": "line one\\n"})
        bubble = desk.wait_bubble(prog)
        desk.a11y.wait_find(3, app="el-nuvareth", role="text", name="Reminder")
        shot = desk.screenshot("after-start")
        ...

A Desktop is a virtual X display (Xvfb on a free display number) with a plain
background colour, a tray host (trayer), optionally a window manager
(openbox), a private D-Bus session bus, the accessibility bus, and optionally
a sound server with a null sink that can be recorded. Everything it
starts - servers, the program, helpers - is stopped at the end by process id,
together with whatever those processes started, also when a test fails.

Run with the system Python (/usr/bin/python3), which has pyatspi. The
accessibility tree is read in a helper process (a11y_agent.py), because
pyatspi connects to one bus per process and each desktop has its own.

Environment: ELNUV_PROGRAM (the program), ELNUV_X11PROBE (the x11probe tool),
ELNUV_E2E_ARTIFACTS (where screenshots and logs are kept),
ELNUV_E2E_KEEP=1 keeps each desktop's temporary folder.
"""

import json
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
import zlib

from window_shots import WindowShots

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PYTHON = "/usr/bin/python3"

BACKGROUND = (0x30, 0x60, 0xC0)
BACKGROUND_HEX = "#3060c0"

# The bubble: a window of the program with this name and size.
BUBBLE_NAME = "El-Nuvareth"
BUBBLE_SIZE = (250, 150)


class BubbleGeometry:
    """Where the bubble belongs, from the work area (x, y, w, h) the program
    sees. Its frame is taken to reach 7 px past the work area's right and
    bottom edges (W, H); the bubble is placed at W - 7, slides in leftwards by
    1, 2, 3... px until W - 260, and out again by 1, 2, 3... px to W + 16,
    where it is unmapped until the next line maps it there."""

    def __init__(self, work_area):
        x, y, w, h = work_area
        self.W = x + w + 7
        self.H = y + h + 7
        self.top = self.H - BUBBLE_SIZE[1] - 7
        self.in_lefts = [self.W - 7 - k * (k + 1) // 2 for k in range(23)]
        self.rest = self.in_lefts[-1]
        self.out_lefts = [self.rest + k * (k + 1) // 2 for k in range(24)]
        self.gone = self.out_lefts[-1]
        assert (self.rest, self.gone) == (self.W - 260, self.W + 16)


def _program_path():
    path = os.environ.get("ELNUV_PROGRAM") or os.path.join(ROOT, "build", "el-nuvareth")
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"no program at {path} (set ELNUV_PROGRAM)")
    return path


def _probe_path():
    path = (os.environ.get("ELNUV_X11PROBE")
            or os.path.join(ROOT, "build", "tests", "e2e", "x11probe"))
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"no x11probe at {path} (set ELNUV_X11PROBE)")
    return path


# A program run in Arabic: Qt reads the variables itself, so the locale need
# not be generated on the machine.
ARABIC = {"LANG": "ar_EG.UTF-8", "LANGUAGE": "ar"}


def translations(language):
    """The program's texts in a language, from translations/: {(window
    class, English text): text in that language}, a list of its plural forms
    for a text that counts."""
    path = os.path.join(ROOT, "translations", f"el-nuvareth_{language}.ts")
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            forms = [f.text for f in message.iter("numerusform")]
            found[(name, message.findtext("source"))] = (
                forms or message.findtext("translation"))
    return found


def languages():
    """The languages the program is built with (translations/languages.cmake)."""
    with open(os.path.join(ROOT, "translations", "languages.cmake"), encoding="utf-8") as f:
        return re.search(r"set\(ELNUV_LANGUAGES([^)]*)\)", f.read()).group(1).split()


class WaitTimeout(AssertionError):
    """A wait that ran out: a test failure, not an error of the harness."""


def wait_until(predicate, timeout, interval=0.005, message=None):
    """Calls predicate until it returns something true, and returns that.
    Raises WaitTimeout after timeout seconds, with message (or what message()
    says then, if it is callable)."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            if callable(message):
                message = message()
            raise WaitTimeout(message or f"nothing after {timeout} s")
        time.sleep(interval)


def stays_false(predicate, seconds, message, interval=0.05):
    """Looks all through the next seconds that predicate stays false; fails
    with message (or what message() says then, if it is callable) at the
    first look it is true."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            raise AssertionError(message() if callable(message) else message)
        time.sleep(interval)


def _read_line(stream, timeout, what):
    """One line from a pipe, within timeout seconds."""
    fd = stream.fileno()
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError(f"{what}: no answer within {timeout} s")
        chunk = os.read(fd, 1)
        if not chunk:
            raise RuntimeError(f"{what}: ended before answering")
        data += chunk
    return data.decode()


def _process_children():
    """pid -> list of child pids, for every process on the machine."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read().decode(errors="replace")
        except OSError:
            continue
        # The name (2nd field) is in parentheses and may hold spaces.
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    return children


def _descendants(pids):
    children = _process_children()
    found, todo = [], list(pids)
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            if child not in found:
                found.append(child)
                todo.append(child)
    return found


def _processes_with_env(key, value):
    """Processes whose environment has key=value: those started for us by
    others (D-Bus activation detaches them from our process tree)."""
    wanted = f"{key}={value}".encode()
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if wanted in f.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
    return found


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            return f.read().split(b")")[-1].split()[0] != b"Z"
    except OSError:
        return False


def _write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 1)))
        f.write(chunk(b"IEND", b""))


class Window:
    """One X window, as x11probe saw it. abs_x/abs_y: its inside, in screen
    coordinates; x/y: relative to its parent."""

    def __init__(self, fields):
        self.__dict__.update(fields)

    @property
    def viewable(self):
        return self.map == "viewable"

    @property
    def rect(self):
        return (self.abs_x, self.abs_y, self.w, self.h)

    def __repr__(self):
        return (f"<Window {self.id} {self.name!r} ({self.res_name!r} {self.res_class!r}) "
                f"{self.w}x{self.h}+{self.abs_x}+{self.abs_y} {self.map}>")


class Screenshot:
    """Pixels as RGB bytes, kept as a PNG file at path."""

    def __init__(self, path, width, height, rgb):
        self.path, self.width, self.height, self.rgb = path, width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, rect, path, scale=1):
        """A part (x, y, w, h), enlarged scale times, kept at path."""
        x, y, w, h = rect
        rows = []
        for row in range(y, y + h):
            line = self.rgb[(row * self.width + x) * 3:(row * self.width + x + w) * 3]
            line = b"".join(line[i:i + 3] * scale for i in range(0, len(line), 3))
            rows += [line] * scale
        rgb = b"".join(rows)
        _write_png(path, w * scale, h * scale, rgb)
        return Screenshot(path, w * scale, h * scale, rgb)

    def ocr(self):
        """The text tesseract reads in the picture (enlarge small text first)."""
        return subprocess.run(["tesseract", self.path, "stdout", "--psm", "6"],
                              capture_output=True, text=True, timeout=60).stdout.strip()


class Event:
    """One line of x11probe's event log."""

    def __init__(self, line):
        parts = line.split()
        self.t = float(parts[0]) / 1000.0  # seconds, time.monotonic()'s clock
        self.kind = parts[1]
        self.window = parts[2]
        self.args = [int(p) for p in parts[3:]]

    def __repr__(self):
        return f"<Event {self.t:.3f} {self.kind} {self.window} {self.args}>"


class EventLog:
    """What happens to the top-level windows (configure, map, unmap, create,
    destroy), and the clicks that reach the optional listener window, recorded
    as it happens by x11probe."""

    def __init__(self, desktop, listener=None, name="events"):
        argv = [desktop.probe, "events"]
        if listener:
            x, y, w, h = listener
            argv += ["--listener", str(x), str(y), str(w), str(h), BACKGROUND_HEX[1:]]
        self._proc = desktop.spawn(argv, "events", stdout=subprocess.PIPE)
        ready = _read_line(self._proc.stdout, 5, "x11probe events").split()
        self.listener = ready[1] if listener else None
        self._copy = open(os.path.join(desktop.artifacts, f"{name}.txt"), "w")
        self._events = []
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        for line in self._proc.stdout:
            line = line.decode().strip()
            if line:
                with self._lock:
                    self._events.append(Event(line))
                self._copy.write(line + "\n")
                self._copy.flush()
        self._copy.close()

    def events(self, kind=None, window=None):
        with self._lock:
            return [e for e in self._events
                    if (kind is None or e.kind == kind) and (window is None or e.window == window)]

    def path(self, window):
        """Where a top-level window was while mapped, in order: (time, x, y)
        for its place when mapped and for each change of place after. (With
        a window manager, the frame it puts around the window moves instead.)"""
        out, place, mapped = [], None, False
        for e in self.events(window=window):
            if e.kind in ("configure", "create") and (e.args[0], e.args[1]) != place:
                place = (e.args[0], e.args[1])
                if mapped:
                    out.append((e.t, *place))
            elif e.kind == "map":
                mapped = True
                if place:
                    out.append((e.t, *place))
            elif e.kind in ("unmap", "destroy"):
                mapped = False
        return out

    def presses(self):
        """(time, x, y, button) of each click that reached the listener."""
        return [(e.t, *e.args) for e in self.events("press", self.listener)]

    def wait_for(self, predicate, timeout, message=None):
        return wait_until(lambda: predicate(self), timeout, interval=0.01, message=message)


class A11y:
    """The accessibility tree, read as a screen reader does, by a helper
    process on the desktop's buses. Nodes are dicts: name, role, text (for
    text objects), extents [x, y, w, h] on screen, states, children, path."""

    def __init__(self, desktop):
        self._proc = desktop.spawn([PYTHON, os.path.join(HERE, "a11y_agent.py")], "a11y",
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def _ask(self, request, timeout=10):
        self._proc.stdin.write((json.dumps(request) + "\n").encode())
        self._proc.stdin.flush()
        answer = json.loads(_read_line(self._proc.stdout, timeout, "a11y agent"))
        if "error" in answer:
            raise RuntimeError(f"a11y agent: {answer['error']}")
        return answer["result"]

    def apps(self):
        """Every application on the accessibility bus, with its whole tree."""
        return self._ask({"op": "tree"})

    def find(self, app=None, **match):
        """Nodes whose fields equal the given ones (e.g. role="text",
        name="Reminder"), in applications whose name contains app."""
        found = []

        def walk(node):
            if all(node.get(k) == v for k, v in match.items()):
                found.append(node)
            for child in node.get("children", []):
                walk(child)

        for a in self.apps():
            if app is None or app.lower() in a["name"].lower():
                walk(a)
        return found

    def wait_find(self, timeout, app=None, **match):
        return wait_until(lambda: self.find(app, **match), timeout, interval=0.02,
                          message=f"no accessible {match} after {timeout} s")

    def reminder_text(self):
        """The line in the bubble's text box as a screen reader reads it (the
        first program's, with more than one), or None while there is none."""
        found = self.find(app="el-nuvareth", role="text", name="Reminder")
        return found[0].get("text") if found else None

    def do_action(self, path, action):
        """Runs a node's action by name (e.g. "Press") via its path."""
        return self._ask({"op": "action", "path": path, "action": action})


class A11yEventLog:
    """Accessibility events of the given types (e.g. "object:text-changed"),
    recorded as they come by a helper process (a11y_events.py). Each event is
    a dict: type, role and name of its source, detail1, and text for text
    changes. One program's events keep the order it sent them in."""

    def __init__(self, desktop, types):
        self._proc = desktop.spawn_ready([PYTHON, os.path.join(HERE, "a11y_events.py"), *types],
                                         "a11y-events")
        self._events = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._proc.stdout:
            with self._lock:
                self._events.append(json.loads(line))

    def events(self):
        with self._lock:
            return list(self._events)

    def wait_for(self, predicate, timeout, message=None):
        return wait_until(lambda: predicate(self.events()), timeout, interval=0.01,
                          message=message)


class NotificationLog:
    """The notifications the stand-in server was sent, as dicts (see
    notification_server.py), in order."""

    def __init__(self, proc):
        self._notes = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, args=(proc.stdout,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            with self._lock:
                self._notes.append(json.loads(line))

    def notifications(self):
        with self._lock:
            return list(self._notes)


class Program:
    def __init__(self, proc, cwd, started, log_path):
        self.proc, self.cwd, self.started, self.log_path = proc, cwd, started, log_path

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait(self, timeout):
        """The exit code; fails the test if it is still running by then."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"the program still runs after {timeout} s") from None

    def log(self):
        """What the program wrote to stdout and stderr."""
        with open(self.log_path, errors="replace") as f:
            return f.read()


class SoundRecording:
    """What the null sink plays, recorded into a WAV file."""

    def __init__(self, desktop, path):
        self.path = path
        self._desktop = desktop
        self._proc = desktop.spawn(
            ["parecord", "--latency-msec=10", "--device=e2e.monitor", "--file-format=wav", path],
            "parecord")

    def wait_running(self, timeout=5):
        """Returns once samples reach the file: what plays from now on is in it."""
        wait_until(lambda: os.path.exists(self.path) and os.path.getsize(self.path) > 4096,
                   timeout, message="parecord records nothing")

    def stop(self):
        self._desktop.stop_process(self._proc, sig=signal.SIGINT)
        return self.path


class Desktop:
    """tray: trayer at the top edge; wm: openbox; a11y: the accessibility bus
    and a reader on it; sound: a PulseAudio server whose null sink "e2e" can be
    recorded (the program gets PULSE_SERVER); monitors: that many monitors of
    the given size side by side on one wide screen, the leftmost the primary
    one (size is then the whole screen's; monitor_rects has each one's)."""

    def __init__(self, name="desktop", size=(1280, 800), tray=True, wm=False, a11y=True,
                 sound=False, monitors=1):
        self.name = re.sub(r"[^A-Za-z0-9_.-]+", "_", name)
        self.monitor_rects = [(i * size[0], 0, *size) for i in range(monitors)]
        self.size = (size[0] * monitors, size[1])
        self.want_tray, self.want_wm, self.want_a11y, self.want_sound = tray, wm, a11y, sound
        self.program_path = _program_path()
        self.probe = _probe_path()
        self._procs = []
        self._logs = []
        self._a11y = None
        self.programs = []
        base = (os.environ.get("ELNUV_E2E_ARTIFACTS")
                or os.path.join(tempfile.gettempdir(), "elnuv-e2e"))
        self.artifacts = os.path.join(base, self.name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts)
        self.tmp = tempfile.mkdtemp(prefix="elnuv-e2e-")
        self.home = os.path.join(self.tmp, "home")
        self.runtime = os.path.join(self.tmp, "xdg")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # Not the machine's system bus, whose logind would tell the
            # program about the test's own session: none, unless a test
            # starts a private one there (start_system_bus).
            "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.tmp}/system-bus",
        }
        for key in ("USER", "LOGNAME"):
            if key in os.environ:
                self.env[key] = os.environ[key]
        self.display = None

    # --- life cycle -------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        self._start_session_bus()  # comes up while the X server starts
        self._start_x()
        self.run(["xsetroot", "-solid", BACKGROUND_HEX])
        if len(self.monitor_rects) > 1:
            self._split_monitors()
        if self.want_wm:
            # openbox runs the startup command once it manages windows; a
            # window mapped before that may stay unmanaged and unseen.
            ready = os.path.join(self.tmp, "openbox-ready")
            self.spawn(["openbox", "--sm-disable", "--startup", f"touch {ready}"], "openbox")
            wait_until(lambda: os.path.exists(ready), 5, message="openbox did not start")
        if self.want_tray:
            self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                        "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "true",
                        "--transparent", "false", "--tint", "0x404040"], "trayer")
        if self.want_sound:
            self._start_sound()
        self._use_session_bus()
        if self.want_a11y:
            self._start_a11y_bus()
            self._a11y = A11y(self)  # loads pyatspi while the test goes on
        if self.want_tray:
            wait_until(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), 5,
                       message="trayer did not take the tray")
            if self.want_wm:
                # The window manager takes the tray's strip off the work area.
                wait_until(lambda: self.work_area()[1] > 0, 5,
                           message="the tray's strip is not taken off the work area")

    def _start_x(self):
        r, w = os.pipe()
        try:
            width, height = self.size
            self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24",
                        "-nolisten", "tcp", "-noreset"], "xvfb", pass_fds=(w,))
            os.close(w)
            w = None
            with os.fdopen(r, "rb") as pipe:
                r = None
                number = _read_line(pipe, 10, "Xvfb").strip()
        finally:
            for fd in (r, w):
                if fd is not None:
                    os.close(fd)
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display

    def _split_monitors(self):
        """Cuts the one wide screen into monitors, as programs see them
        (RandR monitors); the first takes over the screen's output, which
        makes it the primary one."""
        output = re.search(r"^(\S+) connected", self.run(["xrandr", "-q"]), re.M).group(1)
        for i, (x, y, w, h) in enumerate(self.monitor_rects):
            mm = f"{w}/{round(w * 25.4 / 96)}x{h}/{round(h * 25.4 / 96)}+{x}+{y}"
            self.run(["xrandr", "--setmonitor", f"e2e-{i}", mm, output if i == 0 else "none"])
        self.run(["xrandr", "--output", output, "--primary"])
        listed = self.run(["xrandr", "--listmonitors"])
        if not listed.startswith(f"Monitors: {len(self.monitor_rects)}"):
            raise RuntimeError(f"the monitors were not set: {listed}")

    def _start_session_bus(self):
        # Always one of our own: without it, D-Bus clients start one themselves.
        self._bus_proc = self.spawn(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             f"--address=unix:path={self.tmp}/session-bus", "--print-address=1"],
            "dbus", stdout=subprocess.PIPE)

    def start_system_bus(self):
        """Starts a private bus at the system bus's address the desktop's
        programs are given; returns once it takes clients."""
        proc = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           f"--address={self.env['DBUS_SYSTEM_BUS_ADDRESS']}",
                           "--print-address=1"], "system-bus", stdout=subprocess.PIPE)
        _read_line(proc.stdout, 10, "dbus-daemon (system)")

    def _use_session_bus(self):
        address = _read_line(self._bus_proc.stdout, 10, "dbus-daemon").strip()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_a11y_bus(self):
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus")
        wait_until(self._a11y_bus_ready, 10, interval=0.01,
                   message="the accessibility bus did not start")

    def _a11y_bus_ready(self):
        # Asks the launcher itself, never by activation: a second launcher
        # would be started by the bus if ours were not there yet.
        owner = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.env, capture_output=True, text=True).stdout
        if "true" not in owner:
            return False
        address = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=self.env, capture_output=True, text=True).stdout.strip()
        return address.startswith("unix:")

    def _start_sound(self):
        socket = os.path.join(self.runtime, "pulse", "native")
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--disallow-exit=yes", "--use-pid-file=no", "--disable-shm=yes",
                    "--load=module-null-sink sink_name=e2e rate=44100 channels=2 norewinds=1",
                    f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"],
                   "pulseaudio")
        self.env["PULSE_SERVER"] = f"unix:{socket}"
        wait_until(lambda: os.path.exists(socket) and subprocess.run(
            ["pactl", "info"], env=self.env, capture_output=True).returncode == 0,
            10, interval=0.01, message="pulseaudio did not start")

    def stop(self):
        """Stops everything started, last first, with what it started."""
        procs = [p for p, _ in self._procs]
        pids = [p.pid for p in procs]
        everything = pids + [d for d in _descendants(pids) if d not in pids]
        everything += [p for p in _processes_with_env("XDG_RUNTIME_DIR", self.runtime)
                       if p not in everything and p != os.getpid()]
        for pid in reversed(everything):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        for p in procs:
            try:
                p.wait(max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
        for pid in everything:
            if _alive(pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        for p in procs:
            try:
                p.wait(1)
            except subprocess.TimeoutExpired:
                pass
            for stream in (p.stdin, p.stdout):
                if stream:
                    stream.close()
        self._procs.clear()
        for f in self._logs:
            f.close()
        self._logs.clear()
        if os.environ.get("ELNUV_E2E_KEEP") != "1":
            shutil.rmtree(self.tmp, ignore_errors=True)

    # --- processes --------------------------------------------------------

    def spawn(self, argv, name, env=None, cwd=None, stdout=None, stdin=subprocess.DEVNULL,
              pass_fds=()):
        """Starts a process on this desktop; it is stopped with the desktop.
        Its output goes to <artifacts>/<name>.log unless stdout is given."""
        log = open(os.path.join(self.artifacts, f"{name}.log"), "ab")
        self._logs.append(log)
        proc = subprocess.Popen(argv, env=env or self.env, cwd=cwd, stdin=stdin,
                                stdout=stdout or log, stderr=log, pass_fds=pass_fds)
        self._procs.append((proc, name))
        return proc

    def spawn_ready(self, argv, name, stdin=subprocess.DEVNULL):
        """Starts a helper that prints "ready" once it can be used (a
        stand-in service, a recorder of events); returns its process then,
        its output to be read from proc.stdout."""
        proc = self.spawn(argv, name, stdin=stdin, stdout=subprocess.PIPE)
        if _read_line(proc.stdout, 10, name).strip() != "ready":
            raise RuntimeError(f"{name} did not start")
        return proc

    def stop_process(self, proc, sig=signal.SIGTERM, timeout=3):
        """Stops one process started by spawn (and what it started)."""
        for pid in [proc.pid] + _descendants([proc.pid]):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            return proc.wait(timeout)

    def run(self, argv, check=True, **kw):
        """Runs a command on this desktop to its end; returns its output."""
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30, **kw)
        if check and done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): {done.stderr.strip()}")
        return done.stdout

    def start_program(self, files=None, env=None, args=(), fifos=(), unset=(), folder=None):
        """Starts the program in a fresh folder holding the given files
        (name -> str, written as UTF-8, or bytes) and FIFOs of the given
        names, which nobody writes to, or in an existing folder. unset:
        variables of the desktop's environment the program does not get."""
        cwd = folder or os.path.join(self.tmp, f"run{len(self.programs)}")
        os.makedirs(cwd, exist_ok=True)
        for name, content in (files or {}).items():
            with open(os.path.join(cwd, name), "wb") as f:
                f.write(content.encode() if isinstance(content, str) else content)
        for name in fifos:
            os.mkfifo(os.path.join(cwd, name))
        name = f"program{len(self.programs)}"
        started = time.monotonic()
        program_env = {k: v for k, v in {**self.env, **(env or {})}.items() if k not in unset}
        proc = self.spawn([self.program_path, *args], name, env=program_env, cwd=cwd)
        program = Program(proc, cwd, started, os.path.join(self.artifacts, f"{name}.log"))
        self.programs.append(program)
        return program

    # --- X ----------------------------------------------------------------

    def windows(self):
        """Every window, depth first (the root first)."""
        out = self.run([self.probe, "tree"])
        return [Window(json.loads(line)) for line in out.splitlines() if line]

    def find_windows(self, predicate=None, toplevel=None, **fields):
        """Windows whose fields equal the given ones (name=, res_class=, map=,
        w=, h=, pid=...) and that satisfy the predicate; toplevel=True keeps
        the root's children only."""
        wins = self.windows()
        root = wins[0].id
        return [w for w in wins[1:]
                if all(getattr(w, k) == v for k, v in fields.items())
                and (toplevel is None or (w.parent == root) == toplevel)
                and (predicate is None or predicate(w))]

    def wait_window(self, timeout, predicate=None, toplevel=None, **fields):
        found = wait_until(lambda: self.find_windows(predicate, toplevel, **fields), timeout,
                           interval=0.01, message=f"no window {fields} after {timeout} s")
        return found[0]

    def window(self, window_id):
        """The window with this id now, or None."""
        for w in self.windows():
            if w.id == window_id:
                return w
        return None

    def wait_bubble(self, program, timeout=5):
        """The program's bubble window, once it exists: it is created as the
        first line comes in, and only unmapped while it waits."""
        return self.wait_window(timeout, name=BUBBLE_NAME, w=BUBBLE_SIZE[0], h=BUBBLE_SIZE[1],
                                pid=program.pid)

    def bubble_shown(self, program):
        """The program's bubble while it is on screen (mapped and viewable):
        a list of its window, empty while it waits out of sight."""
        return self.find_windows(name=BUBBLE_NAME, w=BUBBLE_SIZE[0], h=BUBBLE_SIZE[1],
                                 pid=program.pid, map="viewable")

    def wait_line(self, program, text, timeout=5):
        """Returns once the program's bubble is on screen, within timeout
        seconds, and reads text."""
        wait_until(lambda: self.bubble_shown(program), timeout, interval=0.02,
                   message=f"no bubble on screen within {timeout} s")
        wait_until(lambda: self.a11y.reminder_text() == text, 3, interval=0.05,
                   message=lambda: f"the bubble reads {self.a11y.reminder_text()!r}")

    def tray_icons(self, program=None):
        """The icons docked in the tray: 22x22 windows inside trayer's panel
        (of the given program only, if one is given)."""
        wins = self.windows()
        panels = {w.id for w in wins if w.name == "panel" and w.res_class == "trayer"}
        parent = {w.id: w.parent for w in wins}

        def in_panel(w):
            p = w.parent
            while p in parent:
                if p in panels:
                    return True
                p = parent[p]
            return False

        return [w for w in wins if (w.w, w.h) == (22, 22) and w.res_name and in_panel(w)
                and (program is None or w.pid in (0, program.pid))]

    def wait_tray_icon(self, program=None, timeout=5):
        return wait_until(lambda: self.tray_icons(program), timeout, interval=0.01,
                          message="no icon in the tray")[0]

    def click_window(self, window, button=1):
        """Clicks the middle of a window (e.g. a tray icon: 1 left, 3 right)."""
        self.click(window.abs_x + window.w // 2, window.abs_y + window.h // 2, button)

    def open_tray_menu(self, program, timeout=3):
        """Right-clicks the program's tray icon; returns its menu, the new
        override-redirect top-level window of the program that comes, not a
        tooltip. (Menus are not in the accessibility tree: read them off a
        screenshot.)"""
        icon = self.wait_tray_icon(program)
        before = {w.id for w in self.windows()}
        self.click_window(icon, 3)
        return self.wait_window(
            timeout, lambda w: w.id not in before and w.override and w.viewable
            and "_NET_WM_WINDOW_TYPE_TOOLTIP" not in self.window_types(w),
            toplevel=True, pid=program.pid)

    def window_types(self, window):
        """The window's _NET_WM_WINDOW_TYPE names, e.g. ["_NET_WM_WINDOW_TYPE_UTILITY"]."""
        out = self.run(["xprop", "-id", window.id, "_NET_WM_WINDOW_TYPE"], check=False)
        return re.findall(r"_NET_WM_WINDOW_TYPE_\w+", out)

    def click_menu_item(self, menu, index, count):
        """Clicks the middle of item index (0 the first) of a menu of count
        items of equal height."""
        self.click(menu.abs_x + menu.w // 2, menu.abs_y + menu.h * (2 * index + 1) // (2 * count))

    def restart_tray(self):
        """Kills the tray host and starts it again, as after a crash of the
        panel; returns once the new one owns the tray."""
        running = [p for p, name in self._procs if name == "trayer" and p.poll() is None]
        if not running:
            raise RuntimeError("this desktop has no tray host")
        argv = running[0].args
        self.stop_process(running[0], sig=signal.SIGKILL)
        wait_until(lambda: not self.selection_owner("_NET_SYSTEM_TRAY_S0"), 5,
                   message="the killed tray host still owns the tray")
        self.spawn(argv, "trayer")
        wait_until(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), 5,
                   message="the restarted tray host did not take the tray")

    def start_tray(self):
        """Starts the tray host (trayer) on a desktop made with tray=False, as
        a panel coming up after the program; returns once it owns the tray."""
        self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                    "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "true",
                    "--transparent", "false", "--tint", "0x404040"], "trayer")
        wait_until(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), 5,
                   message="trayer did not take the tray")

    def start_sni_watcher(self, host=True):
        """Starts a StatusNotifierWatcher (sni_watcher.py) on the session bus,
        with a host registered unless host=False; returns its process once it
        owns its name. Stop it with stop_process."""
        argv = [PYTHON, os.path.join(HERE, "sni_watcher.py")] + ([] if host else ["--no-host"])
        return self.spawn_ready(argv, "sni-watcher")

    def start_notification_server(self):
        """Starts a stand-in notification server (notification_server.py) on
        the session bus; returns a NotificationLog once it owns its name."""
        return NotificationLog(self.spawn_ready(
            [PYTHON, os.path.join(HERE, "notification_server.py")], "notification-server"))

    def start_weston(self):
        """Starts a headless Wayland compositor (weston, no XWayland) on a
        free socket in this desktop's runtime folder; returns its process and
        the socket's name (for WAYLAND_DISPLAY) once it takes clients. Stop it
        with stop_process."""
        n = 0
        while os.path.exists(os.path.join(self.runtime, f"wayland-e2e-{n}")):
            n += 1
        name = f"wayland-e2e-{n}"
        proc = self.spawn(["weston", "--backend=headless-backend.so", f"--socket={name}",
                           "--idle-time=0"], "weston")
        path = os.path.join(self.runtime, name)

        def accepts():
            if proc.poll() is not None:
                raise RuntimeError(f"weston ended with {proc.returncode}")
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                try:
                    s.connect(path)
                    return True
                except OSError:
                    return False

        wait_until(accepts, 10, interval=0.02, message="weston did not take clients")
        return proc, name

    def start_compositor(self, argv=("xcompmgr", "-c")):
        """Starts a compositing manager (by default xcompmgr, drawing
        shadows); returns its process once it owns the screen's compositor
        selection. Stop it with stop_compositor."""
        proc = self.spawn(list(argv), argv[0])
        wait_until(lambda: self.selection_owner("_NET_WM_CM_S0"), 5,
                   message="xcompmgr did not take the compositor selection")
        return proc

    def stop_compositor(self, proc):
        self.stop_process(proc)
        wait_until(lambda: not self.selection_owner("_NET_WM_CM_S0"), 5,
                   message="the compositor selection still has an owner")

    def window_bits(self, window):
        """The window's colour depth in bits (24, or 32 with an alpha channel)."""
        out = self.run(["xwininfo", "-id", window.id])
        return int(re.search(r"Depth:\s*(\d+)", out).group(1))

    def selection_owner(self, selection):
        owner = self.run([self.probe, "owner", selection]).strip()
        return None if owner == "0x0" else owner

    def work_area(self):
        """The work area (x, y, w, h) the window manager announces, or the
        whole primary monitor without one."""
        out = self.run(["xprop", "-root", "_NET_WORKAREA"], check=False)
        numbers = [int(n) for n in re.findall(r"-?\d+", out.partition("=")[2])]
        if len(numbers) >= 4:
            return tuple(numbers[:4])
        return self.monitor_rects[0]

    def events(self, listener=None, name="events"):
        """Starts recording window events (see EventLog); listener=(x, y, w,
        h) first maps a window there that reports the clicks reaching it.
        The record is kept as <artifacts>/<name>.txt."""
        return EventLog(self, listener, name)

    def screenshot(self, name):
        """The whole screen, kept as <artifacts>/<name>.png."""
        width, height = self.size
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, timeout=30, check=True).stdout
        if len(raw) != width * height * 3:
            raise RuntimeError(f"screenshot: {len(raw)} bytes for {width}x{height}")
        path = os.path.join(self.artifacts, f"{name}.png")
        _write_png(path, width, height, raw)
        return Screenshot(path, width, height, raw)

    def start_window_shots(self, window, seconds, name="shots"):
        """Starts grabbing what the screen shows where the window is, each
        time it moves, until it is hidden or for that long (see
        window_shots.py); kept in <artifacts>/<name>/."""
        return WindowShots(self.probe, window.id, seconds, os.path.join(self.artifacts, name),
                           lambda argv: self.spawn(argv, name, stdout=subprocess.PIPE))

    def xdotool(self, *args):
        return self.run(["xdotool", *[str(a) for a in args]])

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def key(self, *keys):
        self.xdotool("key", *keys)

    # --- accessibility ----------------------------------------------------

    @property
    def a11y(self):
        if not self.want_a11y:
            raise RuntimeError("this desktop has no accessibility bus")
        if self._a11y is None:
            self._a11y = A11y(self)
        return self._a11y

    def a11y_events(self, *types):
        """Starts recording accessibility events of these types (see
        A11yEventLog); a program started after this call reports them all."""
        if not self.want_a11y:
            raise RuntimeError("this desktop has no accessibility bus")
        return A11yEventLog(self, types)

    # --- sound ------------------------------------------------------------

    def record_sound(self, name):
        """Starts recording the sound server's output into <artifacts>/<name>.wav."""
        if not self.want_sound:
            raise RuntimeError("this desktop has no sound server")
        return SoundRecording(self, os.path.join(self.artifacts, f"{name}.wav"))

    def restart_sound(self):
        """Stops the sound server (and the recordings from it) and starts a new
        one at the same address, as when a user's sound server restarts."""
        for proc, name in self._procs:
            if name in ("pulseaudio", "parecord") and proc.poll() is None:
                self.stop_process(proc)
        self._start_sound()
