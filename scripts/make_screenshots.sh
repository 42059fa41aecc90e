#!/usr/bin/env bash
# Takes the README's screenshots with the software renderer, headless: `make build-release` first.
set -euo pipefail
cd "$(dirname "$0")/.."
"${TIGA:-build/release/tiga}" run scripts/screenshots.run --prefs ""
# The start menu as the desktop shows it, the game's own banner advert along the bottom once it has loaded.
"${TIGA:-build/release/tiga}" --screenshot docs/screenshots/start-menu-banner-1280x720.png --size 1280x720 --frames 120 --prefs ""
