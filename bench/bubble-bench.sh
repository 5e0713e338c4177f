#!/usr/bin/env bash
# The running program against a floor program (a bare Qt tray program with a
# menu, one window with an Arabic line, and a connection to the sound server):
# memory side by side (private dirty + swap, private clean, resident, and by
# mapping; again once the settings window was opened and closed), CPU and
# system calls while waiting, start-up time and the timing of each slide step;
# without a sound server and with a PulseAudio null sink; accessibility on.
# See bench/bubble_bench.py for what is measured and how.
# Usage: bench/bubble-bench.sh [build dir] [runs] [options of bubble_bench.py]
#        (about 6 minutes a run; e.g. --no-a11y, --top 30, --out DIR)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
shift $(($# < 2 ? $# : 2))
# The benchmarks are built only when asked for.
cmake -S "$root" -B "$build" -DELNUV_BUILD_BENCHMARKS=ON >/dev/null
build="$(cd "$build" && pwd)"
cmake --build "$build" --target el-nuvareth bench_floor x11probe -j"$(nproc)" >/dev/null
# A file's pages count as dirty in smaps until they are written back, which
# may be minutes after a build: written now, they count as what they are.
sync "$build/el-nuvareth" "$build/bench/bench_floor"
exec /usr/bin/python3 "$root/bench/bubble_bench.py" --runs "$runs" \
    --program "$build/el-nuvareth" --floor "$build/bench/bench_floor" \
    --probe "$build/tests/e2e/x11probe" "$@"
