#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again:
# it only asks apt for what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-mixer-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri
    libbullet-dev nlohmann-json3-dev libimgui-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb libxtst-dev
    fonts-dejavu-core
    locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
