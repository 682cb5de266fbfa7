#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (default 60), seeded from the shipped content.
# A crash stops that target and keeps its reproducer in build-fuzz/crashes/<target>/; copy it
# to tests/fuzz/regressions/<target>/ once mended, and the normal suite replays it.
# Exits non-zero when any target crashed. Usage: [FUZZ_JOBS=N] tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)"; exit 2; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCROWDRUN_FUZZ=ON > /dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file prefs prefab asset scene identifier_map layers sound_recipe wav
  command_line saved_date localization remote_document deep_link)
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
seed localization 'content/Localization/*.tsv'
mkdir -p build-fuzz/corpus/remote_document && printf '{"status":"success","country":"DE"}' > build-fuzz/corpus/remote_document/geo
seed remote_document '/nothing'
mkdir -p build-fuzz/corpus/deep_link && printf 'crowdrun://summer_coins' > build-fuzz/corpus/deep_link/link
seed deep_link '/nothing'

# One target's run; its line of the summary goes to build-fuzz/result-<target>.
run_target() {
  local target="$1" dict=tests/fuzz/dict/json.dict status runs crashes log
  case "$target" in identifier_map|command_line|saved_date|wav|localization|deep_link) dict=tests/fuzz/dict/text.dict ;; esac
  mkdir -p "build-fuzz/crashes/$target"
  log="build-fuzz/fuzz-$target.log"
  if ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz_"$target" "build-fuzz/corpus/$target" -dict="$dict" \
      -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -timeout=30 \
      -artifact_prefix="build-fuzz/crashes/$target/" > "$log" 2>&1; then
    status=ok
  else
    status=CRASH
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  crashes=$(find "build-fuzz/crashes/$target" -type f | wc -l)
  printf '%-16s %-6s %12s executions %3d reproducers\n' "$target" "$status" "${runs:-0}" "$crashes" \
    > "build-fuzz/result-$target"
}

# FUZZ_JOBS targets run side by side (default one at a time): a long run of every target
# fits in an evening on a machine with cores to spare.
jobs="${FUZZ_JOBS:-1}"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
  cat "build-fuzz/result-$target"
  grep -q ' CRASH ' "build-fuzz/result-$target" && failed=1
done
exit $failed
