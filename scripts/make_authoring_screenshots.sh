#!/usr/bin/env bash
# Takes docs/authoring.md's screenshots: the steps of the guide done on a copy of the content folder,
# then the levels played headless, and the live-reload bar in a window under Xvfb (xvfb-run and xwd, from
# the packages xvfb and x11-apps). `make build-release` first.
set -euo pipefail
cd "$(dirname "$0")/.."
tiga=$(realpath "${TIGA:-build/release/tiga}")
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
cp -r content "$tmp/content"
c="$tmp/content"

"$tiga" new quiz MyAnimals --from docs/examples/animals.gift --content "$c"
"$tiga" new pairs Colours --from docs/examples/colours.tsv --content "$c"
"$tiga" new words AnimalWords --from docs/examples/animal_words.tsv --title "Animal words" --content "$c"
cp docs/examples/MyMenu.json "$c/scenes/MyMenu.json"
"$tiga" check "$c" | tail -1
"$tiga" run scripts/authoring_screenshots.run --content "$c" --prefs "" >/dev/null

# Live reload: the window plays the pairs level; a slip in its file brings up the bar over it.
shot=docs/screenshots/authoring-reload-error-1280x720.png
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$0" --watch --scene Colours --content "$1" --prefs "" --size 1280x720 --no-ads &
    sleep 3
    sed -i "s/\(YemoGameController.time\": \)[0-9]*/\1\"ninety\"/" "$1/scenes/Colours.json"
    sleep 2
    xwd -root -silent -out "$2/screen.xwd"
    kill %1' "$tiga" "$c" "$tmp"
python3 scripts/xwd_to_png.py "$tmp/screen.xwd" "$shot"
echo "wrote docs/screenshots/authoring-*.png"
