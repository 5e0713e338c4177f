#!/usr/bin/env bash
# The Windows program under Wine beside the Linux program: the executable's
# size and imports, start-up to the first slide step (with a bare Win32
# program's first window for Wine's own share), memory and CPU in the
# five-minute wait, and what Wine's own processes add. Run by hand, not a
# test: about 4 minutes. See bench/windows_bench.py for what is measured.
# Usage: bench/windows-bench.sh [runs] [options of windows_bench.py]
#        (e.g. --starts 9, --window 120, --out FILE: the last run as JSON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-1}"
shift $(($# < 1 ? $# : 1))
win="${ELNUV_WINDOWS_BUILD_DIR:-$root/build-win}"
lin="${ELNUV_BUILD_DIR:-$root/build}"

if [ ! -f "$win/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DELNUV_WITH_QT=OFF >/dev/null
fi
cmake --build "$win" -j"$(nproc)" --target el-nuvareth >/dev/null
cmake -S "$root" -B "$lin" >/dev/null
cmake --build "$lin" -j"$(nproc)" --target el-nuvareth x11probe >/dev/null

bare="$win/bench/bare_window.exe"
src="$root/bench/wine/bare_window.c"
if [ ! -x "$bare" ] || [ "$src" -nt "$bare" ]; then
    mkdir -p "$win/bench"
    x86_64-w64-mingw32-gcc -O2 -static -municode -mwindows -o "$bare" "$src"
fi

for run in $(seq 1 "$runs"); do
    echo "== run $run of $runs (load $(cut -d' ' -f1-3 /proc/loadavg)) =="
    /usr/bin/python3 "$root/bench/windows_bench.py" --exe "$win/el-nuvareth.exe" \
        --bare "$bare" --probe "$lin/tests/e2e/x11probe" --linux "$lin/el-nuvareth" "$@"
done
