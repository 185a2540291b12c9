#!/bin/sh
# Runs a command in an X session of its own: Xvfb on a free display, with openbox as the
# window manager, so that the program's windows meet a real window manager's decisions.
set -eu
run=$(mktemp -d)
xvfb_pid=
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$run"' EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$run/display" ]; do
    i=$((i + 1))
    if [ "$i" -gt 200 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$run/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
export DISPLAY=":$(cat "$run/display")"
openbox --sm-disable >"$run/openbox.log" 2>&1 &
wm_pid=$!
# openbox manages windows once it has named itself on the root window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    if [ "$i" -gt 200 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "openbox did not start:" >&2
        cat "$run/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
