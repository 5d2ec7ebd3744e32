#!/usr/bin/env bash
# Installs what is missing, builds, starts the device simulator on loopback and opens the
# console connected to it. Closing the console (or Ctrl-C) ends both.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ostrel_install_missing
ostrel_build
bin="${OSTREL_BUILD_DIR:-build}"

# The console's settings stay in a folder of this checkout, never the user's own.
export XDG_CONFIG_HOME="$PWD/$bin/run-config"
settings="$XDG_CONFIG_HOME/Ostrel300/Ostrel300.ini"
mkdir -p "$(dirname "$settings")"

# Starts the simulator on port $1 (0: any free one) and sets $sim and $port; false if it
# cannot open the port. Its start lines come through a FIFO that is removed as soon as
# both ends are open, so an interrupted run leaves nothing in /tmp.
start_sim() {
  local dir kind addr
  dir=$(mktemp -d)
  mkfifo "$dir/out"
  "$bin/sim/ostrel-sim" --port "$1" >"$dir/out" &
  sim=$!
  exec 3<"$dir/out"
  rm -rf "$dir"
  port=""
  while read -r kind addr <&3; do
    [ "$kind" = tcp ] && port="${addr##*:}"
    [ "$kind" = ready ] && return 0
  done
  wait "$sim" 2>/dev/null || true
  return 1
}
trap 'kill $sim 2>/dev/null || true' EXIT

# The port the settings already name, so that they need not change from one run to the next.
saved=""
[ -f "$settings" ] && saved=$(sed -n 's/^IpRemotePort_Merak=\([0-9]*\)\r\?$/\1/p' "$settings")
if [ -n "$saved" ] && start_sim "$saved" 2>/dev/null; then
  :
else
  start_sim 0
  # The console connects to the simulator over TCP on loopback.
  printf '%s\r\n' \
    "VERSION_INI_FILE=3" "Port_Merak=" "IpLocalPort_Merak=10000" "IpRemotePort_Merak=$port" \
    "IpRemoteAddress_Merak=127.0.0.1" "ConType_Merak=ctTCP" "ConMode_Merak=cmVAR" "BaudRate_Merak=9600" \
    "PresetCadreLayerModeAnimation=False" >"$settings"
fi

echo "Simulator on 127.0.0.1:$port (tcp and udp). Change the device from another shell, e.g.:"
echo "  $bin/src/cli/ostrel-cli --tcp 127.0.0.1:$port set VERV 43"
"$bin/src/console/ostrel300"
