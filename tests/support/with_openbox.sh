#!/bin/sh
# Runs a command in an X session of its own: Xvfb on a free display, with openbox as the
# window manager, so that the program's windows meet a real window manager's decisions.
set -eu
. "$(dirname "$0")/wait_for.sh"
run=$(mktemp -d)
xvfb_pid=
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$run"' EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb_pid=$!
wait_for Xvfb "$xvfb_pid" "$run/xvfb.log" test -s "$run/display"
export DISPLAY=":$(cat "$run/display")"
openbox --sm-disable >"$run/openbox.log" 2>&1 &
wm_pid=$!
# openbox manages windows once it has named itself on the root window.
wm_named() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for openbox "$wm_pid" "$run/openbox.log" wm_named
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
