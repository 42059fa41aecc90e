#!/usr/bin/env bash
# An author's round trip: a GIFT file imported as a question document, made a level with `tiga new`, put
# on a menu of the author's own, the folder checked, and the level played by a scenario from that menu. Works on a copy of the content folder.
# usage: round_trip.sh TIGA CONTENT_DIR FILE.gift SCENARIO.run
set -euo pipefail
tiga=$1 content=$2 gift=$3 scenario=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$content" "$tmp/content"
"$tiga" import gift "$gift" -o "$tmp/animals.xml" --content "$tmp/content"
"$tiga" new quiz ImportedAnimals --from "$tmp/animals.xml" --content "$tmp/content"
# A menu of the class's own, as docs/authoring.md makes one, with the new level on its first card.
cat >"$tmp/content/scenes/MyClass.json" <<'JSON'
{
  "extends": "bases/quiz_menu",
  "set": {
    "Canvas/Title/Text.text": "My class",
    "Canvas/Levels/Button1/ZuvoLoadLevel.levelName": "ImportedAnimals",
    "Canvas/Levels/Button1/Text/Text.text": "Animals"
  }
}
JSON
if ! "$tiga" check "$tmp/content" >"$tmp/check.txt"; then
    grep -v "warning:" "$tmp/check.txt"
    exit 1
fi
"$tiga" run "$scenario" --content "$tmp/content" --prefs ""
