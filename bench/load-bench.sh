#!/usr/bin/env bash
# Loading a large reminder file: the real loader against `cat` on the same
# file, at 100,000 and 1,000,000 lines (Windows-1256 and UTF-8), and 500 MB of
# nothing but line feeds. Run by hand, never by the tests.
# Usage: bench/load-bench.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
# The benchmarks are built only when asked for.
cmake -S "$root" -B "$build" -DELNUV_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target load_bench -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Lines of about 60 bytes: phrases from the sample with a number, CR LF ends.
make_file() { # lines out encoding
    python3 - "$1" "$2" "$3" "$root/resources/thekr.txt" <<'PY'
import sys
count, out, encoding, sample = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
phrases = [l for l in open(sample, 'rb').read().split(b'\r\n') if 0 < len(l) <= 50]
if encoding == 'utf8':
    phrases = [p.decode('cp1256').encode('utf-8') for p in phrases]
with open(out, 'wb') as f:
    for i in range(count):
        p = phrases[i % len(phrases)]
        f.write(p + b' ' + str(i).encode() + b' ' + b'.' * max(0, 52 - len(p)) + b'\r\n')
PY
}

# Runs `cat FILE`, `load_bench --touch FILE` (a buffer of the file's size,
# filled: the floor for any reader that holds the file) and `load_bench FILE`,
# five times each, and prints for each
# the best wall time with the CPU time and minor page faults of that run
# (getrusage of the child), and the loader's peak memory against the size.
measure() { # label file
    python3 - "$1" "$2" "$build/bench/load_bench" <<'PY'
import os, subprocess, sys, time
label, path, bench = sys.argv[1:4]
size_kib = os.path.getsize(path) / 1024
def run(cmd, capture):
    best = None
    for _ in range(5):
        start = time.monotonic()
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE if capture else subprocess.DEVNULL)
        out = p.stdout.read() if capture else b''

        _, status, usage = os.wait4(p.pid, 0)
        wall = (time.monotonic() - start) * 1000
        if status != 0:
            sys.exit(f"{cmd} failed")
        if best is None or wall < best[0]:
            best = (wall, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_minflt, usage.ru_maxrss, out)
    return best
subprocess.run(['cat', path], stdout=subprocess.DEVNULL)  # warm the page cache
cat = run(['cat', path], False)
touch = run([bench, '--touch', path], True)
load = run([bench, path], True)
def fields(out):
    words = out.decode().split()
    return dict(zip(words[0::2], words[1::2]))
info = fields(load[4])
floor_peak = int(fields(touch[4])['peak_kib'])
print(f"{label}: {info['lines']} lines, {size_kib / 1024:.1f} MiB, {info['encoding']}")
peak = int(info['peak_kib'])
print(f"  cat           wall {cat[0]:7.1f} ms  cpu {cat[1]:7.1f} ms  faults {cat[2]:7d}")
print(f"  fill a buffer wall {touch[0]:6.1f} ms  cpu {touch[1]:7.1f} ms  faults {touch[2]:7d}"
      f"  peak {floor_peak / 1024:.1f} MiB  (what holding the file in memory costs at least)")
print(f"  load_bench    wall {load[0]:7.1f} ms  cpu {load[1]:7.1f} ms  faults {load[2]:7d}"
      f"  (loading alone {info['load_ms']} ms)  peak {peak / 1024:.1f} MiB")
print(f"  load/cat: wall x{load[0] / cat[0]:.2f}, cpu x{load[1] / cat[1]:.2f};  peak/size x{peak / size_kib:.2f}")
print(f"  load/fill: wall x{load[0] / touch[0]:.2f}, cpu x{load[1] / touch[1]:.2f};"
      f"  peak/fill's peak x{peak / floor_peak:.2f}")
with open(os.environ.get('LOAD_BENCH_LOG', '/dev/null'), 'a') as log:
    log.write(f"{label} {info['load_ms']} {load[0]:.1f}\n")
PY
}

export LOAD_BENCH_LOG="$work/log"
for encoding in cp1256 utf8; do
    for lines in 100000 1000000; do
        file="$work/thekr-$encoding-$lines.txt"
        make_file "$lines" "$file" "$encoding"
        measure "$encoding-$lines" "$file"
        rm -f "$file"
    done
    python3 - "$encoding" "$LOAD_BENCH_LOG" <<'PY'
import sys
encoding, log = sys.argv[1:3]
t = {l.split()[0]: (float(l.split()[1]), float(l.split()[2])) for l in open(log)}
small, large = t[f"{encoding}-100000"], t[f"{encoding}-1000000"]
print(f"{encoding} growth 100,000 -> 1,000,000 lines: loading x{large[0] / small[0]:.1f},"
      f" whole process x{large[1] / small[1]:.1f} (x10 is linear)")
PY
done

file="$work/line-feeds.txt"
head -c 500000000 /dev/zero | tr '\0' '\n' >"$file"
measure "500 MB of line feeds" "$file"
