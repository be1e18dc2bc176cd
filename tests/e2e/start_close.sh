#!/bin/sh
# Starts the real program on a virtual X display, opens the author window
# from the menu, closes it (the program goes on), then closes the main
# window while the author window is open again: the program must end with
# exit code 0. Closing is asked the way a window manager's close box asks.
#
# Usage: start_close.sh CONVERSOR_BINARY
# Exit 77 (skipped) when the program has not been built.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$bin"
fi
bin=$2
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; exit 1; }
# Waits for a visible window with this exact title and prints its id.
window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | sed -n 1p; }
# Whether a window with this title is visible now.
visible() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# The timeout only keeps a hung program from hanging the test run.
timeout 60 "$bin" &
pid=$!

form1=$(window Form1) || fail "the main window did not appear"
[ -n "$form1" ] || fail "the main window did not appear"
visible Form2 && fail "the author window is visible at start-up"

open_author() {
    xdotool windowfocus --sync "$form1"
    xdotool key --clearmodifiers alt+i
    xdotool key d
    form2=$(window Form2) || fail "the author window did not open"
    [ -n "$form2" ] || fail "the author window did not open"
}

# Closing the author window only hides it.
open_author
python3 "$here/close_window.py" "$form2"
i=0
while visible Form2; do
    i=$((i + 1)); [ $i -lt 200 ] || fail "the author window did not hide"
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "closing the author window ended the program"
visible Form1 || fail "the main window went with the author window"

# Closing the main window ends the program, the author window open or not.
open_author
python3 "$here/close_window.py" "$form1"
set +e
wait "$pid"
code=$?
set -e
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; exit 1; }
echo "PASS: started, author window hidden on close, program ended with 0"
