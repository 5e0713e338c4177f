#!/usr/bin/env bash
# Configures and builds into build/ (the program lands at build/el-nuvareth).
# Usage: scripts/build.sh [target...]   (default: everything)
# ELNUV_CMAKE_ARGS: more options for configuring, e.g. -DELNUV_WARNINGS_AS_ERRORS=ON
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck disable=SC2086 # the options are words of their own
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ELNUV_CMAKE_ARGS:-} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
