#!/usr/bin/env bash
# The app's main job: builds the development server and the app, starts the
# server on loopback playing the demo organisation (tools/devserver/demo),
# and runs zu-app on the demo bundle (tools/devserver/demo/bundle) with the
# actions of scripts/run-demo.txt, printing what a person would see after
# each. The server's log is shown when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The same build as scripts/test.sh, so that the tests build only the rest.
scripts/build.sh build --target zu-devserver --target zu-app

work=$(mktemp -d)
# The key is the demo bundle's "ServicesEncryptionKey".
build/tools/devserver/server/zu-devserver --key demo-key --demo tools/devserver/demo \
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
echo "run: demo organisation listening on $address"
# The organisation cannot be reached for the first two tries of the form the
# script sends through the outbox: its connection closes unanswered.
curl -sS -H 'X-Zu-Control: 1' -d '' "http://$address/control/fail?operation=Post&count=2&drop=1" >/dev/null
# The clock skips the idle waits (the outbox's next try among them), so the
# run takes as long as its work.
echo "run: zu-app on tools/devserver/demo/bundle with scripts/run-demo.txt"
echo
if ! ZU_HOME="$work/home" ZU_BUNDLE=tools/devserver/demo/bundle \
     build/src/app/zu-app/zu-app --server "$address" --script scripts/run-demo.txt --skip-idle-time; then
  cat "$work/devserver.log" >&2
  echo "run: zu-app could not do every line of scripts/run-demo.txt" >&2
  exit 1
fi
kill "$server"
wait "$server" || true
echo "run: $(sed -n 's/^zu-devserver: stopped after \(.*\)/the app sent \1 to the demo organisation/p' "$work/devserver.log")"
echo "run: the pictures of each step are build/screens/run-*.png (scripts/run-demo.txt names them)"
