#!/usr/bin/env bash
# Builds the app, starts the development server on loopback and sends one
# request through it with the command-line client: packed, framed, encrypted,
# posted over HTTP, and the reply parsed back and printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The build speaks only when it fails.
mkdir -p build
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build -j "$(nproc)" --target zu-devserver zu-send; } >build/run-build.log 2>&1; then
  cat build/run-build.log >&2
  echo "run: the build failed" >&2
  exit 1
fi

work=$(mktemp -d)
export ZU_HOME="$work/home"
key="run-demo-key"
build/tools/devserver/server/zu-devserver --key "$key" --fixtures tools/devserver/fixtures \
  --port-file "$work/port" >"$work/devserver.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
if [ ! -s "$work/port" ]; then
  cat "$work/devserver.log" >&2
  echo "run: the development server did not start" >&2
  exit 1
fi
address="127.0.0.1:$(cat "$work/port")"
echo "run: development server listening on $address"
echo "run: sending DocumentControl LoadDocuments (encrypted with the connection key)"
build/tools/zusend/zu-send --server "$address" --code Services --key "$key" \
  DocumentControl LoadDocuments ApplicationCode=Demo DeviceCode=device-1 OrganisationCode=ORG FolderId=ROOT
