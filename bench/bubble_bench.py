#!/usr/bin/python3
"""The running program against a floor: a bare Qt tray program with a menu,
one frameless window holding an Arabic line in a read-only text box, and a
libcanberra context connected to the sound server (bench/floor/floor.cpp).
Run through bench/bubble-bench.sh.

On a throwaway desktop (tests/e2e/desktop.py: Xvfb on a free display, trayer,
a private session bus, the accessibility bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON
given to both programs unless --no-a11y, and in the "sound" mode a PulseAudio
server with a null sink that both programs are given), the floor and then the
program are started one after the other, alone, and measured:

  start    floor: exec -> MapNotify of its window; program: exec -> the
           bubble's first slide step (its first ConfigureNotify left of where
           it was placed). The exec time is taken just before execve, on the
           clock x11probe stamps its events with (CLOCK_MONOTONIC). Start-up
           times vary most, so each program is started 5 times in turn (the
           medians count).
  slides   each step's lateness against its due time (first step + 15 ms a
           step in, 20 ms out) and the length of each slide (last step - first
           step + one pause) against 22 x 15 ms and 23 x 20 ms.
  memory   VmRSS, the Pss of smaps_rollup and the private pages
           (Private_Clean + Private_Dirty), 10 s into waiting: the floor from
           the unmap of its window (shown as long as the bubble is out), the
           program from the end of its first slide out, i.e. in its
           five-minute wait. The floor is left waiting while the program
           runs and is measured again beside it at the same moment. Measured
           alone, a library page counts as private until any other process
           maps it too, so Pss and the clean private pages move with what
           else runs on the machine (other Qt programs); side by side, what
           both have touched is shared and what is left is each one's own.
           The dirty pages move with neither. With them, the private pages
           of each mapping (heap, anonymous, each library) from
           /proc/PID/smaps: where the difference to the floor lies.
  idle     over the next 60 s: CPU time (utime + stime of /proc/PID/stat),
           and from perf stat, which neither stops nor slows the process, the
           system calls (raw_syscalls:sys_enter), task-clock and context
           switches of all its threads, by thread.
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
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from desktop import BubbleGeometry, Desktop, wait_until  # noqa: E402

IN_PAUSE_MS, OUT_PAUSE_MS = 15, 20
IN_STEPS, OUT_STEPS = 22, 23
SHOW_S = 7.0

# Runs the command after writing the time just before execve, on the
# monotonic clock, into a file. Python ignores SIGPIPE and SIGXFSZ, which
# would pass through exec: they get their defaults back first.
EXEC_STAMP = """
import os, signal, sys, time
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
with open(sys.argv[1], "w") as f:
    f.write(repr(time.monotonic()))
os.execv(sys.argv[2], sys.argv[2:])
"""


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def memory(pid):
    """VmRSS, Pss and the private pages, clean and dirty (and what makes up
    the RSS), in KiB. Pss shares each page among the processes that map it,
    so it moves with whatever else runs on the machine (other Qt programs
    share most of it); private pages (heap, written data, library pages no
    other process has touched) are the process's own. Also the private pages
    by mapping (see private_by_mapping)."""
    out = {"Dirty": 0, "Clean": 0, "Swap": 0}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem", "Threads"):
                out[key] = int(value.split()[0])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "Pss":
                out["Pss"] = int(value.split()[0])
            elif key == "Private_Dirty":
                out["Dirty"] = int(value.split()[0])
            elif key == "Private_Clean":
                out["Clean"] = int(value.split()[0])
            elif key == "Swap":
                out["Swap"] = int(value.split()[0])
    out["Private"] = out["Clean"] + out["Dirty"]
    # Dirty pages cost memory (or swap) for as long as they live; clean ones
    # the kernel can drop and read again.
    out["DirtySwap"] = out["Dirty"] + out.get("Swap", 0)
    out["mappings"] = private_by_mapping(pid)
    return out


def mapping_name(header):
    """What a line of /proc/PID/smaps that opens a mapping maps: its path
    (which may hold spaces), [heap], [stack]..., or [anon] for anonymous
    memory without a name (malloc's arenas and mmap'd blocks, thread stacks,
    Qt's and the libraries' own mmaps)."""
    fields = header.split(None, 5)
    return fields[5].strip() if len(fields) > 5 else "[anon]"


def private_by_mapping(pid):
    """Private pages (clean, dirty) in KiB by what is mapped: all mappings of
    one file (its code, read-only data, relocations, data) are summed."""
    out = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            key, sep, value = line.partition(":")
            if not sep or " " in key:  # a mapping's first line: address range first
                name = mapping_name(line)
                out.setdefault(name, [0, 0])
            elif key == "Private_Clean":
                out[name][0] += int(value.split()[0])
            elif key == "Private_Dirty":
                out[name][1] += int(value.split()[0])
    return {k: v for k, v in out.items() if v[0] or v[1]}


def cpu_ms(pid):
    """utime + stime in ms, of all threads, also those that have ended (clock
    tick resolution)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")


