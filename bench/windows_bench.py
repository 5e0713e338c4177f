#!/usr/bin/python3
"""The Windows program under Wine, beside the Linux program. Run through
bench/windows-bench.sh. Standard library only.

Under Wine (tests/e2e-windows/winedesk.py: a fresh prefix with one persistent
Wine server, Xvfb on a free display, trayer, no window manager; all stopped by
pid and the prefix removed whatever happens):

  size     the executable's size and the DLLs it imports.
  start    exec of `wine` -> the bubble's first slide step (the first
           ConfigureNotify of the 250x150 window one pixel left of where it
           was, followed by one two pixels further); and, for Wine's own
           share, exec -> MapNotify of a bare Win32 program's only window
           (bench/wine/bare_window.c). Both on x11probe's clock
           (CLOCK_MONOTONIC), the exec time taken just before execve; 5 starts
           of each in turn and the program's start kept for the wait, the
           medians count; the first start of each on the fresh prefix is
           shown apart.
  memory   of the el-nuvareth.exe process Wine runs, 10 s after the first
           slide out (in the five-minute wait): VmRSS and the private pages
           (Private_Clean + Private_Dirty of smaps_rollup); and the same of
           each of Wine's own processes in the prefix (wineserver, services,
           explorer...).
  idle     utime + stime over the next 60 s of the program, the wineserver
           and Wine's other processes; and of Wine's processes over as long
           with no program of ours running (between the starts and the last
           one), to read the wineserver's share against.
  Under Wine the bubble's X window is mapped a step or two into its slide
  (while still off screen): its map is shown beside the first step.

Then the Linux program the same way on its own desktop (tests/e2e/desktop.py,
without the accessibility bus or a sound server): start to the first slide
step, memory and CPU while waiting.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e-windows"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "bench"))

SHOW_S = 7.0
BUBBLE = (250, 150)

# As in bubble_bench.py: the monotonic time just before execve, into a file.
EXEC_STAMP = """
import os, signal, sys, time
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
with open(sys.argv[1], "w") as f:
    f.write(repr(time.monotonic()))
os.execvp(sys.argv[2], sys.argv[2:])
"""


def memory(pid):
    """VmRSS, private pages (clean + dirty) and their dirty part, in KiB."""
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "VmRSS":
                out["rss"] = int(value.split()[0])
    # A DLL's clean pages are private only until another process maps them:
    # that part moves with what else runs; the dirty part does not.
    out["private"] = out["dirty"] = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("Private_Clean", "Private_Dirty"):
                out["private"] += int(value.split()[0])
            if key == "Private_Dirty":
                out["dirty"] += int(value.split()[0])
    return out


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")


def comm(pid):
    with open(f"/proc/{pid}/comm") as f:
        return f.read().strip()


def prefix_processes(prefix):
    """{pid: name} of Wine's processes for this prefix (not the X programs
    started with the same environment)."""
    want = f"WINEPREFIX={prefix}".encode()
    out = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if "wine" not in os.readlink(f"/proc/{entry}/exe"):
                continue
            with open(f"/proc/{entry}/environ", "rb") as f:
                if want in f.read().split(b"\0"):
                    out[int(entry)] = comm(entry)
        except OSError:
            continue
    return out


def xlines(events):
    """x11probe's event lines, without its first ("ready ...")."""
    return [p for p in events.lines() if p[0] != "ready"]


def first_step(lines, since):
    """Time (ms) of a 250x150 window's first slide step after `since`: a
    ConfigureNotify one pixel left of where it was, the next two further."""
    places = {}
    for p in lines:
        if len(p) != 7 or p[1] not in ("configure", "create") or float(p[0]) < since:
            continue
        if (int(p[5]), int(p[6])) != BUBBLE:
            continue
        x = int(p[3])
        seen = places.setdefault(p[2], [])
        if not seen or seen[-1][1] != x:
            seen.append((float(p[0]), x))
    for seen in places.values():
        for i in range(1, len(seen) - 1):
            if seen[i][1] == seen[i - 1][1] - 1 and seen[i + 1][1] == seen[i][1] - 2:
                return seen[i][0]
    return None


def slid_out(lines, since):
    """Time (ms) the bubble came to rest beyond the right edge after sliding
    in and out: 23 growing steps right, the last one of 23 pixels."""
    last = {}
    for p in lines:
        if len(p) == 7 and p[1] == "configure" and float(p[0]) >= since \
                and (int(p[5]), int(p[6])) == BUBBLE:
            x = int(p[3])
            prev = last.get(p[2])
            if prev is not None and x - prev == 23:
                return float(p[0])
            last[p[2]] = x
    return None


