#!/usr/bin/env bash
# Start-up, memory and idle figures of the desktop player under Xvfb, each beside its reference:
#   cold start to the first frame: tiga beside the bare SDL2 program (and any command given as arguments);
#   peak resident memory while a quiz level plays; CPU time while the start menu sits idle.
# Usage: bench/startup.sh [REFERENCE_COMMAND...]   (run `make build-release` and build plain_window first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
tiga="$build/tiga"
plain="$build/bench/plain_window"
for tool in Xvfb hyperfine /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "startup.sh needs $tool (Debian: xvfb, hyperfine, time)"; exit 1; }
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1

echo "== cold start to the first frame"
commands=("$tiga --frames 1 --prefs ''" "$plain")
for reference in "$@"; do commands+=("$reference"); done
hyperfine -N --warmup 3 --runs 30 "${commands[@]}"

echo "== peak resident memory (KiB)"
printf 'tiga, a quiz level for 600 frames: '
/usr/bin/time -f "%M" "$tiga" --scene CS_Game1 --frames 600 --prefs "" 2>&1 >/dev/null | tail -1
printf 'bare SDL2 window: '
/usr/bin/time -f "%M" "$plain" 2>&1 >/dev/null | tail -1
for reference in "$@"; do
  printf '%s: ' "$reference"
  # shellcheck disable=SC2086  # a reference command is words, as hyperfine takes it
  /usr/bin/time -f "%M" $reference 2>&1 >/dev/null | tail -1
done

echo "== the start menu sitting idle for 10 s: CPU seconds (user system)"
timeout -s INT 10 /usr/bin/time -f "%U %S" "$tiga" --prefs "" 2>&1 >/dev/null | tail -1 || true

# Playing for real needs a press on Start: xdotool gives it, where it is installed.
if command -v xdotool >/dev/null; then
  echo "== a quiz question playing for 5 s (the clock running): peak resident memory, share of one core"
  setsid /usr/bin/time -f "%M KiB peak" -o /tmp/tiga-startup-$$.time "$tiga" --scene CS_Game1 --prefs "" >/dev/null 2>&1 &
  sleep 1.5
  pid=$(pgrep -n -f "$tiga --scene CS_Game1")
  read -r wx wy ww wh < <(xdotool search --pid "$pid" | head -1 | xargs -I{} xdotool getwindowgeometry --shell {} |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
  # The start button's centre, canvas (960, 310) of 1920 x 1080 (y up), through the window's letterbox.
  scale=$(awk -v w="$ww" -v h="$wh" 'BEGIN{s=w/1920; if (h/1080 < s) s=h/1080; print s}')
  cx=$(awk -v x="$wx" -v w="$ww" -v s="$scale" 'BEGIN{printf "%d", x + (w - 1920*s)/2 + 960*s}')
  cy=$(awk -v y="$wy" -v h="$wh" -v s="$scale" 'BEGIN{printf "%d", y + (h - 1080*s)/2 + (1080-310)*s}')
  xdotool mousemove "$cx" "$cy" click 1
  sleep 1
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  before=$(ticks); sleep 5; after=$(ticks)
  kill -TERM "$pid"; sleep 1
  awk -v t=$((after - before)) -v hz="$hz" 'BEGIN{printf "%.1f %% of one core\n", 100 * t / hz / 5}'
  cat /tmp/tiga-startup-$$.time; rm -f /tmp/tiga-startup-$$.time
fi
