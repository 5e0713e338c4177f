#!/usr/bin/env bash
# The Windows program end to end under Wine: makes the installer from the
# cross-build (cpack -G NSIS), then installs, drives and uninstalls the program
# on a virtual X display with trayer (tests/e2e-windows). The tests make their
# own Wine prefix and servers, and stop and remove them whatever happens.
# Needs the packages of "scripts/deps.sh test"; scripts/test-windows.sh runs
# this after its own tests.
set -euo pipefail
. "$(dirname "$0")/wine-fixed-layout.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ELNUV_WINDOWS_BUILD_DIR:-$root/build-win}"
started=$(date +%s)

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DELNUV_WITH_QT=OFF ${ELNUV_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target el-nuvareth ui_probe
# Only this version's installer in the folder, to be picked up below.
rm -f "$build"/El-Nuvareth-*-win64.exe
(cd "$build" && cpack -G NSIS >/dev/null)
installer=("$build"/El-Nuvareth-*-win64.exe)

# The X11 probe of the Linux tests, built for this machine.
probe_dir="$build/host"
mkdir -p "$probe_dir"
if [ ! -x "$probe_dir/x11probe" ] || [ "$root/tests/e2e/x11probe.cpp" -nt "$probe_dir/x11probe" ]; then
    g++ -std=c++20 -O1 -o "$probe_dir/x11probe" "$root/tests/e2e/x11probe.cpp" -lX11
fi

export ELNUV_INSTALLER="${installer[0]}"
export ELNUV_UI_PROBE="$build/tests/windows/ui_probe.exe"
export ELNUV_X11PROBE="$probe_dir/x11probe"
website="$(sed -n 's/^ELNUV_WEBSITE_URL:STRING=//p' "$build/CMakeCache.txt")"
export ELNUV_WEBSITE_URL="${website:-https://el-nuvareth.example.org/}"
status=0
(cd "$root/tests/e2e-windows" && timeout 600 /usr/bin/python3 -m unittest -v test_windows) || status=$?
echo "Windows end-to-end step: $(($(date +%s) - started)) s"
exit $status
