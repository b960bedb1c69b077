#!/usr/bin/env bash
# Installs what is missing, builds the reader and opens it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
qf_install_packages
qf_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "No display found, so no window can open: play the book with the headless driver, $QF_BUILD/tools/drive/drive"
  exit 1
fi
exec "$QF_BUILD/shell/qt/glimmerdeep"
