#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "build" (scripts/run.sh) what
# building and running the program needs; with "test" (scripts/test.sh) also the tests'
# tools: the peers that read our files, the servers, the sanitizer build, the linters.
set -euo pipefail

packages=(qt6-base-dev qt6-base-dev-tools libgl-dev cmake g++ make fonts-liberation
          xdg-utils scdoc qtkeychain-qt6-dev libicu-dev libsecret-1-0
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n qt6-image-formats-plugins)
if [[ "${1:-test}" == test ]]; then
    packages+=(xvfb xauth imagemagick python3 python3-vobject khard vdirsyncer desktop-file-utils
               appstream dpkg-dev groff-base radicale xandikos php-cli php-sabre-dav php-sqlite3 openssl gnome-keyring dbus-daemon
               clang clang-format clang-tidy libclang-rt-14-dev libreoffice-calc-nogui
               weston qt6-wayland openbox x11-utils xdotool
               python3-gi gir1.2-ebookcontacts-1.2 libkf5contacts-dev pkg-config)
fi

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