def idle_window(pid, seconds, artifacts, name):
    """CPU, context switches and system calls of a process over seconds, in
    all and by thread. (perf trace and perf record, which would name the
    calls, were seen to spin when a thread of the program ended.)"""
    counts = os.path.join(artifacts, f"{name}-perf-stat.txt")
    stat = subprocess.Popen(["perf", "stat", "--per-thread", "-x", ",", "-o", counts,
                             "-e", "raw_syscalls:sys_enter,task-clock,context-switches",
                             "-p", str(pid), "--", "sleep", str(seconds)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    before = cpu_ms(pid)
    try:
        stat.wait(seconds + 30)
    finally:
        if stat.poll() is None:
            stat.kill()
            stat.wait()
    out = {"cpu_ms": cpu_ms(pid) - before, "syscalls": 0.0, "run_ms": 0.0, "switches": 0.0,
           "threads": {}}
    keys = {"raw_syscalls:sys_enter": "syscalls", "task-clock": "run_ms",
            "context-switches": "switches"}
    with open(counts) as f:
        for line in f:
            fields = line.strip().split(",")
            if len(fields) < 4 or fields[3] not in keys or fields[1] == "<not counted>":
                continue  # "<not counted>": the thread never ran
            key, value = keys[fields[3]], float(fields[1])  # task-clock is in ms
            out[key] += value
            if key == "syscalls" and value:
                out["threads"][fields[0]] = value
    return out


def launch(desk, argv, name, cwd):
    """Starts a program on the desktop; returns (process, exec time)."""
    stamp = os.path.join(desk.tmp, f"{name}.exec")
    env = dict(desk.env)
    if not desk.a11y_on:
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    proc = desk.spawn([sys.executable, "-c", EXEC_STAMP, stamp, *argv], name, env=env, cwd=cwd)
    wait_until(lambda: os.path.exists(stamp) and os.path.getsize(stamp) > 0, 10)
    with open(stamp) as f:
        return proc, float(f.read())


def slide(path, lefts, pause_ms):
    """The steps of one slide in the bubble's path: lateness of each (ms) and
    the slide's length (ms), or None when the steps are not all there."""
    times = []
    want = iter(lefts)
    expected = next(want)
    for t, x, _ in path:
        if x == expected:
            times.append(t)
            expected = next(want, None)
            if expected is None:
                break
    if len(times) != len(lefts):
        return None
    late = [(t - times[0]) * 1000.0 - k * pause_ms for k, t in enumerate(times)]
    return {"late_max": max(late), "late_min": min(late),
            "length_ms": (times[-1] - times[0]) * 1000.0 + pause_ms, "first": times[0],
            "late": [round(v, 2) for v in late]}


def find_window(desk, pid, **fields):
    """The process's 250x150 top-level window (looked for once it has
    started: the look spawns a process, which would slow the start)."""
    return wait_until(lambda: desk.find_windows(toplevel=True, pid=pid, w=250, h=150, **fields),
                      10, interval=0.1, message=f"no 250x150 window of process {pid}")[0].id


def start_floor(desk, log, floor, name):
    """Starts the floor; returns it and the time from its exec to the map of
    its window (s), once it is up."""
    proc, exec_t = launch(desk, [floor], name, desk.tmp)
    time.sleep(1)  # no polling while it starts
    window = find_window(desk, proc.pid)
    # The X server hands the same window ids to each new client: only what
    # came after this exec counts.
    mapped = [e.t for e in log.events("map", window) if e.t > exec_t][0]
    return proc, mapped, mapped - exec_t


def start_program(desk, log, program, geo, name):
    """Starts the program in a folder of its own with the reminder file and
    the cues; returns it, its exec time, its bubble and the time from exec to
    the bubble's first slide step (s), once that step is seen."""
    cwd = os.path.join(desk.tmp, name)
    os.makedirs(cwd)
    for file in ("thekr.txt", "playin.wav", "playoff.wav"):
        shutil.copy(os.path.join(ROOT, "resources", file), cwd)
    proc, exec_t = launch(desk, [program], name, cwd)
    time.sleep(1.5)  # the slide in is about over: no polling while it starts
    bubble = find_window(desk, proc.pid, name="El-Nuvareth")
    first = log.wait_for(lambda lg: [t for t, x, _ in path(lg, bubble, exec_t)
                                     if x == geo.in_lefts[1]],
                         5, message="the bubble did not start to slide in")[0]
    return proc, exec_t, bubble, first - exec_t


def path(log, window, since):
    """Where a window went after a time (window ids are handed out again)."""
    return [step for step in log.path(window) if step[0] > since]


def measure_floor(desk, log, floor, idle_s, window_s):
    proc, mapped, start = start_floor(desk, log, floor, "floor")
    window = find_window(desk, proc.pid)
    # Hidden again about 7.8 s after its start: waits without polling till then.
    time.sleep(max(0.0, mapped + 7.5 - time.monotonic()))
    hidden = log.wait_for(lambda lg: [e.t for e in lg.events("unmap", window) if e.t > mapped],
                          10, message="the floor's window was not hidden")[0]
    time.sleep(max(0.0, hidden + idle_s - time.monotonic()))
    out = {"starts_ms": [start * 1000.0], "memory": memory(proc.pid),
           "idle": idle_window(proc.pid, window_s, desk.artifacts, "floor")}
    return out, proc


def measure_program(desk, log, program, geo, idle_s, window_s, floor_proc):
    """The program, measured as the floor was; the floor, still waiting
    beside it, is measured again at the same moment."""

    proc, exec_t, bubble, start = start_program(desk, log, program, geo, "program")
    # Out by about 7.5 s after the first step; waits without polling till then.
    time.sleep(max(0.0, exec_t + SHOW_S + 0.5 - time.monotonic()))
    gone = log.wait_for(lambda lg: [t for t, x, _ in path(lg, bubble, exec_t) if x == geo.gone],
                        10, message="the bubble did not slide out")[0]
    steps = path(log, bubble, exec_t)
    slide_in = slide(steps, geo.in_lefts[1:], IN_PAUSE_MS)
    slide_out = slide(steps, geo.out_lefts[1:], OUT_PAUSE_MS)
    time.sleep(max(0.0, gone + idle_s - time.monotonic()))
    out = {"starts_ms": [start * 1000.0], "slide_in": slide_in, "slide_out": slide_out,
           "memory": memory(proc.pid), "floor_beside": memory(floor_proc.pid),
           "idle": idle_window(proc.pid, window_s, desk.artifacts, "program")}
    desk.stop_process(proc)
    return out


SETTINGS_ITEM, MENU_ITEMS = 2, 3


def measure_after_settings(mode, args, artifacts):
    """Both waiting side by side again, on a desktop with a window manager,
    after the program's settings window was opened from its tray menu and
    closed with its title bar's close button: what opening it once leaves."""
    os.environ["ELNUV_E2E_ARTIFACTS"] = artifacts
    with Desktop(f"bubble-bench-settings-{mode}", wm=True, a11y=False,
                 sound=(mode == "sound")) as desk:
        desk.a11y_on = args.a11y
        if args.a11y:
            desk._start_a11y_bus()
        log = desk.events()
        geo = BubbleGeometry(desk.work_area())
        # Framed by the window manager, the floor's window is not timed here.
        floor_proc, _ = launch(desk, [args.floor], "floor", desk.tmp)
        find_window(desk, floor_proc.pid)
        proc, exec_t, bubble, _ = start_program(desk, log, args.program, geo, "program")
        time.sleep(max(0.0, exec_t + SHOW_S + 0.5 - time.monotonic()))
        log.wait_for(lambda lg: [t for t, x, _ in path(lg, bubble, exec_t) if x == geo.gone],
                     10, message="the bubble did not slide out")
        menu = desk.open_tray_menu(proc)
        desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
        win = desk.wait_window(5, name="Settings  | It will auto save when you click ---~>",
                               map="viewable", pid=proc.pid)
        win = desk.window(win.id)
        frame = desk.window(win.parent)
        title_h = win.abs_y - frame.abs_y
        desk.click(frame.abs_x + frame.w - title_h // 2 - 1, frame.abs_y + title_h // 2)
        wait_until(lambda: not desk.find_windows(id=win.id, map="viewable"), 5,
                   message="the settings window did not close")
        time.sleep(args.idle)
        out = {"program": memory(proc.pid), "floor": memory(floor_proc.pid)}
        desk.stop_process(proc)
        desk.stop_process(floor_proc)
        return out


def measure(mode, args, artifacts):
    """Floor and program, one after the other, on one desktop; then more
    starts of each, in turn, as start-up times vary most."""
    os.environ["ELNUV_E2E_ARTIFACTS"] = artifacts
    # The accessibility bus without a reader on it (the desktop's own reader
    # would load pyatspi and talk to the programs while they are measured).
    with Desktop(f"bubble-bench-{mode}", a11y=False, sound=(mode == "sound")) as desk:
        desk.a11y_on = args.a11y
        if args.a11y:
            desk._start_a11y_bus()
        log = desk.events()
        geo = BubbleGeometry(desk.work_area())
        load_before = loadavg()
        floor, floor_proc = measure_floor(desk, log, args.floor, args.idle, args.window)
        program = measure_program(desk, log, args.program, geo, args.idle, args.window,
                                  floor_proc)
        desk.stop_process(floor_proc)
        for i in range(1, args.starts):
            proc, _, start = start_floor(desk, log, args.floor, f"floor{i}")
            floor["starts_ms"].append(start * 1000.0)
            desk.stop_process(proc)
            proc, _, _, start = start_program(desk, log, args.program, geo, f"program{i}")
            program["starts_ms"].append(start * 1000.0)
            desk.stop_process(proc)
    settings = measure_after_settings(mode, args, artifacts)
    return {"mode": mode, "floor": floor, "program": program, "idle_s": args.idle,
            "window_s": args.window, "a11y": args.a11y, "after_settings": settings,
            "load": f"{load_before} -> {loadavg()}"}


# --- the table ------------------------------------------------------------

def rows(r):
    """(what, target, measured, value, passed) for one mode of one run."""
    f, p = r["floor"], r["program"]
    fm, pm, fi, pi = f["memory"], p["memory"], f["idle"], p["idle"]
    out = []
    # Side by side: the library pages both have touched are shared and leave
    # both figures, whatever else runs. Dirty pages (and swap) are what the
    # program costs; clean pages the kernel can drop are shown, not held.
    fb = p["floor_beside"]
    for key, label, limit in (("DirtySwap", "private dirty + swap", 1.05),
                              ("VmRSS", "RSS", 1.05), ("Clean", "private clean", None)):
        ratio = pm[key] / fb[key]
        out.append((f"{label}, both waiting", f"<= {limit:.2f}x floor" if limit else "shown",
                    f"{pm[key] / 1024:.2f} / {fb[key] / 1024:.2f} MiB = {ratio:.3f}x",
                    ratio, limit is None or ratio <= limit))
    settings = r.get("after_settings")
    if settings:
        sp, sf = settings["program"], settings["floor"]
        for key, label, limit in (("DirtySwap", "private dirty + swap", 1.25),
                                  ("VmRSS", "RSS", 1.15), ("Clean", "private clean", None)):
            # The floor's clean pages may all have been dropped.
            ratio = sp[key] / sf[key] if sf[key] else float("inf")
            out.append((f"{label}, settings window opened and closed",
                        f"<= {limit:.2f}x floor" if limit else "shown",
                        f"{sp[key] / 1024:.2f} / {sf[key] / 1024:.2f} MiB = {ratio:.3f}x",
                        ratio, limit is None or ratio <= limit))
    out.append((f"CPU over {r['window_s']:g} s waiting", "0 ms",
                f"{pi['cpu_ms']:.0f} ms (task-clock {pi['run_ms']:.2f} ms, "
                f"{pi['switches']:.0f} switches); floor {fi['cpu_ms']:.0f} ms "
                f"({fi['run_ms']:.2f} ms, {fi['switches']:.0f})",
                pi["cpu_ms"], pi["cpu_ms"] == 0))
    out.append((f"system calls over {r['window_s']:g} s", "<= floor",
                f"{pi['syscalls']:.0f} vs floor {fi['syscalls']:.0f}",
                pi["syscalls"], pi["syscalls"] <= fi["syscalls"]))
    fs, ps = statistics.median(f["starts_ms"]), statistics.median(p["starts_ms"])
    ratio = ps / fs
    out.append(("exec -> first slide step", "<= 1.2x floor map",
                f"{ps:.1f} / {fs:.1f} ms = {ratio:.2f}x (medians of {len(p['starts_ms'])} starts)",
                ratio, ratio <= 1.2))
    for key, steps, pause in (("slide_in", IN_STEPS, IN_PAUSE_MS),
                              ("slide_out", OUT_STEPS, OUT_PAUSE_MS)):
        s, name, nominal = p[key], key.replace("_", " "), steps * pause
        if s is None:
            out.append((f"{name}: steps", "all seen", "missing steps", None, False))
            continue
        worst = max(s["late_max"], -s["late_min"])
        out.append((f"{name}: worst step lateness", "within 2 ms",
                    f"{s['late_max']:+.2f} ms (earliest {s['late_min']:+.2f})",
                    worst, worst <= 2.0))
        ratio = s["length_ms"] / nominal
        out.append((f"{name}: length", f"<= 1.1x {nominal} ms",
                    f"{s['length_ms']:.1f} ms = {ratio:.3f}x", ratio, ratio <= 1.1))
    return out


def print_table(title, table):
    print(f"\n{title}")
    width = max(len(r[0]) for r in table)
    twidth = max(len(r[1]) for r in table)
    for what, target, measured, _, passed in table:
        print(f"  {what:<{width}}  {target:<{twidth}}  {'pass' if passed else 'FAIL'}  {measured}")


def short(name):
    """A mapping's name as printed: a file by its base name."""
    return os.path.basename(name) if name.startswith("/") else name


def print_breakdown(title, results, top, beside=False):
    """The program's private pages by mapping (medians over the runs given),
    the largest first, against the floor's pages in the same mapping (measured
    alone, or beside the program); and their dirty part. A library's clean
    private pages turn shared (and leave these figures) whenever another
    process on the machine maps the same pages, so the clean part moves with
    what else runs; the dirty part does not."""
    results = [r for r in results if not beside or "floor_beside" in r["program"]]
    if not results:
        return

    def mem(r, who):
        if who == "floor" and beside:
            return r["program"]["floor_beside"]
        return r[who]["memory"]

    names = set()
    for r in results:
        names |= set(mem(r, "program")["mappings"]) | set(mem(r, "floor")["mappings"])

    def med(who, name, dirty_only):
        values = []
        for r in results:
            clean, dirty = mem(r, who)["mappings"].get(name, [0, 0])
            values.append(dirty if dirty_only else clean + dirty)
        return statistics.median(values)

    table = [(med("program", n, False), med("floor", n, False), med("program", n, True),
              med("floor", n, True), n) for n in names]
    table.sort(key=lambda row: -abs(row[0] - row[1]) if top < 0 else -row[0])
    print(f"\n{title}")
    print(f"  {'KiB':<34} {'private:':>9} {'':>8} {'':>7}   {'dirty:':>7}")
    print(f"  {'mapping':<34} {'program':>9} {'floor':>8} {'diff':>7}   "
          f"{'program':>7} {'floor':>7} {'diff':>7}")

    def line(name, row):
        p, f, pd, fd = row
        print(f"  {name[:34]:<34} {p:9.0f} {f:8.0f} {p - f:+7.0f}   {pd:7.0f} {fd:7.0f} "
              f"{pd - fd:+7.0f}")

    rest = [0.0] * 4
    for i, row in enumerate(table):
        if i < abs(top):
            line(short(row[4]), row[:4])
        else:
            rest = [a + b for a, b in zip(rest, row[:4])]
    line(f"(the other {max(0, len(table) - abs(top))})", rest)
    for who in ("program", "floor"):
        summed = [sum(sum(v) for v in mem(r, who)["mappings"].values()) for r in results]
        rollup = [mem(r, who)["Private"] for r in results]
        print(f"  {who}: by mapping {statistics.median(summed):.0f} KiB, "
              f"smaps_rollup {statistics.median(rollup):.0f} KiB")


def print_run(run, r, top):
    print_table(f"== run {run}, {r['mode']}, accessibility "
                f"{'on' if r.get('a11y', True) else 'off'} (load {r['load']}) ==", rows(r))
    print_breakdown(f"  private memory by mapping, run {run}, {r['mode']}, "
                    "floor measured alone:", [r], top)
    print_breakdown(f"  private memory by mapping, run {run}, {r['mode']}, "
                    "both waiting side by side:", [r], top, beside=True)
    for who in ("program", "floor"):
        threads = r[who]["idle"]["threads"]
        if threads:
            print(f"  {who}'s system calls while waiting, by thread: " +
                  ", ".join(f"{k} {v:.0f}" for k, v in threads.items()))
    sys.stdout.flush()


def print_summary(results, top):
    for mode, runs in results.items():
        if len(runs) > 1:
            print_medians(mode, runs)
            print_breakdown(f"  {mode}: private memory by mapping, medians of {len(runs)} runs, "
                            "floor measured alone:", runs, top)
            print_breakdown(f"  {mode}: private memory by mapping, medians of {len(runs)} runs, "
                            "both waiting side by side:", runs, top, beside=True)


def print_medians(mode, results):
    """Per row: the median of its figure over the runs, and in how many runs
    it passed."""
    tables = [rows(r) for r in results]
    summary = []
    for i, (what, target, _, _, _) in enumerate(tables[0]):
        values = [t[i][3] for t in tables if t[i][3] is not None]
        passes = sum(1 for t in tables if t[i][4])
        median = f"median {statistics.median(values):.3f}" if values else "no value"
        summary.append((what, target, f"{median}; passed in {passes}/{len(tables)} runs", None,
                        passes == len(tables)))
    print_table(f"== {mode}: {len(results)} runs ==", summary)
    print("  load averages (1, 5, 15 min; before -> after): " +
          "; ".join(r["load"] for r in results))


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program")
    ap.add_argument("--floor")
    ap.add_argument("--probe")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--modes", default="silent,sound",
                    help="silent: no sound server; sound: a PulseAudio null sink")
    ap.add_argument("--idle", type=float, default=10.0, help="seconds idle before memory")
    ap.add_argument("--window", type=float, default=60.0, help="seconds of idling measured")
    ap.add_argument("--starts", type=int, default=5,
                    help="starts of each program timed in each run and mode")
    ap.add_argument("--out", help="folder for logs and results (default: a temporary one)")
    ap.add_argument("--a11y", action=argparse.BooleanOptionalAction, default=True,
                    help="the accessibility bus, and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 for both")
    ap.add_argument("--top", type=int, default=15,
                    help="mappings listed in the breakdown of private memory (negative: the "
                         "largest differences to the floor instead)")
    ap.add_argument("--results", metavar="DIR",
                    help="measure nothing: print the tables again from the results kept in "
                         "the --out folder of an earlier benchmark")
    args = ap.parse_args()
    if args.results:
        reprint(args.results, args.top)
        return
    if not (args.program and args.floor and args.probe):
        ap.error("--program, --floor and --probe are needed to measure")
    # Stopped by a signal, the desktops still stop what they started (also
    # when started in the background, where SIGINT comes ignored).
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    for key in ("program", "floor", "probe"):
        setattr(args, key, os.path.abspath(getattr(args, key)))
    os.environ["ELNUV_PROGRAM"] = args.program
    os.environ["ELNUV_X11PROBE"] = args.probe
    out = args.out or tempfile.mkdtemp(prefix="bubble-bench-")
    modes = args.modes.split(",")
    results = {m: [] for m in modes}
    for run in range(1, args.runs + 1):
        for mode in modes:
            artifacts = os.path.join(out, f"run{run}")
            r = measure(mode, args, artifacts)
            results[mode].append(r)
            with open(os.path.join(artifacts, f"{mode}.json"), "w") as f:
                json.dump(r, f, indent=1)
            print_run(run, r, args.top)
    print_summary(results, args.top)
    print(f"\nlogs and results: {out}")


def reprint(folder, top):
    """The tables of an earlier benchmark, from the results in its folder."""
    results = {}
    run = 1
    while os.path.isdir(os.path.join(folder, f"run{run}")):
        for name in sorted(os.listdir(os.path.join(folder, f"run{run}"))):
            if name.endswith(".json"):
                with open(os.path.join(folder, f"run{run}", name)) as f:
                    r = json.load(f)
                results.setdefault(r["mode"], []).append(r)
                print_run(run, r, top)
        run += 1
    print_summary(results, top)


if __name__ == "__main__":
    main()
