#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite.
#   --sanitize  builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
#               (the first fault stops the run) and runs the suite and a 20-level autoplay.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROWDRUN_SANITIZE=ON > /dev/null
  cmake --build build-sanitize
  export XDG_DATA_HOME="$(mktemp -d)"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize/lsan.supp:print_suppressions=0"
  # Mesa unloads its software driver before the leak check runs at exit, so the driver's own
  # start-up allocations would show unnamed, past every suppression; kept loaded, they match.
  driver="/usr/lib/$(gcc -dumpmachine)/dri/swrast_dri.so"
  if [ -f "$driver" ]; then
    export LD_PRELOAD="$driver" ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
  fi
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 900
  build-sanitize/crowdrun --headless --autoplay 20 --seed 1 --save-dir "$(mktemp -d)"
  exit 0
fi
bash tools/build.sh
# Tests never touch the player's own saves.
export XDG_DATA_HOME="$(mktemp -d)"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
