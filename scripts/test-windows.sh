#!/usr/bin/env bash
# Cross-builds the core and the Windows pieces with mingw-w64 (no Qt) and runs
# their tests under Wine, in a fresh Wine prefix served by one Wine server for
# the whole run. Stops that server and removes the prefix whatever happens.
# Needs the packages of "scripts/deps.sh test".
set -euo pipefail
. "$(dirname "$0")/wine-fixed-layout.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ELNUV_WINDOWS_BUILD_DIR:-$root/build-win}"

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DELNUV_WITH_QT=OFF ${ELNUV_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/elnuv-wine.XXXXXX")"
export WINEPREFIX="$scratch/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winepulse.drv=d"
# Wine plays sound into a null ALSA device: PlaySound behaves as with a sound
# card, and nothing is heard.
export HOME="$scratch/home"
mkdir -p "$WINEPREFIX" "$HOME"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"

xvfb_pid=""
stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap stop_wine EXIT
trap 'exit 130' INT TERM HUP

# The face's tests make real windows: Wine needs an X server for them. A
# virtual one on a free display, for the whole run; it writes its display
# number once it is ready.
: >"$scratch/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"

# One persistent server: without it each test pays for a start of Wine, and
# Wine's helpers could hold CTest's output pipes open. The prefix is made with
# "-u": "-i" on a new prefix starts Wine's service manager twice, and then each
# program that uses COM (sound does) waits 10 s for the RPC service.
wineserver -p >/dev/null 2>&1
wineboot -u >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure --timeout 120 -j"$(nproc)"

# Then the installed program, end to end, with a prefix and servers of its
# own: the ones above are done with.
stop_wine
"$root/scripts/test-windows-e2e.sh"
