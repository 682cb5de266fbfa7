#!/usr/bin/env bash
# Installs what is needed, builds and starts the game in a window (extra options are passed
# on, for example --headless to play without one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec ./build/crowdrun "$@"
