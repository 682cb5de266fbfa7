#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
# Tests never touch the player's own saves.
export XDG_DATA_HOME="$(mktemp -d)"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
