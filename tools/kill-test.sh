#!/usr/bin/env bash
# Kills the headless autoplay with SIGKILL N times (default 200) on one save folder, half at
# random moments and half just before each save rename in turn, and checks after every kill
# that each save file still parses, that the game starts again, and that the completed-level
# count, the saved level position and the coins never go back or count a level twice.
# Usage: tools/kill-test.sh [N]   (builds first when build/crowdrun is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/crowdrun ] || bash tools/build.sh
exec python3 - "${1:-200}" <<'PY'
import glob, json, os, random, signal, subprocess, sys, tempfile, time

trials = int(sys.argv[1])
binary = os.path.abspath("build/crowdrun")
saves = tempfile.mkdtemp(prefix="crowdrun-kill-")
coins_file = "\u0421urrenciesData.es3"
rng = random.Random(20261225)

def read(name):
    path = os.path.join(saves, name)
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8"))

def state():
    progress, coins = read("Progress.es3"), read(coins_file)
    return (progress.get("completed_levels_count", 0),
            (progress.get("current_location_index", 0), progress.get("current_location_level_index", 0)),
            coins.get("CURRENCY_MAIN", 0))

def all_parse():
    for path in glob.glob(os.path.join(saves, "*.es3")):
        try:
            with open(path, "rb") as f:
                json.loads(f.read().decode("utf-8"))
        except Exception as error:  # any damage counts
            print(f"damaged: {os.path.basename(path)}: {error}")
            return False
    return True

damaged = regressions = doubles = 0
for trial in range(trials):
    before = state()
    env = dict(os.environ)
    command = [binary, "--headless", "--autoplay", "100000", "--seed", str(trial + 1), "--save-dir", saves]
    at_rename = trial % 2 == 1
    if at_rename:
        env["CROWDRUN_KILL_AT_RENAME"] = str(1 + (trial // 2) % 60)
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    if not at_rename:
        time.sleep(rng.uniform(0.05, 3.0))
        process.send_signal(signal.SIGKILL)
    else:
        try:
            process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
    out, _ = process.communicate()
    wins = sum(1 for line in out.splitlines() if '"result":"win"' in line)
    if not all_parse():
        damaged += 1
        continue
    after = state()
    if after[0] < before[0] or after[1] < before[1] or after[2] < before[2]:
        regressions += 1
        print(f"trial {trial}: went back from {before} to {after} ({wins} wins reported)")
    # One level may have been completed after its line was due but before it was printed.
    if after[0] - before[0] > wins + 1:
        doubles += 1
        print(f"trial {trial}: {after[0] - before[0]} levels counted for {wins} wins")
    restart = subprocess.run([binary, "--headless", "--frames", "30", "--save-dir", saves],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if restart.returncode != 0:
        regressions += 1
        print(f"trial {trial}: the game did not start again: {restart.stderr.strip()}")

print(f"{trials} trials, {damaged} damaged, {regressions} regressions, {doubles} double counts")
sys.exit(1 if damaged or regressions or doubles else 0)
PY
