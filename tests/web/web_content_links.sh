#!/usr/bin/env bash
# The web page's content steps (scripts/web_content.sh) on a content folder whose font, picture and sound
# are links to files outside it: the files linked to are left byte for byte as they were, the packed copy
# holds the made-smaller files themselves, and a linked folder and a link to nothing are left out.
# Usage: web_content_links.sh WEB_CONTENT_SCRIPT CONTENT_DIR (the shipped content, for a real font and
# picture). Exit 77 (skipped) when a tool the steps need is missing.
set -euo pipefail

script="$1"
content="$2"
for tool in oggenc pngquant; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/deps.sh web installs it)"; exit 77; }
done
/usr/bin/python3 -c "import fontTools" 2>/dev/null ||
  { echo "skipped: Debian's python3-fonttools is missing (scripts/deps.sh web installs it)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tiga-web-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/outside/animals" "$work/content/fonts" "$work/content/images" "$work/content/sounds"
cp "$content/fonts/Andika-Regular.ttf" "$work/outside/font.ttf"
cp "$content/images/ui/star.png" "$work/outside/star.png"
cp "$content/sounds/music_menu.wav" "$work/outside/music.wav"
cp "$content/images/ui/cross.png" "$work/outside/animals/cat.png"
ln -s "$work/outside/font.ttf" "$work/content/fonts/Linked.ttf"
ln -s ../../outside/star.png "$work/content/images/star.png"
ln -s "$work/outside/music.wav" "$work/content/sounds/music.wav"
ln -s "$work/outside/animals" "$work/content/images/animals"
ln -s "$work/outside/gone.png" "$work/content/images/gone.png"
(cd "$work/outside" && sha256sum font.ttf star.png music.wav animals/cat.png) > "$work/before"

"$script" "$work/content" "$work/packed"

failed=0
fail() { echo "FAIL: $*"; failed=1; }
(cd "$work/outside" && sha256sum --quiet -c "$work/before") || fail "a file outside the content folder was changed"
[ -e "$work/outside/music.wav" ] || fail "the linked sound's file was removed"
for rel in fonts/Linked.ttf images/star.png sounds/music.ogg; do
  if [ -L "$work/packed/$rel" ] || [ ! -f "$work/packed/$rel" ]; then fail "$rel: expected a file of the packed content, found a link or nothing"; fi
done
[ "$(stat -c %s "$work/packed/fonts/Linked.ttf")" -lt "$(stat -c %s "$work/outside/font.ttf")" ] ||
  fail "fonts/Linked.ttf: expected the font made smaller"
for rel in images/animals images/gone.png sounds/music.wav; do
  if [ -e "$work/packed/$rel" ] || [ -L "$work/packed/$rel" ]; then fail "$rel: expected to be left out of the packed content"; fi
done
if [ -n "$(find "$work/packed" -type l)" ]; then fail "links left in the packed content: $(find "$work/packed" -type l)"; fi
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "the files linked to are unchanged; the packed content holds files, not links"
