#!/usr/bin/env bash
# Prints the sample card's page of each HTML template to PDF with headless Chromium (A4) and tells how
# much of the width inside the page margins the printed content takes. The Printable template must
# use the whole width: its content must reach from the left margin to the right one (99.5 % or more: a page column narrower than the paper by a millimetre on each side already fails).
# A development check run by hand (needs chromium, poppler-utils and imagemagick):
#   scripts/check_print_width.sh [build folder]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target output_templates_test >/dev/null
TROVEX2_PAGES="$work/pages" QT_QPA_PLATFORM=offscreen "$build/tests/output_templates_test" \
  --gtest_filter='*ExportedPagesAreValidHtml*' >/dev/null

# A4 at 100 dots an inch; the templates print with 15 mm page margins.
dpi=100
page_mm=210
margin_mm=15
status=0
for template in Light Dark Printable; do
  page="$work/pages/$template/index.htm"
  [ -f "$page" ] || { echo "$template: no exported page"; status=1; continue; }
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking --no-first-run \
    --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$work/$template.pdf" \
    "file://$page" >/dev/null 2>&1
  pdftoppm -r "$dpi" -f 1 -l 1 -png "$work/$template.pdf" "$work/$template"
  png=$(ls "$work/$template"*.png | head -1)
  # The box of everything printed on the first page (white is paper).
  read -r width height left top < <(convert "$png" -fuzz 2% -trim -format '%w %h %X %Y\n' info: |
    tr -d '+')
  page_px=$(identify -format '%w' "$png")
  inner_px=$(awk -v w="$page_px" -v p="$page_mm" -v m="$margin_mm" 'BEGIN { printf "%d", w * (p - 2 * m) / p }')
  share=$(awk -v c="$width" -v i="$inner_px" 'BEGIN { printf "%.1f", 100 * c / i }')
  echo "$template: page ${page_px}px wide, ${inner_px}px inside the margins; content ${width}px from x=${left}: ${share} %"
  if [ "$template" = Printable ] && awk -v s="$share" 'BEGIN { exit !(s < 99.5) }'; then
    echo "Printable: the printed content does not use the page's width"
    status=1
  fi
  cp "$png" "/tmp/print-width-$template.png"
done
exit $status
