#!/usr/bin/env bash
# Installs what is missing, builds the reader (the program and its artwork, none of the
# tests or benchmarks) and opens it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
qf_install_packages
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  qf_build --target drive
  echo "No display found, so no window can open: play the book with the headless driver, $QF_BUILD/tools/drive/drive"
  exit 1
fi
qf_build --target glimmerdeep
exec "$QF_BUILD/shell/qt/glimmerdeep"
