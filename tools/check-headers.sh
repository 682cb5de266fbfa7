#!/usr/bin/env bash
# Compiles every header under src/ on its own, so each one includes what it uses. Takes the
# include paths and definitions of the game's sources from build/compile_commands.json
# (run tools/build.sh first). Prints each failing header with its first error and exits
# non-zero when any fails. CHECK_HEADERS_BUILD names another build folder, CHECK_HEADERS_JOBS
# the number of compilers at once.
#
#   bash tools/check-headers.sh [header ...]    (every header under src/ without arguments)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CHECK_HEADERS_BUILD:-build}
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "check-headers: $commands is missing; run tools/build.sh first" >&2
  exit 2
fi

# The flags of one game source: include paths, definitions and the language standard.
flags=$(python3 - "$commands" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if "/src/" not in entry["file"] or entry["file"].endswith("/src/app/main.cpp"):
        continue
    args = entry.get("arguments") or shlex.split(entry["command"])
    keep, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-I", "-isystem", "-D", "-include"):
            # The precompiled header already holds many headers: checking one after it
            # would only see it defined twice.
            if not (a == "-include" and "cmake_pch" in args[i + 1]):
                keep += [a, args[i + 1]]
            i += 2; continue
        if a.startswith(("-I", "-D", "-std=", "-isystem", "-W")) and a != "-Winvalid-pch":
            keep.append(a)
        i += 1
    print(shlex.join(keep))
    break
PY
)
if [ -z "$flags" ]; then
  echo "check-headers: no game source in $commands" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export flags out

check() {
  local header=$1
  local log="$out/$(echo "$header" | tr '/' '_').log"
  # shellcheck disable=SC2086
  if ! eval "g++ $flags -fsyntax-only -x c++ \"$header\"" > "$log" 2>&1; then
    local first
    first=$(grep -m1 -E 'error|fatal' "$log" || head -n1 "$log")
    printf "FAIL %s: %s\n" "$header" "$first"
    return 1
  fi
}
export -f check

jobs=${CHECK_HEADERS_JOBS:-$(nproc)}
if [ $# -gt 0 ]; then
  headers=$(printf '%s\n' "$@")
else
  headers=$(find src -name '*.h' | sort)
fi
total=$(printf '%s\n' "$headers" | wc -l)
if printf '%s\n' "$headers" | xargs -P "$jobs" -I{} bash -c 'check "$@"' _ {}; then
  echo "check-headers: all $total headers compile on their own"
else
  echo "check-headers: some headers do not compile on their own (above)" >&2
  exit 1
fi
