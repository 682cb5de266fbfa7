#!/usr/bin/env bash
# Installs what is needed, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec ./build/crowdrun --headless --frames 600 "$@"
