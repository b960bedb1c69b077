#!/usr/bin/env bash
# The reader for the browser. Without arguments: installs what is missing, builds the
# native tools the page's build runs (build/), builds the page with emscripten
# (build-web/, its output the folder of static files build-web/site), and serves that
# folder on http://localhost:8000 (QF_WEB_PORT to change it) until stopped.
#   bash scripts/web.sh build   only the emscripten build, into QF_WEB_BUILD, with the
#                               native tools named by QF_HOST_TOOLS (the web tests use it)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
QF_WEB_BUILD=${QF_WEB_BUILD:-$QF_ROOT/build-web}
QF_WEB_PORT=${QF_WEB_PORT:-8000}

qf_build_web() {
  # emscripten's JavaScript optimiser runs under node and needs Debian's node modules,
  # whichever node comes first on PATH.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  emcmake cmake -S "$QF_ROOT" -B "$QF_WEB_BUILD" -DCMAKE_BUILD_TYPE=Release -DQF_HOST_TOOLS="$1" >/dev/null
  cmake --build "$QF_WEB_BUILD" -j"$(nproc)"
}

case "${1:-serve}" in
  build)
    qf_build_web "${QF_HOST_TOOLS:?QF_HOST_TOOLS must name <native build>/web-host-tools.cmake}"
    ;;
  serve)
    qf_install_packages "${QF_WEB_PACKAGES[@]}"
    qf_build --target bookc qf_embed render_bitmaps
    qf_build_web "$QF_BUILD/web-host-tools.cmake"
    echo "Glimmerdeep is served on http://localhost:$QF_WEB_PORT/ (the files: $QF_WEB_BUILD/site; Ctrl+C stops it)"
    exec /usr/bin/python3 -m http.server "$QF_WEB_PORT" --bind 127.0.0.1 --directory "$QF_WEB_BUILD/site"
    ;;
  *)
    echo "usage: bash scripts/web.sh [build]" >&2
    exit 2
    ;;
esac
