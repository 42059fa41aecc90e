#!/usr/bin/env bash
# Checks which folder includes which (docs/architecture.md): prints each include that crosses a line it
# must not, and fails when there is one. The tree is the checkout's, or the folder given (its test).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

found=0
# forbid FOLDER PATTERN WHY: no source under FOLDER (but its EXCEPT subfolder) may include PATTERN.
forbid() {
    local folder=$1 pattern=$2 why=$3 except=${4:-}
    local hits
    [ -d "$folder" ] || return 0
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" |
           { if [ -n "$except" ]; then grep -v "^$except/" || true; else cat; fi; } || true)
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits"
        found=1
    fi
}

forbid platform 'app/|common/|quiz/|words/|pairs/|shell/' "the engine includes no game, common/ or app/"
forbid common 'app/|quiz/|words/|pairs/|shell/' "common/ includes no game and no app/"
forbid platform 'SDL|SDL2/|espeak' "only platform/sdl/ includes SDL and espeak-ng" platform/sdl
forbid platform 'curl/curl' "only platform/curl/ includes libcurl" platform/curl
forbid platform 'emscripten' "only platform/web/ includes emscripten" platform/web
forbid app 'emscripten|SDL' "app/ reaches the browser and the desktop through platform/ only"
for game in quiz words pairs shell common authoring; do
    [ -d "$game" ] || continue
    forbid "$game" 'SDL|SDL2/|espeak|curl/curl|emscripten|platform/sdl/|platform/curl/|platform/web/' "$game/ reaches no backend"
done
for game in quiz words pairs shell; do
    [ -d "$game" ] || continue
    others=$(echo quiz words pairs shell app | tr ' ' '\n' | grep -vx "$game" | sed 's|$|/|' | paste -sd'|')
    forbid "$game" "$others" "$game/ includes no other game and no app/"
done
forbid authoring 'app/|words/|pairs/|shell/' "authoring/ builds on the engine and the quiz's documents, not on app/ or the other games"
for folder in platform common quiz words pairs shell; do
    forbid "$folder" 'authoring/' "$folder/ includes none of the authors' tools"
done

# report WHY HITS: prints a rule's offending includes, when there are any.
report() {
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2"
        found=1
    fi
}
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
# The engine's own files (platform/ itself, not its backend folders) include no backend.
if [ -d platform ]; then
    report "the engine's core includes no backend folder" \
        "$(grep -nE --include='*.h' --include='*.cpp' "${include_line}platform/(sdl|curl|web|desktop|headless)/" platform/*.h platform/*.cpp 2>/dev/null || true)"
fi
# app/ sees the desktop through its four headers that name no SDL type.
if [ -d app ]; then
    report "app/ reaches the desktop through desktop_player.h, screenshot.h, picture_colour.h and font_check.h only" \
        "$(grep -rnE --include='*.h' --include='*.cpp' "${include_line}platform/sdl/" app |
           grep -vE '"platform/sdl/(desktop_player|screenshot|picture_colour|font_check)\.h"' || true)"
fi
exit $found
