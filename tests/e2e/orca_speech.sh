#!/bin/sh
# What Orca, the desktop's screen reader, says while a user goes through
# the main window with the keyboard alone: the program and Orca on a
# virtual X display under openbox, with Orca's speech written to its debug
# log instead of a voice (orca_log.py). The window as Orca starts, the first box named
# by its label with its text, the button, the error box's message and
# the button again once it is closed, and the modulus box described by
# the group it lies in. (The menus are left to atspi_tree.py: with a Qt
# menu open, Orca here now and then stopped hearing keys at all.)
#
# Usage: orca_speech.sh CONVERSOR_BINARY
# Exit 77 (skipped) when the program, Orca, openbox or a tool is missing.
set -eu
if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    for tool in orca openbox xvfb-run Xvfb xdotool dbus-run-session; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    # The point as decimal separator: the initial X is then no number,
    # which gives the error box.
    export LC_ALL=C.UTF-8
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh "$0" --inside "$bin"
fi
bin=$2
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR="$(mktemp -d)" HOME="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
log=$HOME/orca.log
pids=
cleanup() { for p in $pids; do kill "$p" 2>/dev/null || :; done; }
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "Orca said:"; grep -o "SPEECH OUTPUT: .*" "$log" 2>/dev/null | sed 's/^/  /' || :
    exit 1
}
# Polls a condition for up to limit / 5 seconds (60 s: Orca is slow on a
# busy machine).
limit=300
poll() {
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -lt "$limit" ] || return 1
        sleep 0.2
    done
}
# What Orca said, one utterance a line.
spoken() { grep -o "SPEECH OUTPUT: '.*'" "$log" 2>/dev/null | sed "s/^SPEECH OUTPUT: '//; s/'[^']*\$//"; }
# Orca said this (a whole utterance, or its start) since the mark.
said() { spoken | tail -n "+$((mark + 1))" | grep -qF -- "$1"; }
mark_now() { mark=$(spoken | wc -l); }
expect() { poll said "$1" || fail "$2: Orca did not say '$1'"; }

openbox >/dev/null 2>&1 & pids="$pids $!"
"$bin" >/dev/null 2>&1 & program=$!; pids="$pids $program"
window() { xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1; }
poll window >/dev/null || fail "Form1 did not appear"
mark=0
python3 "$(dirname "$0")/orca_log.py" "$log" --replace & pids="$pids $!"
expect "Screen reader on" "Orca's start"
# Orca reads the active window as it starts; where the window manager had
# not yet given the new window the keyboard, the user activates it.
limit=25
poll said "Form1 frame" || xdotool windowactivate "$(window)"
limit=300
expect "Form1 frame" "the window as Orca starts"

mark_now
xdotool key Tab
expect "Ingrese coordenada  X text" "Tab to the first box"
expect "7,07106781186548" "the first box's text"

mark_now
xdotool key shift+Tab
expect "Convertir RECTANGULAR --> POLAR push button" "Shift+Tab back to the button"
mark_now
xdotool key Return
expect "'7,07106781186548' is not a valid floating point value." "the error box"
mark_now
xdotool key Return
expect "Convertir RECTANGULAR --> POLAR push button" "the button once the error box is closed"

# Round the cycle to the modulus box: Edit1, Edit2, Button2, Edit6,
# Edit3, Edit4, Edit5.
mark_now
xdotool key Tab Tab Tab Tab Tab Tab Tab
expect "Ingrese Módulo text" "Tab to the modulus box"
expect "POLAR ---->  RECTANGULAR" "the modulus box's group"

echo "PASS: Orca said the window, the boxes by their labels, the button, the error box's message and the modulus box's group"
