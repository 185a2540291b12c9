#!/bin/sh
# A Wayland compositor that dies while an entry is being typed ends the program (Qt's
# Wayland connection cannot be taken up again); what was typed is in the recovery copy,
# and the next start takes it over. Runs the program (its path is the argument) under
# weston's X11 backend on an Xvfb of its own, so that keys come from xdotool as from a
# keyboard.
set -eu
. "$(dirname "$0")/../support/wait_for.sh"
program=$1
run=$(mktemp -d)
xvfb_pid= weston_pid= program_pid=
cleanup() {
    for pid in $program_pid $weston_pid $xvfb_pid; do kill "$pid" 2>/dev/null || :; done
    rm -rf "$run"
}
trap cleanup EXIT
chmod 700 "$run"
fail() {
    echo "FAIL: $*" >&2
    for log in "$run"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb_pid=$!
wait_for Xvfb "$xvfb_pid" "$run/xvfb.log" test -s "$run/display"
export DISPLAY=":$(cat "$run/display")"
export XDG_RUNTIME_DIR="$run" HOME="$run/home" XDG_DATA_HOME="$run/home/share"
export XDG_CONFIG_HOME="$run/home/config" QT_IM_MODULE=none VELMORA_RECOVERY_MS=100
export QT_LOGGING_RULES="velmora.timing.info=true;velmora.asking.info=true"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/velmora"

weston --backend=x11-backend.so --socket=wayland-lost --width=1000 --height=700 \
    --no-config >"$run/weston.log" 2>&1 &
weston_pid=$!
wait_for weston "$weston_pid" "$run/weston.log" test -S "$run/wayland-lost"

WAYLAND_DISPLAY=wayland-lost QT_QPA_PLATFORM=wayland "$program" >"$run/first.log" 2>&1 &
program_pid=$!
painted() { grep -q "list painted" "$run/first.log"; }
wait_for "the program" "$program_pid" "$run/first.log" painted
# The list has the keyboard: Tab to the add button, Space adds an entry, five Tabs reach
# its first name.
xdotool key --delay 100 Tab space Tab Tab Tab Tab Tab
xdotool type --delay 50 Zzyzx
kept() { grep -q Zzyzx "$data/Velmora.recover" 2>/dev/null; }
wait_for "the recovery copy" "$program_pid" "$run/first.log" kept

kill -9 "$weston_pid"
wait "$weston_pid" 2>/dev/null || :
weston_pid=
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -ne 0 ] || fail "the program ended as if nothing had happened"
kept || fail "the typed name is not in the recovery copy"
grep -q Zzyzx "$data/Velmora.dat" 2>/dev/null && fail "the data file was written without the person"

# The next start, on X11 now: the question comes, Return takes the copy over, and ending
# the session saves it.
QT_QPA_PLATFORM=xcb "$program" >"$run/second.log" 2>&1 &
program_pid=$!
asked() { grep -q "a choice, waiting for the person" "$run/second.log"; }
wait_for "the recovery question" "$program_pid" "$run/second.log" asked
# The dialog is shown (no window manager here: it takes the keyboard itself) before Return.
shown() { xdotool search --sync --onlyvisible --name "." >/dev/null 2>&1; }
shown
xdotool key Return
changed() { grep -q "list painted" "$run/second.log"; }
wait_for "the window after the question" "$program_pid" "$run/second.log" changed
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=
grep -q Zzyzx "$data/Velmora.dat" || fail "the taken-over entry was not saved"
[ ! -e "$data/Velmora.recover" ] || fail "the recovery copy stayed after it was taken over"
echo "PASS: the typed name survived the compositor"
