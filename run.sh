#!/usr/bin/env bash
# Installs what is missing, builds, and plays: in a window when a display exists, otherwise a
# short headless demo session of the game scene that prints its report. --web builds the browser
# build instead and serves it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
if [ "${1:-}" = --web ]; then
  # The browser build, served to this machine and the local network (a phone opens the address
  # printed); --port N and --host ADDR go to the server.
  shift
  scripts/build-web
  exec node tests/web/serve.js "$@"
fi
scripts/build --target birdlands
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The menu opens first; from there a player picks a level, survival or the driving levels.
  exec build/birdlands "$@"
fi
echo "run.sh: no display found; playing the headless demo" >&2
exec build/birdlands --headless --scene game --input assets/demo.input --seconds 30 \
  --save-dir "${TMPDIR:-/tmp}/birdlands-demo" --report - "$@"
