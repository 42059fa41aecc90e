#!/usr/bin/env bash
# SIGTERM and SIGINT end a game in a real window (a private X server) as closing the window does: exit 0
# within a few seconds, nothing on standard error but the game's own warnings. SIGTERM comes to quiz levels
# that started fetching their questions from a named pipe nobody writes to (which once held the quitting
# game for ever) and from a server that never answers.
set -euo pipefail
tiga="$1"
content="$2"
. "$(dirname "$0")/private_x.sh"

work="$(mktemp -d)"
game=""
silent=""
trap '[ -n "$game" ] && kill -KILL "$game" 2>/dev/null; [ -n "$silent" ] && kill "$silent" 2>/dev/null; kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
server=""
start_private_x 1280x720

# The shipped content, and a level that presses its own Start button (an animation event) to fetch from
# the pipe.
mkdir "$work/content"
cp -R "$content/." "$work/content/"
mkfifo "$work/content/questions/never.xml"
cat >"$work/content/animations/press_start.json" <<'CLIP'
{ "length": 0.5, "events": [ { "time": 0.3, "call": "StartGame" } ] }
CLIP
# A server that takes the request and never answers: with no time limit, that fetch waits until stopped.
python3 -c 'import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept()[0]); open(sys.argv[1], "a").write("asked\n")' "$work/asked" >"$work/port" &
silent=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
level() {  # NAME ADDRESS
    cat >"$work/content/scenes/$1.json" <<LEVEL
{
  "extends": "bases/quiz",
  "set": { "GameController/ZuvoGameController.xmlWebAddress": "$2",
           "GameController/ZuvoGameController.xmlLoadTimeout": 0 },
  "objects": [ { "name": "Starter", "components": [ { "type": "ZuvoLoadLevel" },
      { "type": "Animation", "clip": "animations/press_start", "playAutomatically": true } ] } ]
}
LEVEL
}
level Signal_Pipe "file://$work/content/questions/never.xml"
level Signal_Silent "http://127.0.0.1:$(cat "$work/port")/questions.xml"

failed=0
# Plays SCENE in a window, sends SIGNAL after a while, and expects a clean end within five seconds.
stops() {  # SIGNAL SCENE
    local signal=$1 scene=$2 status=0
    # A job of a script starts with SIGINT ignored, which the game leaves so; a terminal's game has it.
    env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY DISPLAY=":$(cat "$work/display")" python3 -c \
      'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
      "$tiga" --scene "$scene" --prefs "$work/prefs.json" --content "$work/content" 2>"$work/err" &
    game=$!
    sleep 3
    kill -"$signal" "$game"
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then
        echo "SIG$signal on $scene: still running 5 s later"
        failed=1
        return
    fi
    wait "$game" || status=$?
    game=""
    cat "$work/err"
    if [ "$status" -ne 0 ]; then
        echo "SIG$signal on $scene: tiga ended with $status"
        failed=1
    elif grep -vE '^warning: no (sound|speech): |: warning: the question document can.t be fetched: not a regular file' \
        "$work/err" | grep -q .; then
        echo "SIG$signal on $scene: standard error holds more than the game's own warnings"
        failed=1
    else
        echo "SIG$signal on $scene: a clean end"
    fi
}
stops TERM Signal_Pipe
stops TERM Signal_Silent
[ -s "$work/asked" ] || { echo "the silent server was never asked: the level did not fetch"; failed=1; }
stops INT CS_StartMenu
exit $failed
