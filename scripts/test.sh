#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh [build-dir] [extra cmake options...]
# The default build folder is the one scripts/run.sh builds the app in, with
# the same options, so that either command builds only what the other left.
# ZU_JOBS sets the parallel jobs of build and tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${1:-build}
shift || true
scripts/build.sh "$build" "$@"
echo "test: running the tests of $build"
ctest --test-dir "$build" -j "${ZU_JOBS:-$(nproc)}" --output-on-failure --timeout 300
