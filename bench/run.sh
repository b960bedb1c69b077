#!/usr/bin/env bash
# Builds the benchmarks and runs them, each figure beside its baseline in the same run,
# and prints the table of figures with the machine they were taken on. On demand only:
#   bash bench/run.sh                 (REPETITIONS=9 by default; BUILD_DIR=build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
repetitions=${REPETITIONS:-9}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target benchmarks qt_benchmarks process_benchmarks test_shell_allocations >/dev/null

export QT_QPA_PLATFORM="offscreen:configfile=$root/bench/screen-1080.json"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
out=$(mktemp -d)
together=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
          --benchmark_report_aggregates_only=true --benchmark_format=json)
"$build/bench/benchmarks" --benchmark_filter='^(page_build|fast_path)/' "${together[@]}" >"$out/engine.json"
"$build/bench/qt_benchmarks" "${together[@]}" >"$out/qt.json"
"$build/bench/process_benchmarks" --benchmark_filter='^startup/' "${together[@]}" >"$out/startup.json"
"$build/bench/process_benchmarks" --benchmark_filter='^memory/' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/memory.json"

# The allocation count is a test (label shell); here only its verdict is shown.
if "$build/tests/shell/allocations/test_shell_allocations" --gtest_filter='*EveryPage*' >"$out/allocations.txt" 2>&1
then allocations=0
else allocations="$(grep -c 'allocations, the first' "$out/allocations.txt") paragraphs allocate"
fi

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(date -u +%Y-%m-%d)"
echo "Results: $out"
echo
python3 "$root/bench/figures.py" "$allocations" "$out"/engine.json "$out"/qt.json "$out"/startup.json "$out"/memory.json
