#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [build-dir] [seconds-per-target]
# Each target's output goes to <build-dir>/logs/<target>.log and crash inputs
# to <build-dir>/crashes/; a failing target's log tail is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${1:-build-fuzz}
seconds=${2:-60}
mkdir -p "$build"
log="$build/build.log"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZU_FUZZ=ON -DZU_BENCH=OFF \
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF &&
       cmake --build "$build" -j "$(nproc)" --target zu_fuzz; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "fuzz: the build failed" >&2
  exit 1
fi

mkdir -p "$build/crashes" "$build/logs"
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  inputs=("$corpus")
  [ -d "$seeds" ] && inputs+=("$seeds")
  output="$build/logs/$name.log"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$name-" \
       "${inputs[@]}" >"$output" 2>&1; then
    tail -n 80 "$output" >&2
    echo "fuzz: $name failed; crash inputs are in $build/crashes/" >&2
    exit 1
  fi
  echo "fuzz: $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$output" || echo 'done')"
done
echo "fuzz: every target ran without a crash"
