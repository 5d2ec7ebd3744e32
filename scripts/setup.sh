# Sourced by run.sh and test.sh: installs what is missing from Debian's packages, then
# configures and builds into build/.
set -euo pipefail

OSTREL_PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-qpa-plugins qt6-serialport-dev qt6-svg-dev libbenchmark-dev fonts-dejavu-core
  desktop-file-utils appstream liblo-dev)

ostrel_install_missing() {
  local missing=()
  for p in "${OSTREL_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

ostrel_build() {
  local dir="${OSTREL_BUILD_DIR:-build}"
  # Compiler cache hits across checkouts in other folders (a CI clone, a second worktree).
  export CCACHE_BASEDIR="$PWD"
  # With -g the debug info names the working directory, and ccache then hashes it unless told
  # not to: a clone in another folder would miss every entry.
  export CCACHE_NOHASHDIR=1
  # The tests share a precompiled header; ccache caches what uses one only when told to.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${OSTREL_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
