#!/usr/bin/env bash
# Builds the libFuzzer targets into the sanitizer build (scripts/build.sh
# --asan, the one the sanitized tests run in) and runs each for a bounded
# time, as many at once as there are cores.
#   scripts/fuzz.sh [build-dir] [seconds-per-target]
# Each target's output goes to <build-dir>/logs/<target>.log and crash inputs
# to <build-dir>/crashes/; a failing target's log tail is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${1:-build-asan}
seconds=${2:-60}
scripts/build.sh "$build" --asan --target zu_fuzz

mkdir -p "$build/crashes" "$build/logs"
# One target: its corpus, its seeds, a line saying how it went.
run_target() {
  local build=$1 seconds=$2 target=$3
  local name corpus seeds output
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  local inputs=("$corpus")
  [ -d "$seeds" ] && inputs+=("$seeds")
  output="$build/logs/$name.log"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$name-" \
       "${inputs[@]}" >"$output" 2>&1; then
    tail -n 80 "$output" >&2
    echo "fuzz: $name failed; crash inputs are in $build/crashes/" >&2
    return 1
  fi
  echo "fuzz: $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$output" || echo 'done')"
}
export -f run_target
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz target was built in $build" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets for $seconds s each, ${ZU_JOBS:-$(nproc)} at a time"
if ! printf '%s\n' "${targets[@]}" |
     xargs -P "${ZU_JOBS:-$(nproc)}" -I{} bash -c 'run_target "$@"' _ "$build" "$seconds" {}; then
  echo "fuzz: a target failed" >&2
  exit 1
fi
echo "fuzz: every target ran without a crash"
