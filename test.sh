#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
jobs=$(( $(nproc) > 2 ? $(nproc) : 2 ))
ctest --test-dir build --output-on-failure -j "$jobs" "$@"
