#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test
# through CTest, then the Windows build's tests under Wine.
#
# Usage: scripts/test.sh [--system]
# The Debian package test installs the package on this machine and adds a user
# to try it: it runs only in CI (CI set) or when asked with --system.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
system=no
for arg in "$@"; do
    case "$arg" in
    --system) system=yes ;;
    *) echo "usage: $0 [--system]" >&2; exit 2 ;;
    esac
done
[ -n "${CI:-}" ] && system=yes

"$root/scripts/deps.sh" test
ELNUV_CMAKE_ARGS="-DELNUV_WARNINGS_AS_ERRORS=ON" "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --timeout 300 -j"$(nproc)"
if [ "$system" = yes ]; then
    # The Debian package, installed on this machine, tried by a new user, removed.
    "$root/scripts/test-package.sh" "$root/build"
else
    echo "Skipped the Debian package test (it installs a package and adds a user): run with --system."
fi
# The core and the Windows pieces again, cross-built and run under Wine.
ELNUV_CMAKE_ARGS="-DELNUV_WARNINGS_AS_ERRORS=ON" "$root/scripts/test-windows.sh"
