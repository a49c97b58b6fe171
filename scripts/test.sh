#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh [build-dir] [extra cmake options...]
# The default build folder is the one scripts/run.sh builds the app in, with
# the same options, so that either command builds only what the other left.
# ZU_JOBS sets the parallel jobs of build and tests (default: every core);
# ZU_CTEST_ARGS adds options to ctest (a test selection, for example).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${1:-build}
shift || true
scripts/build.sh "$build" "$@"
echo "test: running the tests of $build"
# shellcheck disable=SC2086
ctest --test-dir "$build" -j "${ZU_JOBS:-$(nproc)}" --output-on-failure --timeout 300 ${ZU_CTEST_ARGS:-}
