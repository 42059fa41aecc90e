#!/usr/bin/env bash
# Builds the question document fuzzer with clang and runs it for FUZZ_SECONDS (60) on a fresh seed corpus.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The fuzzer runtime comes with clang's own runtime package, not with clang.
"$root/scripts/deps.sh" clang libclang-rt-14-dev

case "$root" in
  *[[:space:]\$:]*) echo "fuzz.sh: the checkout's path ($root) has a character ninja cannot take" >&2; exit 2 ;;
esac

# Outputs are named from build/fuzz, where ninja runs. The engine goes into an archive so that only what the reader reaches is linked: the rest of
# platform/ may need libraries the fuzzer has no use for.
mkdir -p "$out/obj"
{
  echo "cxx = clang++"
  echo "cflags = -std=c++20 -Wall -Wextra -O1 -g -fno-omit-frame-pointer" \
       "-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined" \
       "-I$root '-DTIGA_VERSION=\"fuzz\"' '-DTIGA_FUZZ_FIXTURES=\"$root/tests/fixtures\"'"
  echo "rule cxx"
  echo "  command = \$cxx \$cflags -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "rule ar"
  echo "  command = rm -f \$out && ar qcs \$out \$in"
  echo "rule link"
  echo "  command = \$cxx \$cflags \$in -o \$out -lpugixml -lcurl -lpthread"
  platform=()
  for src in "$root"/platform/*.cpp; do
    obj="obj/platform_$(basename "${src%.cpp}").o"
    echo "build $obj: cxx $src"
    platform+=("$obj")
  done
  echo "build obj/libplatform.a: ar ${platform[*]}"
  target=()
  for src in "$root"/quiz/question_document.cpp "$root"/quiz/question_document_walk.cpp "$root"/fuzz/question_document_fuzz.cpp; do
    obj="obj/$(basename "${src%.cpp}").o"
    echo "build $obj: cxx $src"
    target+=("$obj")
  done
  echo "build question_document_fuzz: link ${target[*]} obj/libplatform.a"
} >"$out/build.ninja.new"
# An unchanged file keeps ninja from rebuilding everything for a new timestamp.
if cmp -s "$out/build.ninja.new" "$out/build.ninja"; then rm "$out/build.ninja.new"; else mv "$out/build.ninja.new" "$out/build.ninja"; fi
ninja -C "$out" -j "$jobs" question_document_fuzz

# A fresh corpus every run: libFuzzer adds what it finds to it, and that must stay out of the sources.
corpus="$out/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" "$out/findings"
while IFS= read -r -d '' file; do
  rel="${file#"$root"/}"
  cp "$file" "$corpus/${rel//\//_}"
done < <(find "$root/tests/fixtures" "$root/content/questions" "$root/fuzz/seeds" -type f \
           \( -name '*.xml' -o -path "$root/fuzz/seeds/*" \) -print0)

echo "fuzzing for $seconds s on $(ls "$corpus" | wc -l) seeds; findings go to $out/findings/"
cd "$out"
./question_document_fuzz "$corpus" -dict="$root/fuzz/xml.dict" -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="$out/findings/" -print_final_stats=1 2>&1 | tee "$out/last-run.log"
