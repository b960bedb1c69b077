#!/usr/bin/env bash
# deb_test.sh BUILD_DIR CHECK_PROGRAM: makes the Debian package with CPack from what the
# build already made (nothing is compiled again) and checks its dependencies and files.
# Then, only when asked (QF_PACKAGE_TEST=1, or CI=true as CI runs) and as root, installs it
# with apt-get as a person would, runs the installed reader through CHECK_PROGRAM
# (installed_program_check) and removes the package again, whatever happened. Installing
# and removing changes the whole machine, so it is skipped (exit 77, the package checks
# still count) when not asked, not root, or when dpkg knows a glimmerdeep package in any
# state or a file the package would install is there already: what was there before the
# test is never removed by it.
set -euo pipefail
build=$1
check=$2
id=net.quillfoldgamebooks.glimmerdeep
work=$(mktemp -d)
installed=0
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
remove() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq glimmerdeep >/dev/null && installed=0
}
cleanup() {
  if [ "$installed" = 1 ]; then remove || echo "FAIL: the package could not be removed"; fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/glimmerdeep_*.deb)
ok "made $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," == *", $package "* ]] && ok "depends on $package" || fail "no dependency on $package"
done
# The running copy is reached over a plain local socket: Qt's network module and what it
# loads (Kerberos, the proxy resolver) stay off a reader's machine and out of its start-up.
[[ ", $depends," != *", libqt6network6 "* ]] && ok "no dependency on libqt6network6" \
  || fail "depends on libqt6network6"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/glimmerdeep ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/$id.png; do
  grep -qx "$path" <<<"$contents" && ok "carries $path" || fail "does not carry $path"
done
[ "$failures" -eq 0 ] || exit 1

if [ "${QF_PACKAGE_TEST:-}" != 1 ] && [ "${CI:-}" != true ]; then
  echo "skipped: installing the package changes the machine; QF_PACKAGE_TEST=1 asks for it"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing needs root"
  exit 77
fi
# Any status at all (installed, half-installed, removed with its configuration kept): the
# purge at the end would take it away.
if dpkg-query -W glimmerdeep >/dev/null 2>&1; then
  echo "skipped: dpkg knows a glimmerdeep package already ($(dpkg-query -W -f='${Status}' glimmerdeep)); left alone"
  exit 77
fi
for path in $contents; do
  if [ -e "${path#.}" ] && [ ! -d "${path#.}" ]; then
    echo "skipped: ${path#.} is there already, and the package would replace it; left alone"
    exit 77
  fi
done

# Set first: an install that fails part-way leaves a package to purge all the same.
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ "$(command -v glimmerdeep)" = /usr/bin/glimmerdeep ] && ok "installed as /usr/bin/glimmerdeep" \
  || fail "glimmerdeep is not /usr/bin/glimmerdeep"
"$check" /usr/bin/glimmerdeep || fail "the installed reader"
remove || fail "apt-get purge"
[ ! -e /usr/bin/glimmerdeep ] && [ ! -e /usr/share/applications/$id.desktop ] && ok "removed again" \
  || fail "files left after removal"
[ "$failures" -eq 0 ]
