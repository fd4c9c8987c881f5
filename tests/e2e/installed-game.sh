#!/usr/bin/env bash
# The game as a player installs it, run headless from a folder that has nothing to do with the
# build: on the content of the install (a scene only the install has proves it is not the source
# tree's), saving into the XDG data folder.
#   installed-game.sh prefix BUILD   cmake --install into a fresh prefix
#   installed-game.sh deb BUILD      the .deb cpack makes: its declared packages, then its files
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "installed-game: $*" >&2; exit 1; }

case "$mode" in
  prefix)
    cmake --install "$build" --prefix "$tmp/root/usr" >/dev/null
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$tmp/pkg" >/dev/null) || fail "cpack failed"
    debs=("$tmp"/pkg/birdlands_*.deb)
    [ -f "${debs[0]}" ] || fail "cpack made no birdlands_*.deb"
    depends=$(dpkg-deb -f "${debs[0]}" Depends)
    # The libraries the binary links and the ones opened at run time.
    for p in libsdl2-2.0-0 libbullet3.24 librecast1 libsqlite3-0 libepoxy0 libstb0 libstdc++6 libgl1 libegl1 fonts-dejavu-core; do
      [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "the package does not depend on $p: $depends"
    done
    dpkg-deb -x "${debs[0]}" "$tmp/root"
    ;;
  *) fail "unknown mode $mode" ;;
esac

usr=$tmp/root/usr
for f in bin/birdlands share/birdlands/assets/scenes/game.json share/applications/birdlands.desktop \
         share/icons/hicolor/scalable/apps/birdlands.svg; do
  [ -e "$usr/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=birdlands' "$usr/share/applications/birdlands.desktop" || fail "the menu entry does not start birdlands"
cp "$usr/share/birdlands/assets/scenes/game.json" "$usr/share/birdlands/assets/scenes/installed-only.json"

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
run() { env -u DISPLAY XDG_DATA_HOME="$tmp/data" "$usr/bin/birdlands" --headless "$@"; }
run --scene installed-only --frames 1 --report "$tmp/first.json" >/dev/null \
  || fail "the installed binary did not run the installed content to its first frame"
grep -q '"scene": "installed-only"' "$tmp/first.json" || fail "the report names another scene"
run --scene game --seconds 1 >/dev/null || fail "birdlands --headless --scene game --seconds 1 failed"
[ -f "$tmp/data/birdlands/saved-values.sqlite3" ] || fail "no saved values in \$XDG_DATA_HOME/birdlands"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "the run wrote into the folder it was started from"
echo "installed-game: $mode ok"
