#!/bin/sh
# Plays the game in a real X window by key events, then closes the window as a window manager
# would. Usage: key-session.sh GAME_COMMAND... -- KEYS_FILE
# Each line of KEYS_FILE is "<seconds to wait> <xdotool command and arguments>", e.g.
# "1 keydown w" or "0.5 key Return". "freeze" and "thaw" stop and go on with the game, so the
# keys sent between them reach it all in one frame. The game's exit code is this script's.
set -u
here=$(dirname "$0")
keys=""
cmd=""
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then keys=$2; break; fi
  cmd="$cmd '$1'"
  shift
done
eval "exec $cmd" &
game=$!
# The game's window carries its name.
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Birdlands$" 2>/dev/null | head -1)
[ -n "$window" ] || { kill "$game"; echo "key-session: no game window" >&2; exit 90; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
while read -r wait action; do
  [ -z "$wait" ] && continue
  sleep "$wait"
  case $action in
    freeze) kill -STOP "$game" ;;
    thaw) kill -CONT "$game" ;;
    # shellcheck disable=SC2086
    *) xdotool $action ;;
  esac
done < "$keys"
python3 "$here/close-window.py" "$window"
wait "$game"
