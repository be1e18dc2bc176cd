#!/bin/sh
# The main window driven by real key presses and mouse clicks on a virtual
# X display: a conversion, an invalid X with its error box, the author
# window opened and closed, and "Salir", which must end the program with
# exit code 0. The result boxes are read through the clipboard (Ctrl+A,
# Ctrl+C in the box).
#
# Usage: main_window.sh CONVERSOR_BINARY point|comma
# The decimal separator comes from the locale: C.UTF-8 gives the point; for
# the comma a Spanish locale is built for the run. Exit 77 (skipped) when
# the program, Xvfb, xdotool or xclip is missing, or no comma locale can be
# built.
set -eu

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    separator=${2:-point}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    for tool in xvfb-run Xvfb xdotool xclip; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    if [ "$separator" = comma ]; then
        localedef -i es_ES -f UTF-8 "$work/es_ES.UTF-8" >/dev/null 2>&1 \
            || { echo "no comma locale can be built: skipped"; exit 77; }
        export LOCPATH="$work" LC_ALL=es_ES.UTF-8
    else
        export LC_ALL=C.UTF-8
    fi
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$bin" "$separator" || status=$?
    exit $status
fi
bin=$2
separator=$3
export QT_QPA_PLATFORM=xcb

if [ "$separator" = comma ]; then
    x="1,5"; modulus="2,5"; angle="53,130102354156"; modulus3="3,60555127546399"
else
    x="1.5"; modulus="2.5"; angle="53.130102354156"; modulus3="3.60555127546399"
fi

pid=
fail() {
    echo "FAIL: $*"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}
# Waits for a visible window with this exact title and prints its id.
window() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p; }
visible() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }
wait_hidden() {
    i=0
    while visible "$1"; do
        i=$((i + 1)); [ $i -lt 300 ] || fail "$1 did not close"
        sleep 0.1
    done
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
# What the focused control copies to the clipboard; a marker is put there
# first, so that a copy that did not happen shows.
# The clipboard is polled rather than read after a fixed pause, which a
# loaded machine can outlast.
copy() {
    printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
    key "$@"
    i=0
    while :; do
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$copied" != "nothing copied" ] && break
        i=$((i + 1)); [ $i -lt 300 ] || break
        sleep 0.1
    done
    printf '%s' "$copied"
}
# The text of the entry box that has the focus.
box_text() { copy ctrl+a ctrl+c; }
# Tab n times from Button1, which the focus cycle starts with.
tab() { n=$1; while [ "$n" -gt 0 ]; do key Tab; n=$((n - 1)); done; }
expect() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

# The timeout only keeps a hung program from hanging the test run.
timeout 120 "$bin" &
pid=$!

form1=$(window Form1)
[ -n "$form1" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$form1"

# The window's height is the menu bar's plus the client area's 411.
eval "$(xdotool getwindowgeometry --shell "$form1")"
client_y=$((Y + HEIGHT - 411))
click_button1() {
    # Button1: client 16,144 (GroupBox1) + 16,128, 201 x 25. The pointer
    # leaves first: xdotool's --sync waits for a motion, and when the
    # pointer is already there none comes for 15 seconds.
    xdotool mousemove --sync 0 0
    xdotool mousemove --sync $((X + 32 + 100)) $((client_y + 272 + 12)) click 1
    sleep 0.3
}

# The focus starts on Button1; Tab selects the whole text of an entry box,
# so typing replaces it.
tab 1; xdotool type --delay 20 "$x"
tab 1; xdotool type --delay 20 "2"
click_button1
tab 5; expect "modulus" "$(box_text)" "$modulus"
key Tab; expect "angle" "$(box_text)" "$angle"

# An invalid X: the error box, captioned with the program's title.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
key ctrl+a; xdotool type --delay 20 "abc"
expect "X" "$(box_text)" "abc"
click_button1
box=$(window conversor)
[ -n "$box" ] || fail "no error box"
xdotool windowfocus --sync "$box"
# The error box copies its text with Ctrl+C, as the system box does on
# Windows.
text=$(copy ctrl+c)
case "$text" in
    *"'abc' is not a valid floating point value."*) ;;
    *) fail "error box text: $text" ;;
esac
key Return
wait_hidden conversor
# Back on Button1, and the results are those of the last conversion.
tab 5; expect "modulus after the error" "$(box_text)" "$modulus"
key Tab; expect "angle after the error" "$(box_text)" "$angle"

# Lines copied from a terminal, line breaks and all, pasted into X (back
# from Edit4): the box takes the first line, and it converts.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
printf '3\n4\n' | xclip -selection clipboard
key ctrl+a ctrl+v
expect "X pasted" "$(box_text)" "3"
click_button1
[ -z "$(xdotool search --onlyvisible --name '^conversor$' 2>/dev/null)" ] \
    || fail "the pasted X gave an error box"
tab 5; expect "modulus of the pasted X" "$(box_text)" "$modulus3"

# The author window opens from the menu; Enter on its button closes it.
key alt+i; key d
form2=$(window Form2)
[ -n "$form2" ] || fail "the author window did not open"
key Return
wait_hidden Form2
kill -0 "$pid" 2>/dev/null || fail "closing the author window ended the program"

# "Salir" ends the program.
key alt+a; key s
status=0
wait "$pid" || status=$?
pid=
expect "exit code" "$status" 0
echo "PASS ($separator)"
