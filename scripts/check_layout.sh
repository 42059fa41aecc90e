#!/usr/bin/env bash
# Checks which folder includes which (docs/architecture.md): prints each include that crosses a line it
# must not, and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

found=0
# forbid FOLDER PATTERN WHY: no source under FOLDER (but its EXCEPT subfolder) may include PATTERN.
forbid() {
    local folder=$1 pattern=$2 why=$3 except=${4:-}
    local hits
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
exit $found
