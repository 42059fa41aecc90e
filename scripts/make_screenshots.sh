#!/usr/bin/env bash
# Takes the README's screenshots with the software renderer, headless: `make build-release` first.
set -euo pipefail
cd "$(dirname "$0")/.."
"${TIGA:-build/release/tiga}" run scripts/screenshots.run --prefs ""
