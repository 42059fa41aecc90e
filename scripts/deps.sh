#!/usr/bin/env bash
# Installs the Debian packages that the build needs and that are missing; touches nothing already installed.
# Packages named as arguments are wanted as well (the fuzzer's clang, for one); the word `web` stands for
# what the browser build and its tests need: emscripten, the tools that pack the page's content, the
# source packages' unpacker, node with npm, and Chromium for the page test.
set -euo pipefail

web=(emscripten dpkg-dev python3-fonttools vorbis-tools pngquant chromium)
# A node that is not Debian's (nodesource's, say) brings its own npm; Debian's comes without it.
command -v npm >/dev/null || web+=(npm)

extra=()
for wanted in "$@"; do
  if [ "$wanted" = web ]; then extra+=("${web[@]}"); else extra+=("$wanted"); fi
done

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev
  libespeak-ng-dev espeak-ng-data
  libpugixml-dev libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  hunspell hunspell-en-gb hunspell-id
  python3-jsonschema
  xvfb
  "${extra[@]}"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
