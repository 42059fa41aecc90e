#!/usr/bin/env bash
# Renders the web page's icons (web/icon-192.png, web/icon-512.png) from web/icon.svg, our own drawing,
# with rsvg-convert (Debian's librsvg2-bin). The PNG files are committed; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../web"
for size in 192 512; do rsvg-convert -w "$size" -h "$size" icon.svg -o "icon-$size.png"; done
