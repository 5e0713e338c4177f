#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample
# phrases in a folder of its own (build/sample-run), so the sources stay clean.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" el-nuvareth
run="$root/build/sample-run"
mkdir -p "$run"
# Never overwrite the phrases, sounds or settings someone changed there.
for f in thekr.txt playin.wav playoff.wav; do
    [ -e "$run/$f" ] || cp "$root/resources/$f" "$run/$f"
done
cd "$run"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session here (DISPLAY is not set): start it from a desktop." >&2
    exit 1
fi
exec "$root/build/el-nuvareth"
