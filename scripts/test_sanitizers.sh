#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs every
# test there (widget tests offscreen). Any sanitizer report stops its program, so it fails its test.
# Expects the packages of scripts/setup.sh (run scripts/test.sh first on a new machine).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROVEX2_SANITIZE=ON -DTROVEX2_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j"$(nproc)" --timeout 900
