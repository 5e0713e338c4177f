#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --timeout 300 -j"$(nproc)"
# The Debian package, installed on this machine, tried by a new user, removed.
"$root/scripts/test-package.sh" "$root/build"
# The core and the Windows pieces again, cross-built and run under Wine.
"$root/scripts/test-windows.sh"