def first_map(lines, since):
    """Time (ms) of the map of the first 250x150 window created after `since`."""
    ours = set()
    for p in lines:
        if float(p[0]) < since:
            continue
        if p[1] == "create" and (int(p[5]), int(p[6])) == BUBBLE:
            ours.add(p[2])
        elif p[1] == "configure" and (int(p[5]), int(p[6])) == BUBBLE:
            ours.add(p[2])
        elif p[1] == "map" and p[2] in ours:
            return float(p[0])
    return None


# --- Windows -------------------------------------------------------------

class WineBench:
    def __init__(self, desk, events, exe, bare):
        self.desk, self.events, self.exe, self.bare = desk, events, exe, bare
        self.count = 0
        self.maps = []  # the program's: exec -> the bubble's map (ms)

    def launch(self, exe, cwd):
        self.count += 1
        stamp = os.path.join(self.desk.scratch, f"exec-{self.count}")
        with self.desk._log(f"start-{self.count}.log") as out:
            proc = subprocess.Popen([sys.executable, "-c", EXEC_STAMP, stamp, "wine", exe],
                                    cwd=cwd, env=self.desk.env(), stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.STDOUT)
        from winedesk import wait_until
        wait_until("the exec stamp", lambda: os.path.exists(stamp) and os.path.getsize(stamp))
        with open(stamp) as f:
            return proc, float(f.read()) * 1000.0

    def find_pid(self, name):
        from winedesk import wait_until
        return wait_until(f"the process {name}", lambda: next(
            (pid for pid, n in prefix_processes(self.desk.prefix).items() if n == name), None),
            timeout=10)

    def end(self, proc, name):
        """Ends a started program: its Linux process, then whatever ran it."""
        for pid, n in prefix_processes(self.desk.prefix).items():
            if n == name:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        from winedesk import wait_until
        wait_until(f"{name} to end", lambda: name not in prefix_processes(
            self.desk.prefix).values(), timeout=10)

    def start_bare(self):
        proc, t0 = self.launch(self.bare, self.desk.scratch)
        from winedesk import wait_until
        time.sleep(1.0)  # no polling while it starts
        mapped = wait_until("the bare window's map",
                            lambda: first_map(xlines(self.events), t0), timeout=30)
        self.end(proc, os.path.basename(self.bare))
        return mapped - t0

    def program_folder(self):
        folder = self.desk.c_drive("bench", f"run{self.count + 1}")
        os.makedirs(folder)
        for file in ("thekr.txt", "playin.wav", "playoff.wav"):
            shutil.copy(os.path.join(ROOT, "resources", file), folder)
        return folder

    def start_program(self):
        proc, t0 = self.launch(self.exe, self.program_folder())
        from winedesk import wait_until
        time.sleep(1.5)
        step = wait_until("the bubble's first slide step",
                          lambda: first_step(xlines(self.events), t0), timeout=30)
        mapped = first_map(xlines(self.events), t0)
        self.maps.append(mapped - t0 if mapped else float("nan"))
        return proc, t0, step - t0


def measure_windows(args):
    os.environ.setdefault("ELNUV_UI_PROBE", "")
    os.environ.setdefault("ELNUV_INSTALLER", "")
    os.environ["ELNUV_X11PROBE"] = args.probe
    from winedesk import Desktop, wait_until
    desk = Desktop()
    try:
        desk.start()
        events = desk.start_x_events()
        bench = WineBench(desk, events, args.exe, args.bare)
        name = os.path.basename(args.exe)
        # The first start of each, on the fresh prefix, warms Wine's caches:
        # timed but kept apart.
        first = {"bare": bench.start_bare()}
        proc, _, first["program"] = bench.start_program()
        bench.end(proc, name)
        bare, starts = [], []
        for _ in range(args.starts):
            bare.append(bench.start_bare())
            proc, _, start = bench.start_program()
            starts.append(start)
            bench.end(proc, name)
        # What Wine's processes spend with no program of ours running: the
        # wineserver's CPU in the wait is read against this.
        procs = prefix_processes(desk.prefix)
        before = {p: cpu_ms(p) for p in procs}
        time.sleep(args.window)
        alone = {"wineserver": 0.0, "others": 0.0}
        for p, n in procs.items():
            if os.path.exists(f"/proc/{p}"):
                alone["wineserver" if n.startswith("wineserver") else "others"] += \
                    cpu_ms(p) - before[p]
        # The last start stays, through its slide out into the wait.
        proc, t0, start = bench.start_program()
        starts.append(start)
        pid = bench.find_pid(name)
        time.sleep(max(0.0, (t0 / 1000.0) + SHOW_S + 0.5 - time.monotonic()))
        gone = wait_until("the bubble's slide out",
                          lambda: slid_out(xlines(events), t0), timeout=15)
        time.sleep(max(0.0, gone / 1000.0 + args.idle - time.monotonic()))
        procs = prefix_processes(desk.prefix)
        mem = {p: (n, memory(p)) for p, n in procs.items() if p in procs}
        before = {p: cpu_ms(p) for p in procs}
        time.sleep(args.window)
        cpu = {p: cpu_ms(p) - before[p] for p in procs if os.path.exists(f"/proc/{p}")}
        out = {"first": first, "bare_ms": bare, "starts_ms": starts, "pid": pid,
               "maps_ms": bench.maps[1:], "alone": alone,
               "processes": {str(p): {"name": n, **m, "cpu_ms": cpu.get(p)}
                             for p, (n, m) in mem.items()}}
        bench.end(proc, name)
        return out
    finally:
        desk.stop()


