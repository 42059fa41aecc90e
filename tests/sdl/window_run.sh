#!/usr/bin/env bash
# Plays the start menu in a real window on a private X server and expects a clean end: exit 0, and
# nothing on standard error but the game's own warnings (no sound library lines, no leak report).
set -euo pipefail
tiga="$1"
content="$2"
. "$(dirname "$0")/private_x.sh"

work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
server=""
start_private_x 1024x768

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
