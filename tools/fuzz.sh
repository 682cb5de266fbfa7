#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (default 60), seeded from the shipped content.
# A crash stops that target and keeps its reproducer in build-fuzz/crashes/<target>/; copy it
# to tests/fuzz/regressions/<target>/ once mended, and the normal suite replays it.
# Exits non-zero when any target crashed. Usage: tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)"; exit 2; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCROWDRUN_FUZZ=ON > /dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file prefs prefab asset scene identifier_map layers sound_recipe wav
  command_line saved_date)
cmake --build build-fuzz --target guids sounds $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds: the shipped files of each format and the kept reproducers.
seed() {
  local target="$1"; shift
  local corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  for pattern in "$@"; do
    find content -path "$pattern" -type f -exec cp -t "$corpus" {} + 2>/dev/null || true
  done
  [ -d "tests/fuzz/regressions/$target" ] && cp tests/fuzz/regressions/"$target"/* "$corpus"/ 2>/dev/null || true
  [ -n "$(ls -A "$corpus")" ] || printf '{}' > "$corpus/empty"
}
seed save_file 'content/Resources/Settings/*.asset'
seed prefs 'content/ProjectSettings/*'
seed prefab 'content/Resources/*.prefab'
seed asset 'content/Resources/*.asset'
seed scene 'content/Scenes/*'
seed identifier_map 'content/StreamingAssets/guids'
seed layers 'content/ProjectSettings/layers.json'
seed sound_recipe 'content/Audio/*.json'
mkdir -p build-fuzz/corpus/wav && cp build-fuzz/audio/*.wav build-fuzz/corpus/wav/ 2>/dev/null || true
seed wav '/nothing'
mkdir -p build-fuzz/corpus/command_line && printf -- '--headless\0--autoplay\0003\0--seed\0007' > build-fuzz/corpus/command_line/autoplay
seed command_line '/nothing'
mkdir -p build-fuzz/corpus/saved_date && printf '2026-12-25T10:20:30.000Z' > build-fuzz/corpus/saved_date/date
seed saved_date '/nothing'

failed=0
for target in "${targets[@]}"; do
  dict=tests/fuzz/dict/json.dict
  case "$target" in identifier_map|command_line|saved_date|wav) dict=tests/fuzz/dict/text.dict ;; esac
  mkdir -p "build-fuzz/crashes/$target"
  log="build-fuzz/fuzz-$target.log"
  if ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz_"$target" "build-fuzz/corpus/$target" -dict="$dict" \
      -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -timeout=30 \
      -artifact_prefix="build-fuzz/crashes/$target/" > "$log" 2>&1; then
    status=ok
  else
    status=CRASH
    failed=1
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  crashes=$(find "build-fuzz/crashes/$target" -type f | wc -l)
  printf '%-16s %-6s %12s executions %3d reproducers\n' "$target" "$status" "${runs:-0}" "$crashes"
done
exit $failed