# --- Linux ---------------------------------------------------------------

def measure_linux(args):
    os.environ["ELNUV_PROGRAM"] = args.linux
    os.environ["ELNUV_X11PROBE"] = args.probe
    os.environ["ELNUV_E2E_ARTIFACTS"] = tempfile.mkdtemp(prefix="windows-bench-linux-")
    import bubble_bench as bb
    from desktop import BubbleGeometry, Desktop
    with Desktop("windows-bench-linux", a11y=False, sound=False) as desk:
        desk.a11y_on = False
        log = desk.events()
        geo = BubbleGeometry(desk.work_area())
        starts = []
        for i in range(args.starts):
            proc, _, _, start = bb.start_program(desk, log, args.linux, geo, f"program{i}")
            starts.append(start * 1000.0)
            desk.stop_process(proc)
        proc, exec_t, bubble, start = bb.start_program(desk, log, args.linux, geo, "program")
        starts.append(start * 1000.0)
        time.sleep(max(0.0, exec_t + SHOW_S + 0.5 - time.monotonic()))
        gone = log.wait_for(lambda lg: [t for t, x, _ in bb.path(lg, bubble, exec_t)
                                        if x == geo.gone], 10,
                            message="the bubble did not slide out")[0]
        time.sleep(max(0.0, gone + args.idle - time.monotonic()))
        mem = memory(proc.pid)
        before = cpu_ms(proc.pid)
        time.sleep(args.window)
        out = {"starts_ms": starts, **mem, "cpu_ms": cpu_ms(proc.pid) - before}
        desk.stop_process(proc)
        shutil.rmtree(os.environ["ELNUV_E2E_ARTIFACTS"], ignore_errors=True)
        return out


# --- the table -----------------------------------------------------------

def size_rows(exe):
    size = os.path.getsize(exe)
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True,
                          text=True, check=True).stdout
    dlls = sorted({line.split(":", 1)[1].strip().lower() for line in dump.splitlines()
                   if line.strip().startswith("DLL Name:")})
    # Windows' own: the system DLLs, and the API sets that name them.
    foreign = [d for d in dlls if d.startswith(("libstdc++", "libgcc", "libwinpthread"))
               or not (d.startswith("api-ms-win-") or d in SYSTEM_DLLS)]
    return size, dlls, foreign


SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "comctl32.dll",
               "comdlg32.dll", "advapi32.dll", "ole32.dll", "oleaut32.dll", "winmm.dll",
               "msvcrt.dll", "ucrtbase.dll", "shlwapi.dll", "uxtheme.dll", "gdiplus.dll",
               "msimg32.dll", "windowscodecs.dll", "dwmapi.dll", "version.dll", "ws2_32.dll",
               "imm32.dll", "ntdll.dll", "bcrypt.dll", "crypt32.dll", "shcore.dll", "oleacc.dll"}


def med(values):
    return statistics.median(values) if values else float("nan")


