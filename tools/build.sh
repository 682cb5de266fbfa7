#!/usr/bin/env bash
# Configures and builds crowdrun into build/ (release with debug info).
# With --clang it builds the same with clang++ into build-clang/ (game, tests and benchmarks);
# run its suite with `ctest --test-dir build-clang`.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
compiler=()
if [ "${1:-}" = "--clang" ]; then
  command -v clang++ >/dev/null || { echo "build.sh --clang needs clang (apt-get install clang)"; exit 2; }
  folder=build-clang
  compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" > /dev/null
cmake --build "$folder"
