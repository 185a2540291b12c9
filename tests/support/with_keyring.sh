#!/bin/sh
# Runs a command inside a private D-Bus session with a desktop secret store of its own
# (gnome-keyring, its keyrings in a throw-away folder, unlocked), so tests of the real
# secret store never touch the person's keyrings.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'keyring for the tests' | gnome-keyring-daemon --unlock --components=secrets)"
"$@"
