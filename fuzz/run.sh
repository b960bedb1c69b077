#!/usr/bin/env bash
# fuzz/run.sh [TARGET|all] [SECONDS]: builds the libFuzzer targets with clang (ASan and
# UBSan) in build-fuzz/, replays each target's stored corpus, then fuzzes it for SECONDS
# (default 30) or until QF_FUZZ_RUNS executions if that comes first, QF_FUZZ_JOBS targets
# side by side (default: one per core). Targets: state_block,
# paragraph, condition, bookc_source, drive_session, book_file. New inputs collect in
# build-fuzz/corpus/TARGET and a failing input in build-fuzz/artifacts/TARGET/. Afterwards
# the stored and the new inputs are merged and minimised into build-fuzz/merged/TARGET,
# each input kept reaching some code no other does (the regression-* inputs always kept);
# QF_FUZZ_KEEP=1 then puts the merged set in fuzz/corpus/TARGET. Prints one line per target
# and exits 1 when any target failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

ALL_TARGETS=(state_block paragraph condition bookc_source drive_session book_file)
declare -A MAX_LEN=([state_block]=6144 [paragraph]=6000 [condition]=512 [bookc_source]=2048
                    [drive_session]=4096 [book_file]=20000)
# A book file's words are markup: its dictionary adds the markup's.
declare -A DICT=([paragraph]=markup.dict [condition]=markup.dict [bookc_source]=markup.dict
                 [drive_session]=drive.dict [book_file]="book_file.dict markup.dict")
jobs_at_once=${QF_FUZZ_JOBS:-$(nproc)}
# While fuzzing, no stack is recorded for each allocation (a tenth to a fifth of the
# targets' time); a failing input is run once more with them, for a whole report.
fast_asan="malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

which=${1:-all}
seconds=${2:-30}
if [ "$which" = all ]; then
  targets=("${ALL_TARGETS[@]}")
elif [[ " ${ALL_TARGETS[*]} " == *" $which "* ]]; then
  targets=("$which")
else
  echo "usage: fuzz/run.sh [all|${ALL_TARGETS[*]// /|}] [SECONDS]" >&2
  exit 2
fi

qf_install_packages "${QF_TEST_PACKAGES[@]}"
build=${QF_FUZZ_BUILD:-$QF_ROOT/build-fuzz}
cmake -S "$QF_ROOT" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQF_WITH_FUZZ=ON -DQF_WITH_QT=OFF -DQF_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

# One target: the stored corpus must replay cleanly, then the fuzzing must find nothing.
# Writes its summary line to $build/logs/TARGET.summary.
fuzz_one() {
  local target=$1
  local exe="$build/fuzz/fuzz_$target" stored="$QF_ROOT/fuzz/corpus/$target"
  local work="$build/corpus/$target" artifacts="$build/artifacts/$target/" log="$build/logs/$target.log"
  local summary="$build/logs/$target.summary"
  mkdir -p "$work" "$artifacts" "$build/logs"
  local options=(-max_len="${MAX_LEN[$target]}" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts")
  if [ -n "${DICT[$target]:-}" ]; then
    local dict="$build/logs/$target.dict" part
    : >"$dict"
    for part in ${DICT[$target]}; do cat "$QF_ROOT/fuzz/$part" >>"$dict"; done
    options+=(-dict="$dict")
  fi
  if ! "$exe" "${options[@]}" -runs=0 "$stored" >"$log.replay" 2>&1; then
    echo "$target: FAILED replaying fuzz/corpus/$target (see $log.replay)" >"$summary"
    return 1
  fi
  local status=0
  local limit=(-max_total_time="$seconds")
  [ -n "${QF_FUZZ_RUNS:-}" ] && limit+=(-runs="$QF_FUZZ_RUNS")
  ASAN_OPTIONS=$fast_asan "$exe" "${options[@]}" "${limit[@]}" -print_final_stats=1 "$work" "$stored" \
    >"$log" 2>&1 || status=$?
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    local input
    : >"$log.report"
    for input in "$artifacts"*; do
      [ -f "$input" ] && { "$exe" "${options[@]}" "$input" >>"$log.report" 2>&1 || true; }
    done
    echo "$target: FAILED after ${runs:-?} executions; input in $artifacts (see $log, $log.report)" >"$summary"
    return 1
  fi
  local merged
  if ! merged=$(merge_one "$target" "${options[@]}"); then
    echo "$target: FAILED merging its corpus (see $log.merge)" >"$summary"
    return 1
  fi
  local took
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  echo "$target: ${runs:-0} executions in ${took:-$seconds} s (${rate:-0}/s), nothing found; $merged" >"$summary"
}

# The stored and the new inputs, minimised: each input kept adds coverage, and the
# regression-* inputs stay whatever they add. Prints the sizes before and after.
merge_one() {
  local target=$1
  shift
  local exe="$build/fuzz/fuzz_$target" stored="$QF_ROOT/fuzz/corpus/$target" work="$build/corpus/$target"
  local merged="$build/merged/$target" log="$build/logs/$target.log"
  rm -rf "$merged"
  mkdir -p "$merged"
  cp "$stored"/regression-* "$merged"/ 2>/dev/null || true
  # Edges only, not how often each is taken: a corpus small enough to keep in the tree.
  "$exe" "$@" -merge=1 -use_counters=0 "$merged" "$stored" "$work" >"$log.merge" 2>&1 || return 1
  local before found after
  before=$(find "$stored" -type f | wc -l)
  found=$(find "$work" -type f | wc -l)
  after=$(find "$merged" -type f | wc -l)
  if [ "${QF_FUZZ_KEEP:-0}" = 1 ]; then
    rm -f "$stored"/*
    cp "$merged"/* "$stored"/
  fi
  echo "corpus $before stored + $found found -> $after merged"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait || true

failed=0
for target in "${targets[@]}"; do
  cat "$build/logs/$target.summary"
  grep -q FAILED "$build/logs/$target.summary" && failed=1
done
exit $failed
