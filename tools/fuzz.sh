#!/usr/bin/env bash
# Runs the fuzz targets of the readers of outside input (tests/fuzz/,
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer).
#
#   bash tools/fuzz.sh <target> <minutes>   one target, for longer
#   bash tools/fuzz.sh a,b <minutes>        several targets at once
#   bash tools/fuzz.sh all <time>           every target at once (the test
#                                           command runs "all 20s")
#   bash tools/fuzz.sh list                 the targets
#
# <time> is minutes, or seconds with an "s" ("20s"). Each run starts from
# the target's committed seeds (tests/fuzz/corpus/<target>/) copied into
# build/fuzz/runs/<target>.<seconds>s/, so the committed corpus never grows
# (and a short run never disturbs a long one). A finding
# (a crash, a failed check, a sanitizer report, an input that takes over
# 10 seconds, a leak) is kept in build/fuzz/findings/<target>/ and fails the
# run; reproduce it with build/fuzz/bin/<target>_fuzz <file>.
set -uo pipefail
cd "$(dirname "$0")/.."

targets=()
for f in tests/fuzz/*_fuzz.cpp; do
  t=$(basename "$f" _fuzz.cpp)
  targets+=("$t")
done

usage() { sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
[ $# -ge 1 ] || usage
if [ "$1" = list ]; then printf '%s\n' "${targets[@]}"; exit 0; fi
[ $# -eq 2 ] || usage
what=$1 time=$2
case "$time" in
  *s) seconds=${time%s} ;;
  *) seconds=$((time * 60)) ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || usage
if [ "$what" = all ]; then
  run=("${targets[@]}")
else
  IFS=, read -r -a run <<<"$what"
  for t in "${run[@]}"; do
    [ -f "tests/fuzz/${t}_fuzz.cpp" ] || { echo "no fuzz target \"$t\" (bash tools/fuzz.sh list)"; exit 2; }
  done
fi

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$(nproc)" >/dev/null || {
  echo "the fuzz targets do not build"; exit 1; }

# One target: fresh scratch corpus, the run, its log.
fuzz_one() {
  local t=$1 dir=build/fuzz/runs/$1.${seconds}s
  rm -rf "$dir" && mkdir -p "$dir/corpus" "build/fuzz/findings/$t"
  cp tests/fuzz/corpus/"$t"/* "$dir/corpus/"
  local max_len=4096
  case "$t" in template_*) max_len=16384 ;; esac
  build/fuzz/bin/"${t}"_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=$max_len \
    -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t/" "$dir/corpus" >"$dir/log.txt" 2>&1
  echo $? >"$dir/status"
}

echo "fuzzing ${run[*]} for $seconds s each"
for t in "${run[@]}"; do fuzz_one "$t" & done
wait

status=0 findings=0
for t in "${run[@]}"; do
  dir=build/fuzz/runs/$t.${seconds}s
  rc=$(cat "$dir/status")
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$')
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$dir/log.txt" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' <<<"$done_line" | grep -oE '[0-9]+')
  ft=$(grep -oE 'ft: [0-9]+' <<<"$done_line" | grep -oE '[0-9]+')
  corp=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' <<<"$done_line" | sed 's/corp: //')
  seeds=$(ls tests/fuzz/corpus/"$t" | wc -l)
  if [ "$rc" = 0 ]; then
    result="no finding"
  else
    result="FINDING (exit $rc): $(ls -t build/fuzz/findings/"$t"/ 2>/dev/null | head -1 | sed "s|^|build/fuzz/findings/$t/|")"
    status=1 findings=$((findings + 1))
    grep -m1 -E 'ERROR|fuzz check failed|runtime error' "$dir/log.txt" | sed 's/^/    /'
  fi
  printf '%-17s %9s runs  cov %5s  ft %5s  corpus %-12s (%s seeds)  %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$seeds" "$result"
done
echo "Fuzz: ${#run[@]} targets, $findings with a finding (logs in build/fuzz/runs/<target>.${seconds}s/log.txt)"
exit $status
