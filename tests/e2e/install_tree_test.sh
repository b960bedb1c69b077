#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR SOURCE_DIR: installs the build into a scratch prefix and checks that
# every file lands in its place, that the icon is there at each size it is rendered at and
# is that size, and that the desktop entry and the AppStream metainfo pass their validators.
set -euo pipefail
build=$1
source=$2
id=net.quillfoldgamebooks.glimmerdeep
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
cd "$stage/usr"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

[ -x bin/glimmerdeep ] && ok "bin/glimmerdeep" || fail "bin/glimmerdeep missing or not executable"
desktop=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
for f in "$desktop" "$metainfo"; do [ -f "$f" ] && ok "$f" || fail "$f missing"; done

# The sizes the artwork list renders the icon at, each installed at its own size.
sizes=$(awk '$4 == "icon" { print $2 }' "$source/resources/bitmaps.txt")
[ -n "$sizes" ] || fail "the artwork list names no icon size"
for n in $sizes; do
  icon=share/icons/hicolor/${n}x${n}/apps/$id.png
  if file "$icon" 2>/dev/null | grep -q "PNG image data, $n x $n,"; then ok "$icon"; else fail "$icon missing or not $n x $n"; fi
done

grep -qx "Exec=glimmerdeep" "$desktop" && ok "the entry starts the installed program" || fail "Exec is not glimmerdeep"
grep -qx "Icon=$id" "$desktop" && ok "the entry names the installed icon" || fail "Icon is not $id"
grep -q "<release version=\"[0-9]" "$metainfo" && ok "the metainfo has its release" || fail "no release version in the metainfo"

desktop-file-validate "$desktop" && ok "desktop-file-validate" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" && ok "appstreamcli validate" || fail "appstreamcli validate"
# The whole tree: the metainfo's launchable finds its desktop entry.
appstreamcli validate-tree --no-net "$stage" && ok "appstreamcli validate-tree" || fail "appstreamcli validate-tree"

[ "$failures" -eq 0 ]
