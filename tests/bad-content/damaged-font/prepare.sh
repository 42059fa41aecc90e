#!/usr/bin/env bash
# The default font with its glyph outlines overwritten (a disk error, a botched edit): its tables still
# say where every glyph is, so it opens, but no letter can be drawn from it. Made here from the shipped
# font rather than committed as a second copy of it.
set -euo pipefail
font=fonts/Andika-Regular.ttf
tables=$(od -An -tu2 --endian=big -j4 -N2 "$font" | tr -d ' ')
for ((i = 0; i < tables; i++)); do
  entry=$((12 + 16 * i))
  if [ "$(dd if="$font" bs=1 skip="$entry" count=4 2>/dev/null)" = glyf ]; then
    offset=$(od -An -tu4 --endian=big -j$((entry + 8)) -N4 "$font" | tr -d ' ')
    length=$(od -An -tu4 --endian=big -j$((entry + 12)) -N4 "$font" | tr -d ' ')
    head -c "$length" /dev/zero | tr '\0' '\377' |
      dd of="$font" bs=65536 seek="$offset" oflag=seek_bytes conv=notrunc status=none
    exit 0
  fi
done
echo "prepare.sh: $font has no glyf table" >&2
exit 1
