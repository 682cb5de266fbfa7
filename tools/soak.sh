#!/usr/bin/env bash
# Plays LEVELS levels (default 1000) headless in one process and prints the resident memory
# at every hundredth level and its growth from the first reading; fails when it grew by more
# than 5 %, the sign of something kept level after level.
# Usage: tools/soak.sh [LEVELS]   (builds first when build/crowdrun is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/crowdrun ] || bash tools/build.sh
exec python3 - "${1:-1000}" <<'PY'
import os, subprocess, sys, tempfile

levels = int(sys.argv[1])
saves = tempfile.mkdtemp(prefix="crowdrun-soak-")
process = subprocess.Popen(["build/crowdrun", "--headless", "--autoplay", str(levels), "--seed", "1",
                            "--save-dir", saves], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

def resident_kib():
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

readings = []
played = 0
for line in process.stdout:
    if not line.startswith("{"):
        continue
    played += 1
    if played % 100 == 0 or played == levels:
        readings.append((played, resident_kib()))
        print(f"level {played}: {readings[-1][1] / 1024:.1f} MiB", flush=True)
process.wait()
if process.returncode != 0 or not readings:
    print(f"the game stopped after {played} levels with exit code {process.returncode}")
    sys.exit(1)
first, last = readings[0][1], readings[-1][1]
growth = (last - first) * 100.0 / first
print(f"{played} levels, {first / 1024:.1f} MiB at level {readings[0][0]}, {last / 1024:.1f} MiB at the end, growth {growth:+.1f} %")
sys.exit(1 if growth > 5.0 else 0)
PY
