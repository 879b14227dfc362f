#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, in build-fuzz/) and runs each target for a given time:
#     fuzz/run.sh [seconds per target, default 60] [target ...]     targets: mp3 ini statement like xmcd
#     cddbanswer localcddb toc html report csv zip musicbrainz
# New inputs gather in build-fuzz/corpus/<target>/ (the seeds in fuzz/corpus/<target>/ stay as they
# are); an input that breaks a target is written to build-fuzz/crashes/<target>/. Copy it into
# fuzz/regressions/<target>/ once fixed: the normal test suite replays those.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(mp3 ini statement like xmcd cddbanswer localcddb toc html report csv zip musicbrainz)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTROVEX2_FUZZ=ON -DTROVEX2_TESTS=OFF -DTROVEX2_BENCH=OFF > /dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  max_len=4096
  [ "$t" = mp3 ] && max_len=20000  # room for a frame, a Xing header and a tag at the end
  echo "== $t: $seconds s"
  if ! build-fuzz/fuzz/fuzz_"$t" "$corpus" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len=$max_len \
      -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 \
      > "build-fuzz/$t.log" 2>&1; then
    status=1
    grep -E "ERROR|property broken|SUMMARY" "build-fuzz/$t.log" | head -5
  fi
  grep -E "^#[0-9]+\s+DONE|stat::number_of_executed_units|stat::peak_rss" "build-fuzz/$t.log" || tail -3 "build-fuzz/$t.log"
done
exit $status
