#!/usr/bin/env bash
# Installs what is missing, builds the reader and opens it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
qf_install_packages
qf_build
if [ ! -x "$QF_BUILD/shell/qt/glimmerdeep" ]; then
  echo "The reader window is not built yet; the engine and its tests are (see README)."
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "No display found. Without a display, play the book with the headless driver:"
  echo "  $QF_BUILD/tools/drive"
  exit 1
fi
exec "$QF_BUILD/shell/qt/glimmerdeep"
