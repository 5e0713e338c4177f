#!/usr/bin/env bash
# Configures and builds into build/ (the program lands at build/el-nuvareth).
# Usage: scripts/build.sh [target...]   (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
