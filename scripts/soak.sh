#!/usr/bin/env bash
# The soak (docs/soak.md): builds the dev build (AddressSanitizer and UndefinedBehaviorSanitizer), then
# plays each game from its menu with three seeds for SOAK_SECONDS (600) of game time each, JOBS runs at
# once (default: the number of cores). Prints per game the minutes played, the presses, the scenes
# visited and the findings; exits 1 when there is any. TIGA=PATH plays another build's tiga instead,
# without building.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${SOAK_SECONDS:-600}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
games=(quiz:CS_Quiz pairs:CS_Pairs words:CS_Words)
seeds=(1 2 3)

case "$seconds" in
  '' | *[!0-9]* | 0) echo "soak.sh: SOAK_SECONDS takes a whole number of seconds from 1, not \"$seconds\"" >&2; exit 2 ;;
esac

tiga="${TIGA:-}"
if [ -z "$tiga" ]; then
  cd "$root"
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs" --target tiga
  tiga="$root/build/dev/tiga"
fi

logs="$(mktemp -d "${TMPDIR:-/tmp}/tiga-soak.XXXXXX")"
# The sanitizer holds freed memory back (its quarantine, 256 MB by default) to catch late uses. Filling
# it raises the resident memory by about twice its size, which a long run's memory watch would take for
# a leak: 16 MB keeps that well below the watch's allowance. Its own leak check at exit stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

play() {  # GAME MENU SEED: one monkey run, its report, its stderr and its exit code in the logs
  local base="$logs/$1.$3"
  set +e
  "$tiga" run --monkey "$seconds" --seed "$3" --scene "$2" --content "$root/content" >"$base.out" 2>"$base.err"
  echo $? >"$base.rc"
}

echo "soak: ${#games[@]} games x ${#seeds[@]} seeds x $seconds s of game time, $jobs at once; logs in $logs"
running=0
for game in "${games[@]}"; do
  for seed in "${seeds[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    play "${game%%:*}" "${game#*:}" "$seed" &
    running=$((running + 1))
  done
done
wait

findings=0
for game in "${games[@]}"; do
  name="${game%%:*}"
  echo
  echo "$name (from ${game#*:}):"
  # Played seconds, presses and scenes from the reports; whatever a run could not report is a finding.
  awk '
    /^monkey: seed / { played += $4 }
    /^presses: / { presses += $2 }
    /^  [A-Za-z0-9_]+: entered [0-9]+ times?, / {
      scene = substr($1, 1, length($1) - 1)
      if (!(scene in times)) order[++scenes] = scene
      times[scene] += $3
      spent[scene] += $5
    }
    END {
      printf "  game minutes played: %.1f\n  presses: %d\n  scenes visited:\n", played / 60, presses
      for (k = 1; k <= scenes; ++k)
        printf "    %s: entered %d %s, %.1f min\n", order[k], times[order[k]], times[order[k]] == 1 ? "time" : "times", spent[order[k]] / 60
    }' "$logs/$name".*.out
  game_findings=0
  for seed in "${seeds[@]}"; do
    base="$logs/$name.$seed"
    rc="$(cat "$base.rc")"
    lines="$(grep -h -E '^finding at ' "$base.out" || true)"
    sanitizer="$(grep -h -m 3 -E 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$base.out" "$base.err" || true)"
    if [ -n "$lines" ]; then
      while IFS= read -r line; do echo "  $line"; game_findings=$((game_findings + 1)); done <<<"$lines"
    fi
    replay="    replay: tiga run --monkey $seconds --seed $seed --scene ${game#*:}"
    if [ -n "$sanitizer" ]; then
      while IFS= read -r line; do echo "  seed $seed: sanitizer: $line"; done <<<"$sanitizer"
      echo "$replay"
      game_findings=$((game_findings + 1))
    fi
    if [ "$rc" != 0 ] && [ -z "$lines" ] && [ -z "$sanitizer" ]; then
      echo "  seed $seed: the run ended with exit $rc (the last lines of $base.err:)"
      tail -n 5 "$base.err" | sed 's/^/    /'
      echo "$replay"
      game_findings=$((game_findings + 1))
    fi
  done
  echo "  findings: $game_findings"
  findings=$((findings + game_findings))
done

echo
if [ "$findings" -gt 0 ]; then
  echo "soak: $findings findings; each run's report and stderr are in $logs (replay: the report's last line)"
  exit 1
fi
rm -rf "$logs"
echo "soak: no findings"
