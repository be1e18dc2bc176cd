#!/bin/sh
# The program under a real window manager on a virtual X display: where the
# windows land, the fixed border that still maximises, the start states,
# minimising and restoring with the author window open, the author window's
# missing taskbar entry, and the error box that is never left minimised.
# Places are read with xwininfo and xprop, states with xprop WM_STATE.
#
# Usage: window_manager.sh CONVERSOR_BINARY openbox|xfwm4
# Exit 77 (skipped) when the program, the window manager or a tool is
# missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    wm=${2:-openbox}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    tools="xvfb-run Xvfb xdotool xclip xprop xwininfo python3 $wm"
    # xfwm4 reads its settings over D-Bus.
    [ "$wm" = xfwm4 ] && tools="$tools dbus-run-session"
    for tool in $tools; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    # The point as decimal separator: the initial X is then no number, which
    # gives the error box.
    export LC_ALL=C.UTF-8
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$bin" "$wm"
fi
bin=$2
wm=$3
export QT_QPA_PLATFORM=xcb

pid=
wm_pid=
fail() {
    echo "FAIL ($wm): $*"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    return 0
}
trap cleanup EXIT

# Runs the command until it succeeds, at most 30 seconds: two builds on
# the machine can hold the window manager or the program back for seconds.
poll() {
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -lt 300 ] || return 1
        sleep 0.1
    done
}

case $wm in
    openbox)
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
        ;;
    xfwm4)
        # The window manager itself is ended at the close, so that its
        # session bus, and the accessibility bus it starts, end with it.
        pid_file=$(mktemp)
        dbus-run-session -- sh -c 'echo $$ > "$1"; exec xfwm4 --compositor=off --sm-client-disable' \
            sh "$pid_file" >/dev/null 2>&1 &
        i=0
        until [ -s "$pid_file" ]; do
            i=$((i + 1)); [ $i -lt 100 ] || fail "xfwm4 did not start"
            sleep 0.1
        done
        wm_pid=$(cat "$pid_file")
        rm -f "$pid_file"
        ;;
    *) echo "unknown window manager $wm"; exit 2 ;;
esac
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
i=0
until wm_running; do
    i=$((i + 1)); [ $i -lt 300 ] || fail "the window manager did not start"
    sleep 0.1
done

