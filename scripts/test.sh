#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then everything again
# under the address, undefined-behaviour and leak sanitizers (build-asan/), every test but
# the package's, the Qt front end's on the offscreen platform. Both replay every stored
# fuzz input. With QF_FUZZ_SECONDS=N a full run also fuzzes each target for N seconds
# (fuzz/run.sh, build-fuzz/). CTest options given apply to both builds' tests and skip the
# fuzzing. Any failure fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
qf_install_packages "${QF_TEST_PACKAGES[@]}"
qf_build
(cd "$QF_BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@")

qf_build_asan
(cd "$QF_BUILD_ASAN" && QT_QPA_PLATFORM=offscreen qf_sanitized ctest --output-on-failure -j"$(nproc)" -LE package "$@")

# Fuzzing for new inputs is asked for (QF_FUZZ_SECONDS=N); the stored corpora are replayed
# by ctest above in every run.
if [ $# -eq 0 ] && [ -n "${QF_FUZZ_SECONDS:-}" ]; then
  bash "$QF_ROOT/fuzz/run.sh" all "$QF_FUZZ_SECONDS"
fi
