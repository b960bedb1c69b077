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

# The engine and its tests once more, checked by the address, undefined-behaviour and leak
# sanitizers: no Qt, no benchmarks.
qf_build_asan() {
  cmake -S "$QF_ROOT" -B "$QF_BUILD_ASAN" -DCMAKE_BUILD_TYPE=Debug -DQF_WITH_QT=OFF -DQF_WITH_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$QF_BUILD_ASAN" -j"$(nproc)"
}
