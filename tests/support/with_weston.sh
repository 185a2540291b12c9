#!/bin/sh
# Runs a command as a client of a Wayland compositor of its own (weston, headless: no
# keyboard, no pointer), in a throw-away runtime folder: the program's windows meet a real
# xdg-shell compositor, which ends a client that answers a configure wrongly.
set -eu
. "$(dirname "$0")/wait_for.sh"
run=$(mktemp -d)
weston_pid=
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; rm -rf "$run"' EXIT
chmod 700 "$run"
export XDG_RUNTIME_DIR="$run"
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
    --no-config >"$run/weston.log" 2>&1 &
weston_pid=$!
# The socket is there once weston listens.
wait_for weston "$weston_pid" "$run/weston.log" test -S "$run/wayland-test"
unset DISPLAY
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
# Qt's Wayland plug-in and libwayland-client leave some allocations behind at exit, in a
# module unloaded by then (no frame to suppress): the leak check of the sanitizer build is
# left to the other tests here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# The headless compositor has no seat (no keyboard, no pointer), and Qt 6.4's Wayland text
# input then reaches for the missing seat when a focused line edit paints its cursor. A
# desktop always has a seat; the test takes the plain input method instead.
export QT_IM_MODULE=none
"$@"
