#!/usr/bin/env bash
# The screenshot tour: every window of the catalogue program in both languages and both skins, saved
# in docs/screenshots/tour/ by the language walk test (which also fails on any foreign text).
#   bash scripts/screenshot_tour.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target language_walk_test
out=$PWD/docs/screenshots/tour
mkdir -p "$out"
for skin in predeterminado notte; do
  TROVEX2_SHOTS=$out TROVEX2_SKIN=$skin QT_QPA_PLATFORM=offscreen "$build/tests/language_walk_test" || true
done
ls "$out" | wc -l
