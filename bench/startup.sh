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
