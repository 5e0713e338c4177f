#!/usr/bin/env bash
# Loading a large reminder file: the real loader against `cat` on the same
# file, at 100,000 and 1,000,000 lines. Usage: bench/load-bench.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target load_bench -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Lines of about 60 bytes: Windows-1256 phrases (from the sample) with a number.
make_file() {
    python3 - "$1" "$2" "$root/resources/thekr.txt" <<'PY'
import sys
count, out, sample = int(sys.argv[1]), sys.argv[2], sys.argv[3]
phrases = [l for l in open(sample, 'rb').read().split(b'\r\n') if 0 < len(l) <= 50]
with open(out, 'wb') as f:
    for i in range(count):
        p = phrases[i % len(phrases)]
        f.write(p + b' ' + str(i).encode() + b' ' + b'.' * max(0, 52 - len(p)) + b'\r\n')
PY
}

best_of() { # best wall time in ms of five runs of a command
    local best=""
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$best"
}

for lines in 100000 1000000; do
    file="$work/thekr-$lines.txt"
    make_file "$lines" "$file"
    size_kib=$(($(stat -c %s "$file") / 1024))
    cat "$file" >/dev/null # warm the page cache
    cat_ms=$(best_of sh -c "cat '$file' > /dev/null")
    load_ms=$(best_of "$build/bench/load_bench" "$file")
    result=$("$build/bench/load_bench" "$file")
    peak=$(echo "$result" | sed -n 's/.*peak_kib \([0-9]*\).*/\1/p')
    inner=$(echo "$result" | sed -n 's/.*load_ms \([0-9.]*\).*/\1/p')
    echo "lines=$lines size=${size_kib}KiB cat=${cat_ms}ms load(process)=${load_ms}ms load(inside)=${inner}ms" \
        "peak=${peak}KiB peak/size=$(python3 -c "print(round($peak/$size_kib, 2))")"
done
