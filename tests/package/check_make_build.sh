#!/usr/bin/env bash
# check_make_build.sh SOURCE_DIR WORK_DIR ARTGEN
# Configures Podium with CMake's default generator, Make, and builds the art:
# Ninja makes the folder of every output by itself and Make does not, so a
# rule that forgets to make its folder builds with one and fails with the
# other. One picture of each kind of rule is looked for afterwards. The art
# is made with the generator ARTGEN that the ordinary build made: compiling
# it again with Make proves nothing about the art's rules and cost minutes.
set -euo pipefail
src="$1"
work="$2"
artgen="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder of its own, kept between runs so that Make's own
# up-to-date checks make a second run quick; what it built is removed first,
# so that every output folder is made again.
rm -rf "$work/bin"
cmake -S "$src" -B "$work" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPODIUM_BUILD_TESTS=OFF -DPODIUM_BUILD_BENCH=OFF -DPODIUM_ARTGEN_EXECUTABLE="$artgen" >"$work.configure.log" 2>&1 ||
  { cat "$work.configure.log"; fail "configure with Unix Makefiles"; }
cmake --build "$work" --target podium_art -- -j"$(nproc)" >"$work.build.log" 2>&1 ||
  { tail -40 "$work.build.log"; fail "building the art with Make"; }

for f in data/bq/good/flower.png art/palette/background.png art/palette/background@2x.png \
         art/sprites/group1.gif data/voice/风铃.WAV 使用帮助.doc Help.rtf; do
  [[ -s "$work/bin/$f" ]] || fail "Make built no $f"
done
echo "The art builds with Unix Makefiles"
