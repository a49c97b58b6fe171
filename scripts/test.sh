#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh [build-dir] [extra cmake options...]
# ZU_JOBS sets the parallel jobs of build and tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${1:-build}
shift || true
jobs=${ZU_JOBS:-$(nproc)}
mkdir -p "$build"
log="$build/build.log"
echo "test: building in $build (output in $log)"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZU_WERROR=ON "$@" &&
       cmake --build "$build" -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "test: the build in $build failed" >&2
  exit 1
fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300
