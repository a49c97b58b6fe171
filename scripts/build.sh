#!/usr/bin/env bash
# Configures and builds one build folder the way every script does, so that
# the app's run and the tests share one build: g++ with warnings as errors,
# line-level debug information. Says what it is doing: a line per stage and
# the build's progress at each tenth; the whole output goes to
# <build-dir>/build.log and is printed when the build fails.
#   scripts/build.sh build-dir [--asan|--tsan] [cmake options...] [--target name...]
# --asan builds with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz targets included; --tsan with clang under ThreadSanitizer.
# ZU_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    targets+=(--target "$2")
    shift 2
  elif [ "$1" = --asan ] || [ "$1" = --tsan ]; then
    options+=(-DCMAKE_BUILD_TYPE=Debug -DZU_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    if [ "$1" = --asan ]; then options+=(-DZU_SANITIZE=ON -DZU_FUZZ=ON); else options+=(-DZU_TSAN=ON); fi
    shift
  else
    options+=("$1")
    shift
  fi
done
jobs=${ZU_JOBS:-$(nproc)}

# Paths in the cache's keys are relative to the clone. Only a clone in the
# same folder finds its objects there, though: the batch files CMake writes
# name each source by its absolute path.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The precompiled headers are built during the build, just before the sources
# that use them, and carry no macros of their own that the cache must read.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# A miss compiles once: the compiler's own list of included files replaces a
# separate preprocessor run.
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}

mkdir -p "$build"
log="$build/build.log"
echo "build: configuring $build"
if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZU_WERROR=ON "${options[@]}" \
     >"$log" 2>&1; then
  cat "$log" >&2
  echo "build: configuring $build failed" >&2
  exit 1
fi
what="everything"
[ ${#targets[@]} -gt 0 ] && what=$(printf '%s ' "${targets[@]}" | sed 's/--target //g; s/ $//')
echo "build: compiling $what in $build with $jobs jobs"
# Ninja's status line starts "[done/total]"; one line each tenth is enough.
if ! NINJA_STATUS="[%f/%t] " cmake --build "$build" -j "$jobs" "${targets[@]}" 2>&1 | tee -a "$log" |
     awk -v build="$build" '
       match($0, /^\[[0-9]+\/[0-9]+\]/) {
         split(substr($0, 2, RLENGTH - 2), n, "/")
         tenth = int(n[1] * 10 / n[2])
         if (tenth > shown) { shown = tenth; printf "build: %s %d%% (%d of %d steps)\n", build, tenth * 10, n[1], n[2]; fflush() }
       }'; then
  tail -n 200 "$log" >&2
  echo "build: the build in $build failed (whole output in $log)" >&2
  exit 1
fi
echo "build: $build is up to date"
