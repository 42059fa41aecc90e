#!/usr/bin/env bash
# The content as the web page packs it: the same files, made smaller for a download over a school's
# network. Usage: scripts/web_content.sh CONTENT_DIR OUT_DIR
#
# - fonts keep the Latin letters, accents, punctuation and symbols (English and Indonesian, and the
#   accented names a teacher may type), renamed inside as their licence asks (scripts/web_fonts.py);
# - long sounds (the music loops) become Ogg Vorbis (oggenc, from vorbis-tools); short ones stay WAV;
# - pictures get a palette of their own colours (pngquant), which flat drawings keep without a visible
#   change; a picture that would change too much stays as it is.
# Scenes name pictures and sounds without their extension, so nothing else changes.
set -euo pipefail

src="$1"
out="$2"
for tool in oggenc pngquant; do
  command -v "$tool" >/dev/null || { echo "web_content: $tool is missing (scripts/deps.sh web installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c "import fontTools" 2>/dev/null ||
  { echo "web_content: Debian's python3-fonttools is missing (scripts/deps.sh web installs it)" >&2; exit 1; }

rm -rf "$out.tmp"
mkdir -p "$out.tmp"
cp -R "$src/." "$out.tmp/"

# Every step below rewrites files of the copy in place, which through a link would rewrite what the link
# names (a font of the system, a picture of another checkout). So a linked file becomes a copy of the file
# it names; a linked folder, which the game's index does not follow either, and a link to nothing go.
find "$out.tmp" -type l -print0 | while IFS= read -r -d '' link; do
  if [ -f "$link" ]; then
    cp --remove-destination -- "$(readlink -f -- "$link")" "$link"
  else
    rm -- "$link"
  fi
done

find "$out.tmp" -name '*.ttf' -print0 | xargs -0 -r /usr/bin/python3 "$(dirname "$0")/web_fonts.py"

find "$out.tmp" -name '*.wav' -size +64k -print0 | while IFS= read -r -d '' sound; do
  oggenc -Q -q 3 -o "${sound%.wav}.ogg" "$sound"
  rm "$sound"
done

# pngquant exits 98 or 99 when the result would be larger or too far from the picture: it is kept then.
find "$out.tmp" -name '*.png' -print0 | xargs -0 -r -n 32 -P "$(nproc 2>/dev/null || echo 2)" \
  pngquant --quality=70-95 --speed 1 --strip --force --skip-if-larger --ext .png || true

rm -rf "$out"
mv "$out.tmp" "$out"
