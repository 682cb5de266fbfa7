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
cmake --build build-fuzz --target guids sounds crowdrun_fuzz
fuzzer=build-fuzz/crowdrun_fuzz

# The formats, their dictionaries and seed patterns come from the executable's own table
# (tests/fuzz/FuzzTargets.cpp), the one list of them.
declare -A dictionary patterns
known=()
while IFS=$'\t' read -r name dict seeds; do
  known+=("$name")
  dictionary[$name]="$dict"
  patterns[$name]="$seeds"
done < <(CROWDRUN_FUZZ_LIST=1 "$fuzzer")
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${known[@]}")
for target in "${targets[@]}"; do
  [ -n "${dictionary[$target]:-}" ] || { echo "no fuzz target $target (known: ${known[*]})"; exit 2; }
done

# Seeds: the shipped files of each format, its hand-made seeds and the kept reproducers.
seed() {
  local target="$1" corpus="build-fuzz/corpus/$1" pattern list
  mkdir -p "$corpus"
  read -r -a list <<< "${patterns[$target]}"  # the patterns stay patterns (no globbing here)
  for pattern in "${list[@]}"; do
    find content -path "$pattern" -type f -exec cp -t "$corpus" {} + 2>/dev/null || true
    (cd build-fuzz && find audio -path "$pattern" -type f -exec cp -t "corpus/$target" {} + 2>/dev/null) || true
  done
  for kept in tests/fuzz/seeds/"$target" tests/fuzz/regressions/"$target"; do
    [ -d "$kept" ] && cp "$kept"/* "$corpus"/ 2>/dev/null || true
  done
  [ -n "$(ls -A "$corpus")" ] || printf '{}' > "$corpus/empty"
}
for target in "${targets[@]}"; do seed "$target"; done

# One target's run; its line of the summary goes to build-fuzz/result-<target>.
run_target() {
  local target="$1" dict="tests/fuzz/dict/${dictionary[$1]}" status runs crashes log
  mkdir -p "build-fuzz/crashes/$target"
  log="build-fuzz/fuzz-$target.log"
  if CROWDRUN_FUZZ_TARGET="$target" ASAN_OPTIONS=detect_leaks=0 "$fuzzer" "build-fuzz/corpus/$target" -dict="$dict" \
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
