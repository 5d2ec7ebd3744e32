#!/usr/bin/env bash
# Installs what is missing, builds, starts the device simulator on loopback and shows a
# live monitor of it. Ctrl-C ends both.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ostrel_install_missing
ostrel_build
bin="${OSTREL_BUILD_DIR:-build}"

# The console's settings stay in a folder of this checkout, never the user's own.
export XDG_CONFIG_HOME="$PWD/$bin/run-config"
mkdir -p "$XDG_CONFIG_HOME"

fifo=$(mktemp -u)
mkfifo "$fifo"
"$bin/sim/ostrel-sim" --port 0 >"$fifo" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -f "$fifo"' EXIT
port=""
while read -r kind addr; do
  [ "$kind" = tcp ] && port="${addr##*:}"
  [ "$kind" = ready ] && break
done <"$fifo"
echo "Simulator on 127.0.0.1:$port (tcp and udp). Monitoring; set values from another shell with:"
echo "  $bin/src/cli/ostrel-cli --tcp 127.0.0.1:$port set TAKE 1"
"$bin/src/cli/ostrel-cli" --tcp "127.0.0.1:$port" monitor || true
