# Shared set-up for run.sh and test.sh: install what is missing, configure, build.
set -euo pipefail

QF_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QF_BUILD=${QF_BUILD:-$QF_ROOT/build}
QF_BUILD_ASAN=${QF_BUILD_ASAN:-$QF_ROOT/build-asan}

QF_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
             qt6-base-dev qt6-svg-dev fonts-open-sans
             dpkg-dev file desktop-file-utils appstream)
# What the tests need besides: clang and its runtime for the fuzz targets (fuzz/run.sh);
# Graphviz, which draws the book's map (bookc --map) as SVG or PNG; strace, whose fault
# injection kills the driver at a chosen system call; emscripten and fontTools, which build
# the reader for the browser (scripts/web.sh), and Chromium, its driver and Debian's Python
# selenium, which test it there (ctest -L web).
QF_WEB_PACKAGES=(emscripten python3 python3-fonttools python3-brotli)
QF_TEST_PACKAGES=(clang libclang-rt-14-dev graphviz strace "${QF_WEB_PACKAGES[@]}" chromium chromium-driver
                  python3-selenium)

qf_install_packages() {
  local missing=()
  for p in "${QF_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Configures and builds; options after it go to the build (`--target glimmerdeep`), and
# without any it builds everything.
qf_build() {
  cmake -S "$QF_ROOT" -B "$QF_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$QF_BUILD" -j"$(nproc)" "$@"
}

# Everything once more but the benchmarks, the Qt front end and its tests included,
# checked by the address, undefined-behaviour and leak sanitizers (QF_SANITIZE). Built with
# clang, which the fuzz targets need anyway: it compiles the sanitized code in some two
# thirds of the time g++ takes, and warns about what g++ lets pass.
qf_build_asan() {
  cmake -S "$QF_ROOT" -B "$QF_BUILD_ASAN" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DQF_SANITIZE=ON -DQF_WITH_BENCH=OFF >/dev/null
  # The build runs some of what it makes (the artwork's renderer, the book compiler).
  qf_sanitized cmake --build "$QF_BUILD_ASAN" -j"$(nproc)" "$@"
}

# Runs a command with the sanitizers' settings: every fault fails, leaks included, but
# for the system libraries' own (scripts/lsan.supp). Programs the command starts inherit them.
qf_sanitized() {
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
  LSAN_OPTIONS=suppressions=$QF_ROOT/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$@"
}
