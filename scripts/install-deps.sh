#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if missing.
set -euo pipefail

packages=(qt6-base-dev qt6-base-dev-tools libgl-dev cmake g++ make fonts-liberation
          xvfb xauth imagemagick xdg-utils)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
