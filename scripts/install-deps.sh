#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if missing.
set -euo pipefail

packages=(qt6-base-dev qt6-base-dev-tools libgl-dev cmake g++ make fonts-liberation
          xvfb xauth imagemagick xdg-utils python3 python3-vobject khard
          desktop-file-utils appstream scdoc dpkg-dev groff-base radicale openssl
          qtkeychain-qt6-dev libicu-dev gnome-keyring libsecret-1-0 dbus-daemon
          clang clang-format clang-tidy libclang-rt-14-dev libreoffice-calc-nogui
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
