#!/usr/bin/env bash
# Plays the start menu in a real window on a private X server and expects a clean end: exit 0, and
# nothing on standard error but the game's own warnings (no sound library lines, no leak report).
set -euo pipefail
tiga="$1"
content="$2"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps.sh installs it)"; exit 1; }

work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/server.log"; exit 1; }

status=0
env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY DISPLAY=":$(cat "$work/display")" \
  "$tiga" --frames 90 --prefs "" --content "$content" 2>"$work/err" || status=$?
cat "$work/err"
[ "$status" -eq 0 ] || { echo "tiga ended with $status"; exit 1; }
if grep -vE '^warning: no (sound|speech): ' "$work/err" | grep -q .; then
  echo "standard error holds more than the game's own sound warnings"
  exit 1
fi
echo "a clean window run"
