#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when missing.
set -euo pipefail

# lld: the linker, three times as fast as ld on the test binaries. llvm:
# llvm-symbolizer on PATH, for file and line in sanitizer and fuzzer reports;
# tzdata: the time zones tests format dates in. curl: scripts/run.sh asks
# the demo organisation through its control surface.
packages=(
  build-essential cmake ninja-build ccache lld pkg-config clang libclang-rt-14-dev llvm python3 tzdata curl
  zlib1g-dev libxml2-dev nettle-dev libplist-dev libcurl4-openssl-dev libcpp-httplib-dev
  libminizip-dev libicu-dev libjpeg62-turbo-dev libfreetype-dev libharfbuzz-dev libpng-dev fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
