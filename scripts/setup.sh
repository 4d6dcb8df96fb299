#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, only when one is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ninja-build
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev libpixman-1-dev
  libbox2d-dev
  nlohmann-json3-dev libcli11-dev
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