# The first window with this exact title, mapped or not.
window() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        id=$(timeout 10 xdotool search --sync --name "^$1\$" 2>/dev/null | sed -n 1p)
        [ -n "$id" ] && { echo "$id"; return 0; }
    done
    return 1
}
# The same among the mapped windows (Qt's hidden group leader carries the
# program's name too).
shown_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p
}
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
is_state() { [ "$(wm_state "$1")" = "$2" ]; }
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
has_net_state() { net_state "$1" | grep -q "$2"; }
lacks_net_state() { ! has_net_state "$1" "$2"; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
hidden() { ! viewable "$1"; }
# The client area's top-left corner and size on the screen: X Y W H.
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# The frame's extents: LEFT RIGHT TOP BOTTOM.
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
# The outer top-left corner, frame included: X,Y.
outer() {
    set -- $(client "$1") $(extents "$1")
    echo "$(($1 - $5)),$(($2 - $7))"
}
size_is() { [ "$(client "$1" | cut -d' ' -f3-)" = "$2" ]; }
# Conditions that poll() tries again: each reads the window anew.
outer_is() { [ "$(outer "$1")" = "$2" ]; }
managed() { [ -n "$(wm_state "$1")" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Whether the first window is stacked above the second, as the window
# manager lists them (bottom to top).
above() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | tr ' ' '\n' \
        | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" \
              '$1 == a {ia = NR} $1 == b {ib = NR} END {exit !(ia && ib && ia > ib)}'
}
double_click_title() {
    set -- $(client "$1") $(extents "$1")
    xdotool mousemove --sync $(($1 + $3 / 2)) $(($2 - $7 / 2)) click --repeat 2 --delay 80 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
# The text of the entry box that has the focus, through the clipboard.
box_text() {
    printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
    key ctrl+a ctrl+c
    copied='nothing copied'
    i=0
    while [ "$copied" = 'nothing copied' ] && [ $i -lt 100 ]; do
        sleep 0.1; i=$((i + 1))
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    done
    printf '%s' "$copied"
}
start() {
    # The timeout only keeps a hung program from hanging the test run.
    timeout 120 "$bin" "$@" &
    pid=$!
    form1=$(window Form1) || fail "no main window"
    poll managed "$form1" || fail "the main window was not managed"
}
quit() {
    python3 "$here/close_window.py" "$form1"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status"
}

# --- 5: started minimised, the window is mapped iconic.
for option in --minimized --iconic; do
    start "$option"
    poll is_state "$form1" Iconic || fail "$option: WM_STATE is $(wm_state "$form1")"
    xdotool windowactivate "$form1"
    poll is_state "$form1" Normal || fail "$option: not restored"
    quit
done

# --- 4: started maximised, it covers the screen.
start --maximized
poll has_net_state "$form1" _NET_WM_STATE_MAXIMIZED_VERT || fail "--maximized: $(net_state "$form1")"
has_net_state "$form1" _NET_WM_STATE_MAXIMIZED_HORZ || fail "--maximized: $(net_state "$form1")"
set -- $(client "$form1")
[ "$3" -gt 541 ] && [ "$4" -gt 429 ] || fail "--maximized: client area $3 x $4"
quit

start
poll viewable "$form1" || fail "the main window is not shown"
poll is_active "$form1" || fail "the main window is not active"

# --- 3: the outer top-left corner is at the designed place.
expected=148,106
poll outer_is "$form1" "$expected" || fail "main window at $(outer "$form1"), not $expected"

# --- 7: the author window has no taskbar entry of its own, and lands at its
# place too.
key alt+i; key d
form2=$(window Form2) || fail "the author window did not open"
poll viewable "$form2" || fail "the author window is not shown"
poll outer_is "$form2" 109,109 || fail "author window at $(outer "$form2")"
poll has_net_state "$form2" _NET_WM_STATE_SKIP_TASKBAR || fail "author window state: $(net_state "$form2")"
lacks_net_state "$form1" _NET_WM_STATE_SKIP_TASKBAR || fail "main window state: $(net_state "$form1")"

# --- 6: the main window active with Edit8 focused; minimised, the author
# window goes too; restored, both come back and the keys go to Edit8.
# Made active by a click into Edit8 (client 272,384), below the author
# window.
set -- $(client "$form1")
xdotool mousemove --sync $(($1 + 272 + 40)) $(($2 + $4 - 411 + 384 + 10)) click 1
poll is_active "$form1" || fail "the main window could not be activated"
key ctrl+a
xdotool type --delay 20 "77"
xdotool windowminimize "$form1"
poll is_state "$form1" Iconic || fail "minimised: WM_STATE is $(wm_state "$form1")"
# WM_STATE changes when openbox starts its iconify animation; a restore
# asked for while the frame is still shrinking leaves it stuck part way.
# Minimised is done once the frame is gone.
poll hidden "$form1" || fail "the minimised main window is still shown"
poll hidden "$form2" || fail "the author window stayed when the main window was minimised"
xdotool windowactivate "$form1"
poll is_state "$form1" Normal || fail "not restored"
poll viewable "$form2" || fail "the author window did not come back"
poll outer_is "$form1" "$expected" || fail "restored at $(outer "$form1"), not $expected"
poll is_active "$form1" || fail "after the restore $(xdotool getactivewindow) is active, not the main window"
sleep 0.5
is_active "$form1" || fail "the activation went to $(xdotool getactivewindow) after the restore"

# --- 6b: after the restore, one click on the part of the author window
# that the main window leaves visible (its left edge) brings it forward
# and makes it active, and it stays so once the program and the window
# manager have handled the click.
set -- $(client "$form2")
xdotool mousemove --sync $(($1 + 12)) $(($2 + 150)) click 1
python3 "$here/settle.py" "$form2" || fail "no answer after the click on the author window"
is_active "$form2" || fail "a click on the author window left $(xdotool getactivewindow) active"
above "$form2" "$form1" || fail "a click on the author window left the main window on top"
# Back to the main window, whose Edit8 still has the keys.
xdotool windowactivate "$form1"
poll is_active "$form1" || fail "the main window could not be activated again"
[ "$(box_text)" = 77 ] || fail "the keys do not reach Edit8 after the restore"

# The author window minimised by itself, having no taskbar entry, takes the
# whole program along; restored, both are back.
xdotool windowminimize "$form2"
poll is_state "$form1" Iconic || fail "minimising the author window left the main window $(wm_state "$form1")"
poll hidden "$form1" || fail "the main window minimised with the author window is still shown"
poll hidden "$form2" || fail "the minimised author window is still shown (WM_STATE $(wm_state "$form2"))"
xdotool windowactivate "$form1"
poll is_state "$form1" Normal || fail "not restored after minimising the author window"
poll viewable "$form2" || fail "the author window did not come back"
poll is_state "$form2" Normal || fail "the author window came back $(wm_state "$form2")"
poll outer_is "$form1" "$expected" || fail "restored at $(outer "$form1"), not $expected"

# The author window the one the user last worked in (a click on its left
# edge): the program minimised and restored from its taskbar entry (the
# main window's), the activation goes back to the author window.
set -- $(client "$form2")
xdotool mousemove --sync $(($1 + 12)) $(($2 + 150)) click 1
python3 "$here/settle.py" "$form2" || fail "no answer after the click on the author window"
poll is_active "$form2" || fail "a click on the author window left $(xdotool getactivewindow) active"
xdotool windowminimize "$form1"
poll hidden "$form1" || fail "the minimised main window is still shown"
poll hidden "$form2" || fail "the author window stayed when the main window was minimised"
xdotool windowactivate "$form1"
poll viewable "$form2" || fail "the author window did not come back"
poll is_active "$form2" || fail "restore.activation: $(xdotool getactivewindow) is active after the restore, not the author window the user last worked in"
python3 "$here/settle.py" "$form2" || fail "no answer after the restore"
is_active "$form2" || fail "restore.activation: the activation went to $(xdotool getactivewindow) after the restore"
xdotool windowactivate "$form1"
poll is_active "$form1" || fail "the main window could not be activated again"

# --- 4: a fixed border that maximises; the controls keep their places.
allowed "$form1" | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ || fail "no maximise: $(allowed "$form1")"
fixed=$(client "$form1" | cut -d' ' -f3-)
[ "${fixed%% *}" = 541 ] || fail "main window size $fixed"
xdotool windowsize "$form1" 800 600
sleep 0.5
poll size_is "$form1" "$fixed" || fail "resized to $(client "$form1"), it did not take back its size"
# Dragged by the frame's bottom right corner, the window may follow while
# the button is held, and takes back its size when it is let go.
set -- $(client "$form1") $(extents "$form1")
corner_x=$(($1 + $3 + $6 - 2))
corner_y=$(($2 + $4 + $8 - 2))
xdotool mousemove --sync "$corner_x" "$corner_y" mousedown 1 sleep 0.2 \
    mousemove $((corner_x + 20)) $((corner_y + 20)) sleep 0.2 \
    mousemove $((corner_x + 60)) $((corner_y + 50)) sleep 0.5
dragged=$(client "$form1" | cut -d' ' -f3-)
xdotool mouseup 1
poll size_is "$form1" "$fixed" || fail "dragged to $(client "$form1"), it did not take back its size"
echo "dragged by the corner: $dragged while held, $fixed after"
double_click_title "$form1"
poll has_net_state "$form1" _NET_WM_STATE_MAXIMIZED_VERT || fail "the title's double click did not maximise"
set -- $(client "$form1")
[ "$3" -gt 541 ] && [ "$4" -gt 429 ] || fail "maximised to $3 x $4"
# Button1, at its designed place below the menu bar (client 16,144 + 16,128).
menu=$(($(echo "$fixed" | cut -d' ' -f2) - 411))
xdotool mousemove --sync $(($1 + 32 + 100)) $(($2 + menu + 272 + 12)) click 1

# --- 9: the error box (the initial X is no number with the point as
# separator) is never left minimised.
box=$(shown_window conversor)
[ -n "$box" ] || fail "Button1 is not where it was: no error box"
# error.blocks: while the box is open, a click on the other button (whose
# inputs are no numbers either) reaches nothing, and no second box opens.
xdotool mousemove --sync $(($1 + 280 + 10)) $(($2 + menu + 272 + 12)) click 1
python3 "$here/settle.py" "$form1" || fail "no answer after the click on Button2"
boxes=$(xdotool search --onlyvisible --name '^conversor$' 2>/dev/null | wc -l)
[ "$boxes" -eq 1 ] || fail "error.blocks: $boxes error boxes after a click on Button2 with the box open"
xdotool windowminimize "$box"
sleep 0.5
poll is_state "$box" Normal || fail "the error box stayed minimised"
poll viewable "$box" || fail "the error box did not come back"
xdotool windowactivate --sync "$box"
key Return
poll hidden "$box" || fail "Enter did not close the error box"

# Restored from maximised, the window is back at its place and size. The
# restore is asked for as a pager or a taskbar asks: a second double click
# on the title, with a loaded machine stretching it, can reach openbox as a
# press that starts moving the window.
wmctrl -i -r "$form1" -b remove,maximized_vert,maximized_horz
poll lacks_net_state "$form1" _NET_WM_STATE_MAXIMIZED_VERT || fail "not restored from maximised"
poll size_is "$form1" "$fixed" || fail "restored to $(client "$form1")"
poll outer_is "$form1" "$expected" || fail "restored at $(outer "$form1")"

# "Salir" ends the program with status 0.
xdotool windowactivate --sync "$form1"
key alt+a; key s
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS ($wm)"
