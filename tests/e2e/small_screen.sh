#!/bin/sh
# The main window at 200 % (Qt's scaling) on a laptop's 1366 x 768 screen,
# under openbox: it is taller than the screen at that scale, so it opens
# within the screen with a scroll bar, and its lowest boxes are reached by
# scrolling: a click on Edit8 once scrolled to the end puts the keys there.
#
# Usage: small_screen.sh CONVERSOR_BINARY
# Exit 77 (skipped) when the program, openbox or a tool is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    for tool in xvfb-run Xvfb xdotool xclip xprop xwininfo python3 openbox; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    export LC_ALL=C.UTF-8
    exec xvfb-run -a -s "-screen 0 1366x768x24" sh "$0" --inside "$bin"
fi
bin=$2
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2

pid=
wm_pid=
fail() {
    echo "FAIL: $*"
    exit 1
}
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    return 0
}
trap cleanup EXIT

# Runs the command until it succeeds, at most 30 seconds.
poll() {
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -lt 300 ] || return 1
        sleep 0.1
    done
}

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll wm_running || fail "openbox did not start"

# The client area's top-left corner and size on the screen: X Y W H.
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# The frame's extents: LEFT RIGHT TOP BOTTOM.
extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | sed 's/,//g'; }
framed() { [ -n "$(extents "$1")" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The outer frame lies wholly on the 1366 x 768 screen.
on_screen() {
    set -- $(client "$1") $(extents "$1")
    [ $(($1 - $5)) -ge 0 ] && [ $(($2 - $7)) -ge 0 ] \
        && [ $(($1 + $3 + $6)) -le 1366 ] && [ $(($2 + $4 + $8)) -le 768 ]
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
box_text() {
    printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
    key ctrl+a ctrl+c
    copied='nothing copied'
    i=0
    while [ "$copied" = 'nothing copied' ] && [ $i -lt 300 ]; do
        sleep 0.1; i=$((i + 1))
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    done
    printf '%s' "$copied"
}

timeout 120 "$bin" &
pid=$!
form1=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | sed -n 1p)
[ -n "$form1" ] || fail "the main window did not appear"
poll framed "$form1" || fail "the main window was not framed"
poll on_screen "$form1" || fail "the main window reaches off the screen: $(client "$form1"), frame $(extents "$form1")"
poll is_active "$form1" || fail "the main window is not active"

# Scrolled to the end with the wheel over the client area: the client
# area's bottom is then the bottom of the 411 design pixels (no horizontal
# bar), and Edit8 (272,384, 169 x 21) lies 16.5 of them above it, twice
# as many screen pixels.
set -- $(client "$form1")
xdotool mousemove --sync $(($1 + $3 / 2)) $(($2 + $4 / 2))
xdotool click --repeat 30 --delay 20 5
python3 "$here/settle.py" "$form1" || fail "no answer after the scroll"
xdotool mousemove --sync $(($1 + 356 * 2)) $(($2 + $4 - 33)) click 1
python3 "$here/settle.py" "$form1" || fail "no answer after the click"
key ctrl+a
xdotool type --delay 20 "8"
# Edit8 is the last of the tab cycle: Shift+Tab goes to Edit7, Tab back.
key shift+Tab
xdotool type --delay 20 "7"
key Tab
[ "$(box_text)" = 8 ] || fail "the click at Edit8's place did not reach Edit8"

python3 "$here/close_window.py" "$form1"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS"
