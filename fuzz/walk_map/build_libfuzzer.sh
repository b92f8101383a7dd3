#!/bin/sh
# Builds the libFuzzer binary of the walk map target with clang (needs clang-14 or newer):
#   fuzz/walk_map/build_libfuzzer.sh OUT_DIR && OUT_DIR/walk_map_fuzz fuzz/walk_map/corpus
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-fuzz}
cxx=${CXX:-clang++-14}
mkdir -p "$out"
$cxx -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/walk_map/walk_map_fuzz.cpp" "$root/actors/movement/GridFindWay.cpp" "$root"/platform/engine/base/*.cpp \
  $(pkg-config --cflags --libs liblzma) -lpthread -o "$out/walk_map_fuzz"
