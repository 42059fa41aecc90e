#!/usr/bin/env bash
# The desktop player's figures under Xvfb, each beside its floor, in one run:
#   first frame      `tiga --frames 1` beside bench/plain_window, a bare SDL2 + SDL2_ttf program that draws
#                    four rectangles and a text (medians of 30 cold starts each): at most 1.2x;
#   quiz question    CS_Game1 with a question's clock running: the share of one core over 5 s, and the
#                    frames a second (`tiga --stats`): at most 5 % at 60 (+-1) frames a second;
#   idle menu        the start menu sitting for 8 s: under 1 % of one core;
#   memory           the peak resident memory of the quiz run: under 40 MB.
# Usage: bench/startup.sh [REFERENCE_COMMAND...]   (build first: make build-release, and the plain_window
# target; BUILD=DIR for another build). Any command given is timed beside the two cold starts.
# Exits 1 when a figure misses its floor. Needs Debian's xvfb, hyperfine, xdotool and time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
tiga="$build/tiga"
plain="$build/bench/plain_window"
for tool in Xvfb hyperfine xdotool /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "startup.sh needs $tool (Debian: xvfb, hyperfine, xdotool, time, python3)"; exit 1; }
done
for program in "$tiga" "$plain"; do
  [ -x "$program" ] || { echo "startup.sh: no $program (make build-release; cmake --build $build --target plain_window)"; exit 1; }
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1
hz=$(getconf CLK_TCK)
failed=0

# One line per figure: what, the figure, its floor, and whether it holds.
report() {  # name figure floor holds(0/1)
  local verdict=ok
  [ "$4" = 1 ] || { verdict=MISSED; failed=1; }
  printf '%-16s %-52s %-22s %s\n' "$1" "$2" "$3" "$verdict"
}
holds() { python3 -c "import sys; sys.exit(0 if $1 else 1)" && echo 1 || echo 0; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() { python3 -c "print(round(100 * $1 / $hz / $2, 2))"; }  # ticks seconds -> % of one core

# ---- the first frame
commands=("$tiga --frames 1 --prefs ''" "$plain")
for reference in "$@"; do commands+=("$reference"); done
hyperfine -N --warmup 3 --runs 30 --export-json "$work/start.json" "${commands[@]}" >/dev/null
read -r tigaMs plainMs < <(python3 -c "
import json; r = json.load(open('$work/start.json'))['results']
print(' '.join(str(round(x['median'] * 1000, 1)) for x in r[:2]))")
ratio=$(python3 -c "print(round($tigaMs / $plainMs, 2))")
report "first frame" "tiga ${tigaMs} ms, bare window ${plainMs} ms: ${ratio}x" "at most 1.2x" "$(holds "$ratio <= 1.2")"
for reference in "$@"; do
  ms=$(python3 -c "
import json; r = json.load(open('$work/start.json'))['results']
print(round([x for x in r if x['command'] == '''$reference'''][0]['median'] * 1000, 1))")
  printf '%-16s %s\n' "" "$reference: $ms ms"
done

# ---- a quiz question with its clock running, and the memory of playing it
setsid /usr/bin/time -f "%M" -o "$work/quiz.time" "$tiga" --scene CS_Game1 --prefs "" --stats 2>"$work/quiz.err" >/dev/null &
sleep 1.5
pid=$(pgrep -n -f "$tiga --scene CS_Game1")
read -r wx wy ww wh < <(xdotool search --pid "$pid" | head -1 | xargs -I{} xdotool getwindowgeometry --shell {} |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
# The start button's centre, canvas (960, 310) of 1920 x 1080 (y up), through the window's letterbox.
scale=$(awk -v w="$ww" -v h="$wh" 'BEGIN{s=w/1920; if (h/1080 < s) s=h/1080; print s}')
cx=$(awk -v x="$wx" -v w="$ww" -v s="$scale" 'BEGIN{printf "%d", x + (w - 1920*s)/2 + 960*s}')
cy=$(awk -v y="$wy" -v h="$wh" -v s="$scale" 'BEGIN{printf "%d", y + (h - 1080*s)/2 + (1080-310)*s}')
xdotool mousemove "$cx" "$cy" click 1
sleep 1.5  # the question comes in
before=$(ticks "$pid"); sleep 5; after=$(ticks "$pid")
kill -TERM "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
sleep 0.3
core=$(share $((after - before)) 5)
stats=$(grep "frames in" "$work/quiz.err" || echo "no --stats line")
perSecond=$(sed -n 's/.* (\([0-9.]*\) a second),.*/\1/p' <<<"$stats")
report "quiz question" "${core} % of one core at ${perSecond:-?} frames a second" "at most 5 % at 60" \
  "$(holds "$core <= 5 and abs(${perSecond:-0} - 60) <= 1")"
printf '%-16s %s\n' "" "${stats#tiga: }"
peak=$(python3 -c "print(round($(tail -1 "$work/quiz.time") / 1024, 1))")
report "memory" "${peak} MB at most while the quiz played" "under 40 MB" "$(holds "$peak < 40")"

# ---- the start menu sitting idle
"$tiga" --prefs "" >/dev/null 2>&1 &
pid=$!
sleep 2  # past the start
before=$(ticks "$pid"); sleep 8; after=$(ticks "$pid")
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
idle=$(share $((after - before)) 8)
report "idle menu" "${idle} % of one core" "under 1 %" "$(holds "$idle < 1")"

exit $failed