def report(args, win, lin):
    size, dlls, foreign = size_rows(args.exe)
    print("\nEl-Nuvareth under Wine beside the Linux program")
    rows = [("executable size", "< 2 MiB", f"{size / 1024:.0f} KiB ({size} bytes)",
             size < 2 * 1024 * 1024),
            ("imported DLLs", "Windows' own only", ", ".join(dlls), not foreign)]
    if win:
        bare, prog = med(win["bare_ms"]), med(win["starts_ms"])
        rows += [("start: exec -> first slide step (Wine)", "",
                  f"{prog:.0f} ms, median of {len(win['starts_ms'])} "
                  f"({', '.join(f'{v:.0f}' for v in win['starts_ms'])})", None),
                 ("  Wine's share: bare program's first map", "",
                  f"{bare:.0f} ms, median of {len(win['bare_ms'])} "
                  f"({', '.join(f'{v:.0f}' for v in win['bare_ms'])})", None),
                 ("  the program's share", "", f"{prog - bare:.0f} ms", None),
                 ("  program: exec -> the bubble's map", "",
                  f"{med(win['maps_ms']):.0f} ms, median of {len(win['maps_ms'])}", None),
                 ("  first starts on the fresh prefix", "",
                  f"program {win['first']['program']:.0f} ms, "
                  f"bare {win['first']['bare']:.0f} ms", None)]
    if lin:
        rows.append(("start: exec -> first slide step (Linux)", "",
                     f"{med(lin['starts_ms']):.0f} ms, median of {len(lin['starts_ms'])} "
                     f"({', '.join(f'{v:.0f}' for v in lin['starts_ms'])})", None))
    procs = win["processes"] if win else {}
    program = next((p for p in procs.values() if p["name"] == os.path.basename(args.exe)),
                   None)
    if program:
        rows += [(f"private, {args.idle:g} s into the wait (Wine)", "",
                  f"{program['private'] / 1024:.1f} MiB, dirty {program['dirty'] / 1024:.1f} "
                  f"(RSS {program['rss'] / 1024:.1f} MiB)",
                  None)]
    if lin:
        rows += [(f"private, {args.idle:g} s into the wait (Linux)", "",
                  f"{lin['private'] / 1024:.1f} MiB, dirty {lin['dirty'] / 1024:.1f} "
                  f"(RSS {lin['rss'] / 1024:.1f} MiB)", None)]
    wine_own = [p for p in procs.values() if p is not program]
    if wine_own:
        rows.append(("Wine's own processes add", "",
                     f"private {sum(p['private'] for p in wine_own) / 1024:.1f} MiB, "
                     f"RSS {sum(p['rss'] for p in wine_own) / 1024:.1f} MiB", None))
    if program:
        rows.append((f"CPU over {args.window:g} s waiting (Wine)", "0 ms",
                     f"{program['cpu_ms']:.0f} ms", program["cpu_ms"] == 0))
        server = [p for p in wine_own if p["name"].startswith("wineserver")]
        others = [p for p in wine_own
                  if not p["name"].startswith("wineserver") and p["cpu_ms"] is not None]
        rows.append((f"  wineserver over the same {args.window:g} s", "",
                     f"{sum(p['cpu_ms'] or 0 for p in server):.0f} ms; Wine's other processes "
                     f"{sum(p['cpu_ms'] for p in others):.0f} ms", None))
        alone = win["alone"]
        rows.append((f"  the same, {args.window:g} s without the program", "",
                     f"wineserver {alone['wineserver']:.0f} ms; Wine's other processes "
                     f"{alone['others']:.0f} ms", None))
    if lin:
        rows.append((f"CPU over {args.window:g} s waiting (Linux)", "0 ms",
                     f"{lin['cpu_ms']:.0f} ms", lin["cpu_ms"] == 0))
    width = max(len(r[0]) for r in rows)
    twidth = max(len(r[1]) for r in rows)
    for what, target, measured, passed in rows:
        mark = "" if passed is None else ("pass" if passed else "FAIL")
        print(f"  {what:<{width}}  {target:<{twidth}}  {mark:<4}  {measured}")
    if wine_own:
        print("  Wine's processes, each (private / dirty / RSS KiB, CPU ms over the window):")
        for p in sorted(procs.values(), key=lambda p: -p["private"]):
            print(f"    {p['name']:<20} {p['private']:>7} / {p['dirty']:>7} / {p['rss']:>7}  "
                  f"{p['cpu_ms']}")
    sys.stdout.flush()


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="el-nuvareth.exe of the cross-build")
    ap.add_argument("--bare", required=True, help="the bare Win32 program")
    ap.add_argument("--probe", required=True, help="x11probe, built for this machine")
    ap.add_argument("--linux", help="the Linux el-nuvareth, measured beside it")
    ap.add_argument("--starts", type=int, default=5)
    ap.add_argument("--idle", type=float, default=10.0, help="seconds into the wait")
    ap.add_argument("--window", type=float, default=60.0, help="seconds of waiting measured")
    ap.add_argument("--out", help="a file for the figures as JSON")
    ap.add_argument("--skip-wine", action="store_true", help="only the size and Linux")
    args = ap.parse_args()
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    for key in ("exe", "bare", "probe", "linux"):
        if getattr(args, key):
            setattr(args, key, os.path.abspath(getattr(args, key)))
    win = None if args.skip_wine else measure_windows(args)
    lin = measure_linux(args) if args.linux else None
    if args.out:
        with open(args.out, "w") as f:
            json.dump({"windows": win, "linux": lin}, f, indent=1)
    report(args, win, lin)


if __name__ == "__main__":
    main()
