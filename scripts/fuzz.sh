#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60) on a fresh copy of its seeds;
# FUZZ_TARGETS="a b" runs only those. Ends with a line per target; exits 1 when any target found something.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

all_targets=(question_document_fuzz scene_file_fuzz animation_clip_fuzz preferences_fuzz scenario_parser_fuzz import_fuzz picture_fuzz text_layout_fuzz)
targets=()
for wanted in ${FUZZ_TARGETS:-${all_targets[*]}}; do
  wanted="${wanted%_fuzz}_fuzz"
  case " ${all_targets[*]} " in
    *" $wanted "*) targets+=("$wanted") ;;
    *) echo "fuzz.sh: no target $wanted (there are: ${all_targets[*]})" >&2; exit 2 ;;
  esac
done

# The fuzzer runtime comes with clang's own runtime package, not with clang.
"$root/scripts/deps.sh" clang libclang-rt-14-dev

case "$root" in
  *[[:space:]\$:]*) echo "fuzz.sh: the checkout's path ($root) has a character ninja cannot take" >&2; exit 2 ;;
esac

# Outputs are named from build/fuzz, where ninja runs. Each folder goes into an archive so that a target
# links only what it reaches: the rest may need libraries the fuzzer has no use for (SDL comes in only
# for the picture readers, with `extra_cflags` and `extra_libs` set around their archive and target).
mkdir -p "$out/obj"
archive() {  # NAME SOURCE...: compiles the sources and writes the rule for obj/libNAME.a
  local name="$1" objs=() src obj
  shift
  for src in "$@"; do
    obj="obj/${name}_$(basename "${src%.cpp}").o"
    echo "build $obj: cxx $src"
    [ -z "${extra_cflags:-}" ] || echo "  cflags = \$cflags $extra_cflags"
    objs+=("$obj")
  done
  echo "build obj/lib$name.a: ar ${objs[*]}"
}
fuzzer() {  # TARGET ARCHIVE...: the target's own source linked with the archives, dependants first
  local name="$1"
  shift
  echo "build obj/$name.o: cxx $root/fuzz/$name.cpp"
  [ -z "${extra_cflags:-}" ] || echo "  cflags = \$cflags $extra_cflags"
  echo "build $name: link obj/$name.o${*/#/ obj/lib}"
  [ -z "${extra_libs:-}" ] || echo "  libs = $extra_libs"
}
{
  echo "cxx = clang++"
  echo "cflags = -std=c++20 -Wall -Wextra -O1 -g -fno-omit-frame-pointer" \
       "-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined" \
       "-I$root '-DTIGA_VERSION=\"fuzz\"' '-DTIGA_FUZZ_FIXTURES=\"$root/tests/fixtures\"'" \
       "'-DTIGA_FUZZ_DIR=\"$root/fuzz\"' '-DTIGA_CONTENT_DIR=\"$root/content\"'"
  echo "rule cxx"
  echo "  command = \$cxx \$cflags -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "rule ar"
  echo "  command = rm -f \$out && ar qcs \$out \$in"
  echo "rule link"
  echo "  command = \$cxx \$cflags \$in -o \$out -lpugixml -lcurl -lpthread -ldl \$libs"
  # The engine with its headless, download and desktop backends; not sdl/ nor web/.
  archive platform "$root"/platform/*.cpp "$root"/platform/headless/*.cpp "$root"/platform/curl/*.cpp \
    "$root"/platform/desktop/*.cpp
  for folder in common quiz pairs words shell authoring; do archive "$folder" "$root/$folder"/*.cpp; done
  archive app "$root/app/game_types.cpp" "$root/app/scenario_parser.cpp"
  fuzzer question_document_fuzz quiz.a platform.a
  fuzzer scene_file_fuzz app.a shell.a quiz.a pairs.a words.a common.a platform.a
  fuzzer animation_clip_fuzz platform.a
  fuzzer preferences_fuzz platform.a
  fuzzer scenario_parser_fuzz app.a
  fuzzer import_fuzz authoring.a quiz.a common.a platform.a
  # The game's picture readers: libpng, and SDL2_image's JPEG reader, opened while it runs as in the game.
  sdl_cflags="$(pkg-config --cflags sdl2 libpng)" sdl_libs="$(pkg-config --libs sdl2 libpng)"
  extra_cflags="$sdl_cflags" archive pictures "$root/platform/sdl/image_api.cpp" "$root/platform/sdl/png_file.cpp"
  extra_cflags="$sdl_cflags" extra_libs="$sdl_libs" fuzzer picture_fuzz pictures.a platform.a
  # Text layout: the text cache and the fonts, with SDL2_ttf, on the shipped fonts.
  ttf_cflags="$(pkg-config --cflags sdl2 SDL2_ttf) '-DTIGA_SHIPPED_FONTS=\"$root/content/fonts\"'"
  extra_cflags="$ttf_cflags" archive text "$root"/platform/sdl/{text_cache,text_fit,text_tints,font_cache,font_file}.cpp
  extra_cflags="$ttf_cflags" extra_libs="$(pkg-config --libs sdl2 SDL2_ttf)" fuzzer text_layout_fuzz text.a platform.a
} >"$out/build.ninja.new"
# An unchanged file keeps ninja from rebuilding everything for a new timestamp.
if cmp -s "$out/build.ninja.new" "$out/build.ninja"; then rm "$out/build.ninja.new"; else mv "$out/build.ninja.new" "$out/build.ninja"; fi
ninja -C "$out" -j "$jobs" "${targets[@]}"

# Seeds: the project's own files of each kind, and the hand seeds of fuzz/seeds/NAME/.
seed_files() {  # TARGET: prints the seed files, NUL-separated
  local name="${1%_fuzz}" hand="$root/fuzz/seeds/${1%_fuzz}"
  case "$name" in
    question_document)
      find "$root/tests/fixtures" "$root/content/questions" -type f -name '*.xml' -print0
      hand="$root/fuzz/seeds" ;;
    scene_file)
      find "$root/content/scenes" "$root/tests/fixtures" -type f -name '*.json' -path '*/scenes/*' -print0
      find "$root/docs/examples" -type f -name '*.json' -print0 ;;
    animation_clip) find "$root/content/animations" "$root/tests/fixtures" -type f -name '*.json' -path '*/animations/*' -print0 ;;
    preferences) ;;
    scenario_parser) find "$root/tests/scenarios" "$root/tests/authoring" -type f -name '*.run' -print0 ;;
    import) ;;  # made with their first byte below
    picture) find "$root/tests/fixtures/sdl/png" -type f -name '*.png' -print0 ;;
    text_layout) ;;  # the seeds alone
  esac
  [ -d "$hand" ] && find "$hand" -maxdepth 1 -type f -print0
  return 0
}
# The import target reads its first byte as format (0 GIFT, 1 Moodle, 2 TSV) + 3 x kind (quiz, words,
# pairs) + 9 with a content folder: each author's file goes in once per kind, with the folder.
import_seeds() {  # CORPUS
  local file format kind rel
  while IFS= read -r -d '' file; do
    case "$file" in
      *.gift) format=0 ;;
      *.xml) format=1 ;;
      *.tsv) format=2 ;;
      *) continue ;;
    esac
    rel="${file#"$root"/}"
    for kind in 0 1 2; do
      # shellcheck disable=SC2059
      { printf "\\$(printf '%03o' $((format + 3 * kind + 9)))"; cat "$file"; } >"$1/${rel//\//_}.$kind"
    done
  done < <(find "$root/tests/fixtures/import" "$root/docs/examples" -type f \( -name '*.gift' -o -name '*.xml' -o -name '*.tsv' \) -print0)
}
dict_of() {
  case "$1" in
    question_document_fuzz) echo "$root/fuzz/xml.dict" ;;
    preferences_fuzz) echo "$root/fuzz/json.dict" ;;
    *) echo "$root/fuzz/${1%_fuzz}.dict" ;;
  esac
}

run_target() {  # TARGET: one run in build/fuzz/runs/TARGET, its log there, its findings in findings/TARGET
  local name="$1" corpus="$out/corpus/$1" findings="$out/findings/${1%_fuzz}" file rel
  # A fresh corpus every run: libFuzzer adds what it finds to it, and that must stay out of the sources.
  rm -rf "$corpus" "$findings" "$out/tmp/$name"
  mkdir -p "$corpus" "$findings" "$out/tmp/$name" "$out/logs"
  while IFS= read -r -d '' file; do
    rel="${file#"$root"/}"
    cp "$file" "$corpus/${rel//\//_}"
  done < <(seed_files "$name")
  [ "$name" = import_fuzz ] && import_seeds "$corpus"
  # Scratch files go under build/, so a crash leaves them beside its findings and nowhere else.
  (cd "$out" && TMPDIR="$out/tmp/$name" "./$name" "$corpus" -dict="$(dict_of "$name")" -max_total_time="$seconds" \
     -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 >"$out/logs/$name.log" 2>&1) || true
}

echo "fuzzing ${targets[*]} for $seconds s each, $jobs at a time; logs in $out/logs/, findings in $out/findings/"
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  run_target "$name" &
  running=$((running + 1))
done
wait

found=0
printf '%-24s %14s %9s\n' target executions findings
for name in "${targets[@]}"; do
  log="$out/logs/$name.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  # A run that stopped at a finding may not have printed its stats: its last status line tells.
  [ -n "$runs" ] || runs="$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')"
  count="$(find "$out/findings/${name%_fuzz}" -type f | wc -l)"
  # A run that ended with no finding and no stats did not fuzz at all (a crash on start-up, say).
  if [ "$count" -eq 0 ] && ! grep -q '^stat::number_of_executed_units' "$log"; then count="failed (see $log)"; found=1; fi
  [ "$count" = 0 ] || found=1
  printf '%-24s %14s %9s\n' "${name%_fuzz}" "${runs:-0}" "$count"
done
exit "$found"
