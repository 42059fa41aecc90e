#!/usr/bin/env bash
# Builds the libraries of the web build for the browser, from Debian's source packages, into
# build/web-deps/prefix. Each library is built once: a stamp file marks it done, so a second run only
# checks. Needs Debian's emscripten (scripts/deps.sh web brings it).
#
# emscripten's own SDL2 "ports" are fetched from the network at build time; these are built instead from
# the same sources Debian builds its packages from, fetched with apt-get through the project's own list
# (scripts/web/apt), without touching the machine's apt configuration.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
src="$deps/src"
stamps="$deps/stamps"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# shellcheck source=scripts/web_env.sh
source "$root/scripts/web_env.sh"

mkdir -p "$prefix" "$src" "$stamps" "$deps/apt/lists/partial"

packages=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer pugixml nlohmann-json3)

apt_get() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$root/scripts/web/apt" \
    -o Dir::State::Lists="$deps/apt/lists" -o Debug::NoLocking=1 "$@"
}

# The unpacked source folder of a package ("libsdl2" -> build/web-deps/src/libsdl2-2.26.5+dfsg).
source_of() {
  local dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | head -n 1)
  [ -n "$dir" ] || { echo "web_deps: no source of $1 under $src" >&2; exit 1; }
  echo "$dir"
}

fetch_sources() {
  local wanted=()
  for p in "${packages[@]}"; do
    find "$src" -maxdepth 1 -mindepth 1 -type d -name "$p-[0-9]*" | grep -q . || wanted+=("$p")
  done
  [ ${#wanted[@]} -eq 0 ] && return
  echo "web_deps: fetching the sources of ${wanted[*]}"
  apt_get update >/dev/null
  (cd "$src" && apt_get source "${wanted[@]}" >/dev/null)
}

common_cmake=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
)

cmake_build() {  # NAME [cmake options...]
  local name="$1"; shift
  local dir build
  dir=$(source_of "$name")
  build="$deps/build/$name"
  rm -rf "$build"
  emcmake cmake -S "$dir" -B "$build" "${common_cmake[@]}" "$@" >"$deps/$name.log" 2>&1 \
    || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$deps/$name.log" 2>&1 || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
  cmake --install "$build" >>"$deps/$name.log" 2>&1 || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
}

build_zlib() {
  local dir
  dir=$(source_of zlib)
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a \
    && emmake make install) >"$deps/zlib.log" 2>&1 || { tail -n 30 "$deps/zlib.log" >&2; exit 1; }
}

build_libpng1.6() { cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF; }

build_freetype() {
  cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

build_libsdl2() { cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF -DSDL_TEST=OFF; }

build_libsdl2-ttf() { cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF; }

build_libsdl2-image() {
  cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BACKEND_STB=OFF
}

# WAV, and Ogg Vorbis through the decoder that comes inside SDL2_mixer's source (the page packs its music
# as Ogg: scripts/web_content.sh).
build_libsdl2-mixer() {
  cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
}

build_pugixml() { cmake_build pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fexceptions; }

build_nlohmann-json3() { cmake_build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON; }

# A stamp holds the text of the step that built the library, so that a changed option builds it again.
fetch_sources
for p in "${packages[@]}"; do
  recipe=$(declare -f "build_$p" | sha256sum | cut -c1-16)
  [ "$(cat "$stamps/$p" 2>/dev/null)" = "$recipe" ] && continue
  echo "web_deps: building $p"
  start=$(date +%s)
  "build_$p"
  echo "$recipe" >"$stamps/$p"
  echo "web_deps: $p built in $(( $(date +%s) - start )) s"
done
