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
# The tests' homes go on a memory file system when one has room: the stores
# flush every change to the disk, and the crashes the tests check are the
# file layer's fault seam, not the disk's.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && [ "$(df --output=avail -k /dev/shm | tail -n 1)" -gt 2000000 ]; then
  TMPDIR=$(mktemp -d /dev/shm/zu-tests-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
echo "test: running the tests of $build"
# A binary runs all its tests at once, so the time-out is a binary's.
ctest --test-dir "$build" -j "${ZU_JOBS:-$(nproc)}" --output-on-failure --timeout 600
