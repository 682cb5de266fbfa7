#!/usr/bin/env bash
# Compiles every source of the build on its own, without its batch and without the
# precompiled header, so each one includes what it uses (the batched, precompiled build can
# hide a missing include). Each file gets the flags of the target it is built in, from
# build/compile_commands.json (run tools/build.sh first). Prints each failing file with its
# first error and exits non-zero when any fails. CHECK_SOURCES_BUILD names another build
# folder, CHECK_SOURCES_JOBS the number of compilers at once (8 unless told).
#
#   bash tools/check-sources.sh [source ...]    (every source of the build without arguments)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CHECK_SOURCES_BUILD:-build}
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "check-sources: $commands is missing; run tools/build.sh first" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One line per source: the file, then the syntax-only command for it.
python3 - "$commands" "$out/list" "$@" <<'PY'
import json, os, re, shlex, sys
entries, listing, wanted = json.load(open(sys.argv[1])), sys.argv[2], {os.path.abspath(f) for f in sys.argv[3:]}
jobs = []
for entry in entries:
    args = entry.get("arguments") or shlex.split(entry["command"])
    source = os.path.join(entry["directory"], entry["file"])
    keep, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            i += 2; continue
        if a == "-include" and "cmake_pch" in args[i + 1]:
            i += 2; continue
        if a in ("-MD", "-MMD", "-Winvalid-pch") or a == source or a == entry["file"]:
            i += 1; continue
        keep.append(a); i += 1
    # A batch names its sources; a plain entry is its own source.
    files = [source]
    if "/Unity/unity_" in source:
        files = re.findall(r'#include "([^"]+\.cpp)"', open(source).read())
    for f in files:
        if f.endswith(".cpp") and (not wanted or os.path.abspath(f) in wanted):
            jobs.append((f, keep + ["-fsyntax-only", f]))
with open(listing, "w") as out:
    for f, cmd in sorted(set((f, shlex.join(c)) for f, c in jobs)):
        out.write(f + "\t" + cmd + "\n")
PY

check() {
  local file=${1%%$'\t'*} cmd=${1#*$'\t'}
  local log="$out/$(echo "$file" | tr '/' '_').log"
  if ! eval "$cmd" > "$log" 2>&1; then
    local first
    first=$(grep -m1 -E 'error|fatal' "$log" || head -n1 "$log")
    printf "FAIL %s: %s\n" "${file#"$PWD"/}" "$first"
    return 1
  fi
}
export -f check
export out

total=$(wc -l < "$out/list")
if tr '\n' '\0' < "$out/list" | xargs -0 -P "${CHECK_SOURCES_JOBS:-8}" -I{} bash -c 'check "$1"' _ {}; then
  echo "check-sources: all $total sources compile on their own"
else
  echo "check-sources: some sources do not compile on their own (above)" >&2
  exit 1
fi
