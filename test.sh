#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the unit suite
# again with clang in build-clang/ and runs it there too, since the two compilers catch
# different faults.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
jobs=$(( $(nproc) > 2 ? $(nproc) : 2 ))
ctest --test-dir build --output-on-failure -j "$jobs" "$@"
[ -f build-clang/CMakeCache.txt ] ||
  CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-clang -j "$jobs" --target birdlands_tests
build-clang/birdlands_tests --gtest_brief=1
