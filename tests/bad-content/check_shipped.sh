#!/usr/bin/env bash
# What `tiga check` says of the shipped content, copied as a case copies it: the findings that are not a
# case's own (run_case.sh). The suite writes it once for all the cases (tests/CMakeLists.txt).
# Usage: check_shipped.sh TIGA CONTENT OUT
set -u
if [ $# -ne 3 ]; then
    echo "usage: $0 TIGA CONTENT OUT" >&2
    exit 2
fi
tiga=$1
content=$2
out=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/bad-content.shipped.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/content" && cp -R "$content/." "$work/content/" || exit 1
# Its exit status is not the baseline's: a finding of the shipped content is only set aside.
"$tiga" check "$work/content" >"$work/check.out" 2>&1
mv "$work/check.out" "$out"
