#!/usr/bin/env bash
# Builds the development server and the command-line client, starts the
# server on loopback playing the demo organisation (tools/devserver/demo) and
# signs a device in through it with the client: packed, framed, encrypted,
# posted over HTTP, and the replies parsed back. Prints what matters; the
# server's log is shown when something fails.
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
build/tools/devserver/server/zu-devserver --key "$key" --demo tools/devserver/demo \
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
echo "run: demo organisation listening on $address (control: http://$address/control/...)"
send() {
  if ! build/tools/zusend/zu-send --server "$address" --code Services --key "$key" "$@" >"$work/reply" 2>&1; then
    cat "$work/reply" "$work/devserver.log" >&2
    echo "run: $1 $2 failed" >&2
    exit 1
  fi
}
codes=(ApplicationCode=Demo DeviceCode=run-device)
send ApplicationControl ActivateUser "${codes[@]}" UserCode=demo UserPassword=demo-password
echo "run: signed in as demo on run-device"
send ApplicationControl ObtainProfile "${codes[@]}"
echo "run: profile modules: $(sed -n 's/.*ModuleCode = "\(.*\)"/\1/p' "$work/reply" | paste -sd, -)"
send FolderDocumentControl GetRoot "${codes[@]}"
root=$(sed -n 's/.*FolderId = "\(.*\)"/\1/p' "$work/reply" | head -1)
send FolderDocumentControl QueryFolders "${codes[@]}" FilterFolderRecursionDepth=1
echo "run: root folder $root; folders: $(sed -n 's/.*FolderName = "\(.*\)"/\1/p' "$work/reply" | paste -sd, -)"
