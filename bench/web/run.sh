#!/usr/bin/env bash
# The reader in a browser, measured: what the page sends, its first page beside a bare
# page's, and a page turn beside the browser's own layout of the same text. On demand only:
#   bash bench/web/run.sh        (REPETITIONS=15 by default)
# Builds what it needs as scripts/web.sh does (build/, build-web/) and prints the table.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
qf_install_packages "${QF_WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium
qf_build --target bookc qf_embed render_bitmaps >/dev/null
QF_HOST_TOOLS="$QF_BUILD/web-host-tools.cmake" bash "$QF_ROOT/scripts/web.sh" build >/dev/null 2>&1 ||
  { echo "the page did not build: run QF_HOST_TOOLS=$QF_BUILD/web-host-tools.cmake bash scripts/web.sh build" >&2; exit 1; }
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(date -u +%Y-%m-%d)," \
     "$(/usr/bin/chromium --version 2>/dev/null)"
/usr/bin/python3 "$QF_ROOT/bench/web/web_bench.py" --site "${QF_WEB_BUILD:-$QF_ROOT/build-web}/site" \
  --repetitions "${REPETITIONS:-15}"
