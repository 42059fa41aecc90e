#!/usr/bin/env bash
# Checks the licence list of a content folder (default: content/) against its files: every picture, sound
# and font file, and every border file beside a picture (images/**.json), has a row in LICENSES.md, no row names a file that is not there, and no file has two rows.
# A row is a table row whose first cell is a path under the folder in backquotes. Prints one line per
# fault, then a count, and fails when there is a fault.
#
#     scripts/check_licences.sh [CONTENT_FOLDER]
set -euo pipefail
content=${1:-"$(dirname "$0")/../content"}
list="$content/LICENSES.md"

if [ ! -f "$list" ]; then
    echo "$list: no licence list"
    exit 1
fi

# The files that need a row, as paths under the content folder.
mapfile -t files < <(cd "$content" && find . -type f \( -iname '*.png' -o -iname '*.jpg' -o -iname '*.jpeg' \
    -o -iname '*.wav' -o -iname '*.ogg' -o -iname '*.mp3' -o -iname '*.ttf' -o -iname '*.otf' \
    -o -path './images/*' -iname '*.json' \) |
    sed 's|^\./||' | LC_ALL=C sort)
# The files that the rows name, one line per row.
mapfile -t rows < <(sed -nE 's/^\|[[:space:]]*`([^`]+)`[[:space:]]*\|.*/\1/p' "$list" | LC_ALL=C sort)

problems=0
fault() {
    echo "$1"
    problems=$((problems + 1))
}

lines() { [ $# -eq 0 ] || printf '%s\n' "$@"; }

while read -r file; do
    fault "$file: no row in LICENSES.md"
done < <(LC_ALL=C comm -23 <(lines "${files[@]}") <(lines "${rows[@]}" | uniq))

while read -r row; do
    [ -f "$content/$row" ] || fault "$row: named in LICENSES.md, but there is no such file"
done < <(lines "${rows[@]}" | uniq)

while read -r row; do
    fault "$row: two rows in LICENSES.md"
done < <(lines "${rows[@]}" | uniq -d)

if [ $problems -eq 0 ]; then
    echo "${#files[@]} files listed in LICENSES.md, no problems"
else
    echo "${#files[@]} files, $problems problems"
fi
[ $problems -eq 0 ]
