#!/usr/bin/env bash
# Makes a template's preview.jpg from a page exported with it: headless Chromium renders the page at
# 880 by 660 pixels and the picture is scaled to the 220 by 165 pixels the export window shows.
# A development tool (needs chromium and imagemagick); nothing in the build or the tests runs it.
#   scripts/template_preview.sh <exported page folder>/index.htm install/tpl/<Template>/preview.jpg
set -euo pipefail
page=$(realpath "$1")
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chromium --headless --no-sandbox --disable-gpu --disable-background-networking --no-first-run \
  --user-data-dir="$work/profile" --hide-scrollbars --window-size=880,660 \
  --screenshot="$work/page.png" "file://$page" >/dev/null 2>&1
convert "$work/page.png" -filter Lanczos -resize '220x165!' -quality 92 "$out"
