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
mkdir -p "$XDG_CONFIG_HOME/Ostrel300"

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

# The console connects to the simulator over TCP on loopback.
printf '%s\r\n' \
  "VERSION_INI_FILE=3" "Port_Merak=" "IpLocalPort_Merak=10000" "IpRemotePort_Merak=$port" \
  "IpRemoteAddress_Merak=127.0.0.1" "ConType_Merak=ctTCP" "ConMode_Merak=cmVAR" "BaudRate_Merak=9600" \
  "PresetCadreLayerModeAnimation=False" >"$XDG_CONFIG_HOME/Ostrel300/Ostrel300.ini"

echo "Simulator on 127.0.0.1:$port (tcp and udp). Change the device from another shell, e.g.:"
echo "  $bin/src/cli/ostrel-cli --tcp 127.0.0.1:$port set VERV 43"
"$bin/src/console/ostrel300"
