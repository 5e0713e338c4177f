#!/usr/bin/env bash
# Makes the Debian package and tries it as a person would: installs it with
# apt-get, starts the installed program as a new user on a virtual desktop,
# removes it, and checks the user's own files stay (tests/package/test_deb.py).
# Installs and removes el-nuvareth and adds a throwaway user, so runs as root
# (or through sudo); leaves neither behind.
#   scripts/test-package.sh [build folder]    (default: build/, already built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cmake --build "$build" --target package -j"$(nproc)"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# One package test at a time on a machine: two would install and remove the
# same package under each other.
"${as_root[@]}" flock /run/lock/el-nuvareth-package-test \
    env ELNUV_BUILD_DIR="$build" /usr/bin/python3 "$root/tests/package/test_deb.py" -v
