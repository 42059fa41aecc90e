#!/usr/bin/env bash
# One case of the bad-content corpus (README.md): `tiga check` must name the fault where it is, and
# `tiga run` on the same folder must not crash, must lead back to a menu and must lose no high score.
# Usage: run_case.sh TIGA CONTENT CASEDIR [BASELINE]
# BASELINE: what check_shipped.sh wrote of CONTENT; without it, the shipped content is checked here.
set -u
if [ $# -ne 3 ] && [ $# -ne 4 ]; then
    echo "usage: $0 TIGA CONTENT CASEDIR [BASELINE]" >&2
    exit 2
fi
tiga=$(realpath "$1")  # the case runs from its own folder
content=$2
case_dir=$(cd "$3" && pwd)
baseline=${4:-}
case_name=$(basename "$case_dir")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/bad-content.$case_name.XXXXXX")
# BAD_CONTENT_KEEP=1 keeps the folder, the scenario, its screenshot and the outputs to look at.
if [ -n "${BAD_CONTENT_KEEP:-}" ]; then
    trap 'echo "kept $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# What the case shows: the first comment of its expect file.
summary=$(grep -m1 '^#' "$case_dir/expect" | sed 's/^# *//')
echo "$case_name: $summary"

# A sanitizer report or a death by a signal is a crash, whatever else the output says.
crashed() {  # STATUS OUTPUT-FILE...
    local status=$1
    shift
    if [ "$status" -ge 128 ]; then
        echo "exit status $status (signal $((status - 128)))"
        return 0
    fi
    local report
    report=$(grep -h -m3 -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'LeakSanitizer' "$@")
    if [ -n "$report" ]; then
        echo "$report"
        return 0
    fi
    return 1
}

# ---- the folder: the shipped content, then the case laid over it

folder=$work/content
cp -R "$content/." "$folder/"
# The shipped content's own findings are not the case's: only errors that the case brings are counted.
if [ -n "$baseline" ]; then
    if ! cp "$baseline" "$work/base.out"; then
        fail "no baseline at $baseline"
        exit 1
    fi
else
    bash "$here/check_shipped.sh" "$tiga" "$content" "$work/base.out"
fi
if [ -d "$case_dir/files" ]; then
    cp -R "$case_dir/files/." "$folder/"
fi
if [ -f "$case_dir/prepare.sh" ]; then
    if ! (cd "$folder" && bash "$case_dir/prepare.sh"); then
        fail "prepare.sh failed"
        exit 1
    fi
fi

# ---- the check

"$tiga" check "$folder" >"$work/check.out" 2>"$work/check.err"
check_status=$?
if why=$(crashed "$check_status" "$work/check.out" "$work/check.err"); then
    fail "tiga check crashed: $why"
    cat "$work/check.err"
fi

expected=()
while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] || [[ "$line" == \#* ]] || expected+=("$line")
done <"$case_dir/expect"

want_status=0
missing=()
for line in "${expected[@]}"; do
    [[ "$line" =~ (^|": ")"error:" ]] && want_status=1
    grep -qF -- "$line" "$work/check.out" || missing+=("$line")
done

# Errors that neither the shipped content gives nor an expected line accounts for.
unexpected=()
while IFS= read -r out; do
    grep -qxF -- "$out" "$work/base.out" && continue
    known=0
    for line in "${expected[@]}"; do
        if [[ "$out" == *"$line"* ]]; then
            known=1
            break
        fi
    done
    [ $known -eq 1 ] || unexpected+=("$out")
done < <(grep -F ': error: ' "$work/check.out")

if [ ${#missing[@]} -gt 0 ] || [ ${#unexpected[@]} -gt 0 ] || [ "$check_status" -ne "$want_status" ]; then
    fail "tiga check did not say what the case expects"
    for line in "${missing[@]}"; do echo "  expected, not printed: $line"; done
    for line in "${unexpected[@]}"; do echo "  printed, not expected: $line"; done
    [ "$check_status" -ne "$want_status" ] && echo "  expected exit $want_status, found $check_status"
    echo "  the whole output:"
    sed 's/^/    /' "$work/check.out" "$work/check.err"
fi

# ---- the play

# The scene to play: the case's `scene` file, else the one scene it adds (a folder named .json counts:
# that is the case of a scene path that is a folder), else none, and the start menu is played.
scene=""
if [ -f "$case_dir/scene" ]; then
    scene=$(grep -v '^#' "$case_dir/scene" | head -n1 | tr -d '[:space:]')
elif [ -d "$case_dir/files/scenes" ]; then
    scenes=()
    for f in "$case_dir/files/scenes/"*.json; do
        [ -e "$f" ] && scenes+=("$(basename "$f" .json)")
    done
    if [ ${#scenes[@]} -gt 1 ]; then
        fail "the case adds ${#scenes[@]} scenes; say which one is played in a file named scene"
        exit 1
    fi
    [ ${#scenes[@]} -eq 1 ] && scene=${scenes[0]}
fi

# How it is played: the case's `play` file names a scenario of play/, else the scene's base decides.
kind=""
if [ -f "$case_dir/play" ]; then
    kind=$(grep -v '^#' "$case_dir/play" | head -n1 | tr -d '[:space:]')
elif [ -z "$scene" ]; then
    kind=menu
else
    kind=$(sed -n 's/.*"extends"[[:space:]]*:[[:space:]]*"bases\/\(quiz\|pairs\|words\)".*/\1/p' \
        "$folder/scenes/$scene.json" 2>/dev/null | head -n1)
fi
if [ -z "$kind" ] || [ ! -f "$here/play/$kind.run" ]; then
    fail "no way to play the case (scene \"$scene\", kind \"$kind\"): name a scenario of play/ in a file named play"
    exit 1
fi

# The preferences a player would have: stored high scores of several levels and of this one, and the
# sound switched off; or the case's own file.
mkdir "$work/prefs"
prefs=$work/prefs/prefs.json
if [ -f "$case_dir/prefs.json" ]; then
    cp "$case_dir/prefs.json" "$prefs"
else
    {
        echo "{"
        echo '  "CS_Game1HighScore": 700.0,'
        echo '  "CS_GameH5HighScore": 1200.0,'
        echo '  "CS_GameTextTextHighScore": 2000.0,'
        echo '  "CS_GameWordHighScore": 1000.0,'
        echo '  "CS_GameVerticalHighScore": 1500.0,'
        [ -n "$scene" ] && echo "  \"${scene}HighScore\": 400.0,"
        echo '  "SoundVolume": 0.0'
        echo "}"
    } >"$prefs"
fi
cp "$prefs" "$work/prefs.before"
# A store that does not read as JSON is set aside: the menu then shows no best score.
best=$(python3 -c 'import json, sys
try:
    print("%g" % json.load(open(sys.argv[1])).get("CS_GameVerticalHighScore", 0))
except Exception:
    print(0)' "$prefs")

failed_before_play=$failed
sed -e "s|@SCENE@|$scene|g" -e "s|@BEST@|$best|g" "$here/play/$kind.run" >"$work/play.run"
(cd "$work" && "$tiga" run play.run --content "$folder" --prefs "$prefs") >"$work/run.out" 2>"$work/run.err"
run_status=$?
echo "play/$kind.run${scene:+ on $scene}: $(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$work/run.out" | tail -n1)"
if why=$(crashed "$run_status" "$work/run.out" "$work/run.err"); then
    fail "tiga run crashed: $why"
elif [ "$run_status" -ne 0 ]; then
    fail "tiga run of play/$kind.run (scene \"$scene\") did not go as a player should see it"
fi
if [ $failed -ne $failed_before_play ]; then
    echo "  the scenario:"
    sed 's/^/    /' "$work/play.run"
    echo "  its output:"
    sed 's/^/    /' "$work/run.out" "$work/run.err"
fi

# ---- the preferences afterwards

if [ -f "$case_dir/prefs.json" ] && ! python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$case_dir/prefs.json" 2>/dev/null; then
    # A damaged store is kept as it was, under a name of its own, and the player is told.
    if ! cmp -s "$case_dir/prefs.json" "$prefs.damaged"; then
        fail "the damaged preferences were not kept unchanged as prefs.json.damaged"
        ls -l "$work/prefs"
    fi
    grep -q "warning: preferences file .* is damaged" "$work/run.err" ||
        fail "no warning on standard error that the preferences file is damaged"
else
    lost=$(python3 - "$work/prefs.before" "$prefs" <<'EOF'
import json, sys
before = json.load(open(sys.argv[1]))
try:
    after = json.load(open(sys.argv[2]))
except Exception as e:
    print("the store no longer reads: %s" % e)
    sys.exit()
for key, value in before.items():
    if key.endswith("HighScore") and after.get(key, float("-inf")) < value:
        print("%s was %g, is %s" % (key, value, after.get(key, "gone")))
    if key == "SoundVolume" and after.get(key) != value:
        print("%s was %g, is %s" % (key, value, after.get(key, "gone")))
EOF
    )
    [ -z "$lost" ] || fail "the preferences lost what they held: $lost"
fi
for leftover in "$prefs".tmp-*; do
    [ -e "$leftover" ] && fail "a save left its temporary file: $(basename "$leftover")"
done

[ $failed -eq 0 ] && echo "ok"
exit $failed
