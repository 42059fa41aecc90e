#!/usr/bin/env bash
# The content as the web page packs it: the same files, made smaller for a download over a school's
# network. Usage: scripts/web_content.sh CONTENT_DIR OUT_DIR
#
# - fonts keep the Latin letters, accents, punctuation and symbols (English and Indonesian, and the
#   accented names a teacher may type), through pyftsubset (Debian's fonttools);
# - long sounds (the music loops) become Ogg Vorbis (oggenc, from vorbis-tools); short ones stay WAV;
# - pictures get a palette of their own colours (pngquant), which flat drawings keep without a visible
#   change; a picture that would change too much stays as it is.
# Scenes name pictures and sounds without their extension, so nothing else changes.
set -euo pipefail

src="$1"
out="$2"
for tool in pyftsubset oggenc pngquant; do
  command -v "$tool" >/dev/null || { echo "web_content: $tool is missing (scripts/deps.sh web installs it)" >&2; exit 1; }
done

rm -rf "$out.tmp"
mkdir -p "$out.tmp"
cp -R "$src/." "$out.tmp/"

latin="U+0020-007E,U+00A0-024F,U+0300-036F,U+2000-206F,U+20A0-20BF,U+2100-214F,U+2190-2199,U+2212,U+25CB,U+25CF,U+2605,U+2606,U+2713,U+2714,U+FB00-FB06"
find "$out.tmp" -name '*.ttf' -print0 | while IFS= read -r -d '' font; do
  pyftsubset "$font" --unicodes="$latin" --layout-features='*' --output-file="$font.sub" 2>/dev/null
  mv "$font.sub" "$font"
done

find "$out.tmp" -name '*.wav' -size +64k -print0 | while IFS= read -r -d '' sound; do
  oggenc -Q -q 3 -o "${sound%.wav}.ogg" "$sound"
  rm "$sound"
done

# pngquant exits 98 or 99 when the result would be larger or too far from the picture: it is kept then.
find "$out.tmp" -name '*.png' -print0 | xargs -0 -r -n 32 -P "$(nproc 2>/dev/null || echo 2)" \
  pngquant --quality=70-95 --speed 1 --strip --force --skip-if-larger --ext .png || true

rm -rf "$out"
mv "$out.tmp" "$out"
