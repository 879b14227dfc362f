#!/usr/bin/env bash
# The screenshot tour: the windows of both programs (the catalogue program, the maintenance tool, the
# CDDB windows, the progress boxes) in both languages and both skins, taken by the language walk test
# (which also fails on any foreign text) and kept in docs/screenshots/tour/ as 256-colour PNG files.
# The walk takes every section of every category's card window and every state of the maintenance
# tool; the tour keeps two sections of the first category's card window and the first section of two
# more, and the maintenance tool idle and with a backup chosen.
#   bash scripts/screenshot_tour.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target language_walk_test
all=$(mktemp -d)
trap 'rm -rf "$all"' EXIT
for skin in predeterminado notte; do
  TROVEX2_SHOTS=$all TROVEX2_SKIN=$skin QT_QPA_PLATFORM=offscreen "$build/tests/language_walk_test"
done
out=docs/screenshots/tour
rm -rf "$out"
mkdir -p "$out"
for f in "$all"/*.png; do
  name=$(basename "$f")
  case "$name" in
    *card-window-category-1-section-[12].png|*card-window-category-[23]-section-1.png) ;;
    *card-window-*|*browser-view-[1234].png|*browser-view-6.png|*element-editor-kind-[2345].png) continue ;;
    *maintenance-tool-running.png|*maintenance-tool-restore.png|*maintenance-tool-compact.png) continue ;;
    *cddb-submission-track-2.png|*print-progress-list.png) continue ;;
  esac
  convert "$f" -colors 256 "PNG8:$out/$name"
done
ls "$out" | wc -l
