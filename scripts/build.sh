#!/usr/bin/env bash
# Configures the build folder once and builds everything in it (app, stand-in, images,
# tests). BUILD_DIR picks the folder (default build/); QUILLON_SANITIZE=ON builds it with
# the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DQUILLON_SANITIZE="${QUILLON_SANITIZE:-OFF}"
fi
cmake --build "$dir" -j "$(nproc)"
