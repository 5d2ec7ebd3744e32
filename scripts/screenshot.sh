#!/usr/bin/env bash
# Writes docs/screenshot.png: the console connected to the simulator, on its Input page,
# drawn by a real X server (Xvfb) as a desktop would show it. Installs what is missing
# (the build's packages and the few X tools below), builds, then runs both programs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
# Xvfb and its start script, the X tools that click a tab and take the picture, the
# converter from the X picture format to PNG.
SCREENSHOT_PACKAGES=(xvfb xauth xdotool x11-apps netpbm)
ostrel_install_missing "${SCREENSHOT_PACKAGES[@]}"
ostrel_build
bin="${OSTREL_BUILD_DIR:-build}"
out="${1:-docs/screenshot.png}"

work=$(mktemp -d)
sim=""
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT

# The simulator on a free port; its first lines say where.
mkfifo "$work/sim"
"$bin/sim/ostrel-sim" --port 0 >"$work/sim" &
sim=$!
port=""
while read -r kind addr; do
  [ "$kind" = tcp ] && port="${addr##*:}"
  [ "$kind" = ready ] && break
done <"$work/sim"

# The console's settings in a folder of their own: TCP to the simulator.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Ostrel300"
printf '%s\r\n' \
  "VERSION_INI_FILE=3" "Port_Merak=" "IpLocalPort_Merak=10000" "IpRemotePort_Merak=$port" \
  "IpRemoteAddress_Merak=127.0.0.1" "ConType_Merak=ctTCP" "ConMode_Merak=cmVAR" "BaudRate_Merak=9600" \
  "PresetCadreLayerModeAnimation=False" >"$XDG_CONFIG_HOME/Ostrel300/Ostrel300.ini"

cat >"$work/shoot.sh" <<'SHOOT'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the console, waits for its window and the device's
# state, opens the Input page and takes the window's picture.
set -euo pipefail
console=$1
out=$2
QT_QPA_PLATFORM=xcb "$console" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name '^Ostrel300' 2>/dev/null | head -1) || true
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "screenshot: the console's window never showed" >&2; exit 1; }
# The handshake and the full dump take a few seconds on loopback.
sleep 6
# The page tabs run along the top of the window, under the menu bar; the third is Input.
xdotool mousemove --window "$win" 218 33 click 1 >/dev/null 2>&1 || true
sleep 2
xwd -silent -id "$win" | xwdtopnm 2>/dev/null | pnmtopng >"$out"
SHOOT
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$bin/src/console/ostrel300" "$out"
echo "wrote $out"
