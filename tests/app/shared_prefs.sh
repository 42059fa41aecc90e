#!/usr/bin/env bash
# Two `tiga run`s on one preference file at the same time, as a window and a scenario run by a teacher
# would be: each stores high scores of its own and of a level both play. Afterwards every score either
# stored is in the file, and the shared level holds the larger.
# Usage: shared_prefs.sh TIGA CONTENT
set -euo pipefail
tiga=$1
content=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/shared-prefs.XXXXXX")
trap 'rm -rf "$work"' EXIT

for who in Ann Ben; do
    for i in $(seq 1 60); do
        echo "set pref ${who}Level${i}HighScore $i"
        [ "$who" = Ann ] && echo "set pref CS_Game1HighScore $((i * 10))" || echo "set pref CS_Game1HighScore $i"
    done >"$work/$who.run"
done
"$tiga" run "$work/Ann.run" --prefs "$work/prefs.json" --content "$content" >"$work/Ann.out" 2>&1 &
ann=$!
"$tiga" run "$work/Ben.run" --prefs "$work/prefs.json" --content "$content" >"$work/Ben.out" 2>&1 &
ben=$!
status=0
wait $ann || status=1
wait $ben || status=1
if [ $status -ne 0 ] || grep -q -e 'warning' -e 'error' "$work/Ann.out" "$work/Ben.out"; then
    echo "a run failed or warned:"
    cat "$work/Ann.out" "$work/Ben.out"
    exit 1
fi
python3 - "$work/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
lost = [f"{who}Level{i}HighScore" for who in ("Ann", "Ben") for i in range(1, 61)
        if prefs.get(f"{who}Level{i}HighScore") != i]
if lost:
    sys.exit(f"{len(lost)} of 120 high scores lost, the first {lost[0]}")
if prefs.get("CS_Game1HighScore") != 600:
    sys.exit(f"CS_Game1HighScore is {prefs.get('CS_Game1HighScore')}, not the larger 600")
print("both runs' 121 high scores kept")
PY
