#!/usr/bin/env bash
# Installs the Debian 12 packages truckbay builds, plays and tests with, and only
# those that are missing, so that a second run costs nothing and needs no root.
# Usage: scripts/setup-deps.sh [--ci]   (--ci adds what only .ci/run needs)
set -euo pipefail

packages=(
  # build
  g++ make cmake pkg-config
  # libraries the game links
  libsdl2-dev libepoxy-dev libimgui-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libpng-dev libtinygltf-dev fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils
  # the check that the trucks' prefabs are what tools/assetgen/truck_prefabs.py writes
  python3
  # the windowed game under a virtual X server with Mesa's software OpenGL
  xvfb xauth libgl1-mesa-dri libglx-mesa0
)
case "${1:-}" in
  "") ;;
  # CI's second build: clang with its sanitizer and libFuzzer runtimes (of the same version).
  --ci) packages+=(clang libclang-rt-dev) ;;
  *) echo "usage: scripts/setup-deps.sh [--ci]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A machine that has just booted often has an automatic upgrade holding apt's lock: wait for
# it rather than fail the set-up.
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
