#!/bin/sh
# conversor.exe under Wine on a virtual X display with xfwm4, driven by
# real key presses and mouse clicks (xdotool). What the windows show is read
# by a small Win32 window reader run in the same Wine session
# (tests/widgetsets/win32/window_reader.cpp): titles, control texts and
# rectangles; what they look like, from the display (ImageMagick).
#
# It answers every row of the table of behaviours
# (tests/behaviours/behaviours.tsv, read when it runs): each with checks
# of its own, named after the row ("ok focus.tab_cycle: ..."; a failure
# says "FAIL [focus.tab_cycle]: ..."), or "n/a" and why. A row it does not
# answer fails it. It types every row of the table of key sequences
# (tests/behaviours/keys.tsv) too ("ok keys.ID"). Besides, at 96 dpi:
#
#   1. Form1's client area below the menu bar, and every control where
#      windows/Form1Description.cpp puts it, also after a move to a screen
#      of 144 dpi and back;
#   2. the error box for the initial X, which the point separator rejects;
#   3. a conversion each way with the point;
#   4. the comma set in the regional settings while the program runs;
#   5. a division by zero, reported in the error box;
#   6. the author window from the menu, closed by its button and by Alt+F4;
#   0. one taskbar entry, the program's own;
#   7. minimising and restoring, from either window;
#   8. Archivo > Salir, which ends the program with exit code 0;
#   9. a start minimised, restored from the taskbar entry;
#  10. the program again on a screen of 144 dpi (150 %): the pictures, the
#      labels, the author window's size and the error box there, and
#      Alt+F4 in Form1, which ends it.
#
# Usage: wine_windows.sh BINARY_DIR   (the Windows build: app/conversor.exe)
# Runs in a private copy of BINARY_DIR/wine, so that the registry changes
# and the test's Wine server touch no other run. Exit 77 (skipped) when the
# program, Wine, Xvfb, xdotool, xfwm4, ImageMagick or the cross compiler
# is missing. With CONVERSOR_SHOTS=DIR the two windows are also saved
# there as PNG.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
    build=${1:-}
    [ -n "$build" ] && [ -f "$build/app/conversor.exe" ] || { echo "conversor.exe is not built: skipped"; exit 77; }
    build=$(cd "$build" && pwd)
    for tool in wine wineserver xvfb-run Xvfb xdotool xprop xfwm4 dbus-run-session import convert tac \
                x86_64-w64-mingw32-g++-posix; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    work=$(mktemp -d "$build/wine-e2e.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -static-libgcc -static-libstdc++ \
        -o "$work/window_reader.exe" "$here/window_reader.cpp" \
        || { echo "FAIL: the window reader does not build"; exit 1; }
    # The prefix's system files are linked, not copied: Wine only reads
    # them. The registry and the rest are copied, as Wine writes them.
    mkdir "$work/prefix"
    if [ -d "$build/wine/drive_c" ]; then
        for entry in "$build/wine"/* "$build/wine"/.[!.]*; do
            [ -e "$entry" ] || continue
            case ${entry##*/} in
                drive_c) cp -al "$entry" "$work/prefix/" 2>/dev/null || cp -a "$entry" "$work/prefix/" ;;
                *) cp -a "$entry" "$work/prefix/" ;;
            esac
        done
    fi
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$build" "$work" || status=$?
    exit $status
fi

build=$2
work=$3
exe=$build/app/conversor.exe
table=$source_dir/tests/behaviours/behaviours.tsv
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

pid=
wm_pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    return 0
}
trap cleanup EXIT

# The row of the table the checks that follow belong to, named in every
# failure; `answered` notes that a row's checks all passed, `not_here` that
# the platform cannot have the behaviour.
current=
answers=" "
behaviour() { current=$1; }
answered() {
    grep -q "^$1	" "$table" || fail "answered $1, which is no row of $table"
    echo "ok $1: $2"
    answers="$answers$1 "
    current=
}
not_here() {
    grep -q "^$1	" "$table" || fail "answered $1, which is no row of $table"
    echo "n/a $1: $2"
    answers="$answers$1 "
}
fail() {
    echo "FAIL${current:+ [$current]}: $*"
    exit 1
}
# A fault after which the run can go on: reported, and the test fails at
# its end.
faults=0
fault() {
    echo "FAULT${current:+ [$current]}: $*"
    faults=$((faults + 1))
}

# Runs the command until it succeeds, at most about two minutes: two builds
# on the machine can hold Wine or the window manager back for seconds.
poll() {
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -lt "${limit:-400}" ] || return 1
        sleep 0.2
    done
}

read_windows() { wine "$work/window_reader.exe" "$@" 2>/dev/null; }
# The window with this title and its controls, one line each (see the
# window reader); an empty file when there is no such window.
dump() { read_windows dump "$1" > "$work/dump.$1" || : > "$work/dump.$1"; }
# A field of the window line: 2 handle, 3 visible, 4 minimised, 5 screen
# rect, 6 client origin and size, 7 has a menu, 10 enabled, 11 style,
# 12 owner.
window_field() { awk -F '\t' -v f="$2" '$1 == "window" { print $f }' "$work/dump.$1"; }
WS_HSCROLL=1048576
WS_VSCROLL=2097152

# The designed controls of Form1 as "name class left top width height
# text-known text", left and top relative to the form's client area: a
# control in a group box lies at the box's place plus its own. Besides,
# in "tabs", "name class parent tab-order" of each.
awk -v tabs="$work/tabs" '
    function literal(s,    out, c, i) {
        out = ""
        for (i = 2; i <= length(s); i++) {
            c = substr(s, i, 1)
            if (c == "\\") { i++; out = out substr(s, i, 1); continue }
            if (c == "\"") return out
            out = out c
        }
        return out
    }
    function emit(text, known) {
        printf "%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s\n", name, class, x, y, w, h, known, text
        pending = 0
    }
    pending {
        sub(/^[ \t]+/, "")
        if (substr($0, 1, 1) == "\"") emit(literal($0), 1); else emit("", 0)
        next
    }
    match($0, /^ *\{"[A-Za-z0-9]+", +[A-Za-z]+, +"[A-Za-z0-9]*", +\{[0-9]+, [0-9]+, [0-9]+, [0-9]+\}, +-?[0-9]+,/) {
        head = substr($0, 1, RLENGTH); rest = substr($0, RLENGTH + 1)
        gsub(/[{}",]/, " ", head)
        n = split(head, f, " ")
        name = f[1]; class = f[2]
        if (n == 8) { parent = f[3]; i = 4 } else { parent = ""; i = 3 }
        x = f[i] + px[parent]; y = f[i + 1] + py[parent]; w = f[i + 2]; h = f[i + 3]
        px[name] = x; py[name] = y
        printf "%s\t%s\t%s\t%d\n", name, class, parent == "" ? "-" : parent, f[i + 4] > tabs
        sub(/^[ \t]+/, "", rest)
        if (rest == "") pending = 1
        else if (substr(rest, 1, 1) == "\"") emit(literal(rest), 1)
        else emit("", 0)
    }
' "$source_dir/windows/Form1Description.cpp" > "$work/designed"
grep -q '^Edit1	Edit	32	184	169	21	1	' "$work/designed" \
    || fail "the control table of windows/Form1Description.cpp was not understood"
# Form1's tab cycle as the description gives it: the window's controls in
# tab order, a group box's entry boxes and buttons in its place.
tab_stops() {  # parent
    awk -F '\t' -v p="$1" '$3 == p && $4 >= 0 && ($2 == "Edit" || $2 == "Button" || $2 == "GroupBox") { print $4 "\t" $1 "\t" $2 }' \
        "$work/tabs" | sort -n
}
tab_stops - | while IFS='	' read -r order name class; do
    if [ "$class" = GroupBox ]; then tab_stops "$name" | cut -f 2; else echo "$name"; fi
done > "$work/cycle"
[ "$(head -n 2 "$work/cycle" | tr '\n' ' ')" = "Button1 Edit1 " ] && [ "$(wc -l < "$work/cycle")" = 10 ] \
    || fail "the tab orders of windows/Form1Description.cpp were not understood: $(cat "$work/cycle")"

# The Form1 control a designed name stands for: the one of its class at
# its designed place, scaled as the client area is (within two pixels).
# Prints the dump line.
control() {
    awk -F '\t' -v name="$1" '
        function near(a, b) { return a - b <= 2 && b - a <= 2 }
        NR == FNR { if ($1 == name) { cls = $2; x = $3; y = $4; w = $5; h = $6 }; next }
        $1 == "window" { split($6, c, " "); f = c[3] / 541; next }
        $1 == "child" && $3 == cls {
            split($5, r, " ")
            if (near(r[1], x * f) && near(r[2], y * f) && near(r[3], w * f) && near(r[4], h * f)) { print; exit }
        }
    ' "$work/designed" "$work/dump.Form1"
}
text_of() { dump Form1; control "$1" | cut -f 7; }
handle_of() { dump Form1; control "$1" | cut -f 2; }
# The screen point at the middle of a designed control of Form1.
middle_of() {
    dump Form1
    origin=$(window_field Form1 6)
    line=$(control "$1")
    [ -n "$line" ] || fail "$1 is not in Form1"
    echo "$origin $(echo "$line" | cut -f 5)" \
        | awk '{ printf "%d %d\n", $1 + $5 + $7 / 2, $2 + $6 + $8 / 2 }'
}
# What has the keyboard focus: "class left top width height|top-level title".
focused() { read_windows focus | awk -F '\t' '{ print $2 " " $3 "|" $5 }'; }
focus_is() { [ "$(focused)" = "$1" ]; }
# The selection in the focused entry box: "start end".
selection() { read_windows focus | cut -f 6; }
designed_place() { awk -F '\t' -v name="$1" '$1 == name { print $2 " " $3 " " $4 " " $5 " " $6 }' "$work/designed"; }

text_is() { [ "$(text_of "$1")" = "$2" ]; }
expect_text() {
    poll text_is "$1" "$2" || fail "$1 shows '$(text_of "$1")', expected '$2'"
}
shown() { dump "$1"; [ "$(window_field "$1" 3)" = 1 ]; }
hidden() { dump "$1"; [ "$(window_field "$1" 3)" = 0 ]; }
gone() { dump "$1"; [ ! -s "$work/dump.$1" ] || [ "$(window_field "$1" 3)" = 0 ]; }
# The X window of a shown Wine window. The program's own window, which
# carries its taskbar entry, has the title of the error boxes but no size:
# Wine maps it as one pixel, which this skips.
x_window() {
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '$1 == "Geometry:" { print $2 }')
        [ -n "$size" ] && [ "$size" != 1x1 ] && { echo "$w"; return; }
    done
}
# How many error boxes are on the screen.
boxes() {
    n=0
    for w in $(xdotool search --onlyvisible --name '^conversor$' 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '$1 == "Geometry:" { print $2 }')
        [ -n "$size" ] && [ "$size" != 1x1 ] && n=$((n + 1))
    done
    echo "$n"
}
# The X window of the program's taskbar entry, mapped or iconified.
x_entry() {
    for w in $(xdotool search --name '^conversor$' 2>/dev/null); do
        [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '$1 == "Geometry:" { print $2 }')" = 1x1 ] \
            && { echo "$w"; return; }
    done
}
# Whether the window manager lists an X window in a taskbar: managed
# (in _NET_CLIENT_LIST) and not marked to skip it.
in_taskbar() {
    listed=
    for client in $(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,/ /g'); do
        [ $((client)) = "$1" ] && listed=1
    done
    [ -n "$listed" ] && ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR
}
x_active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(x_window "$1")" ]; }
key() { xdotool key --clearmodifiers "$@"; }
click() {
    set -- $(middle_of "$1")
    xdotool mousemove "$1" "$2" click 1
}
# Types into a box as a user does: a click into it, Ctrl+A, the new text.
enter_text() {
    click "$1"
    poll focus_is "$(designed_place "$1")|Form1" || fail "a click on $1 did not give it the focus: $(focused)"
    key ctrl+a
    xdotool type --delay 30 "$2"
    expect_text "$1" "$2"
}
# The error box: captioned with the program's title, this text and one
# button, OK, beside a stop icon. Closed with Enter.
expect_error_box() {
    poll shown conversor || fail "no error box for: $1"
    d=$work/dump.conversor
    [ "$(awk -F '\t' '$1 == "child" && $3 == "Button"' "$d" | wc -l)" = 1 ] \
        || fail "the error box has not one button: $(cat "$d")"
    [ "$(awk -F '\t' '$1 == "child" && $3 == "Button" { print $7 }' "$d")" = OK ] || fail "no OK in the error box"
    awk -F '\t' -v t="$1" '$1 == "child" && $3 == "Static" && $7 == t { f = 1 } END { exit !f }' "$d" \
        || fail "the error box does not say '$1': $(cat "$d")"
    # SS_ICON, the static control's type in the low five bits of its style.
    awk -F '\t' '$1 == "child" && $3 == "Static" && $6 % 32 == 3 { f = 1 } END { exit !f }' "$d" \
        || fail "the error box has no icon: $(cat "$d")"
    poll x_active_is conversor || fail "the error box does not have the keyboard"
    key Return
    poll gone conversor || fail "Enter did not close the error box"
}
shoot() {
    [ -n "${CONVERSOR_SHOTS:-}" ] || return 0
    mkdir -p "$CONVERSOR_SHOTS"
    import -window "$(x_window "$1")" "$CONVERSOR_SHOTS/$2.png" 2>/dev/null || echo "no screenshot of $1"
}
# The client area of a window as the display shows it, painted up to now.
grab() {  # title, file
    read_windows paint "$1" || fail "$1 could not be painted"
    dump "$1"
    set -- "$1" "$2" $(window_field "$1" 6)
    import -window root -crop "$5x$6+$3+$4" +repage "$2" 2>/dev/null || fail "no picture of $1"
}
# The extent of what differs from the colour at (bx, by) inside the
# rectangle x y w h of a picture: "width height".
ink_extent() {  # file x y w h bx by
    colour=$(convert "$1" -format "%[pixel:p{$6,$7}]" info:)
    convert "$1" -crop "$4x$5+$2+$3" +repage -bordercolor "$colour" -border 1 -fuzz 8% -trim \
        -format '%w %h' info: 2>/dev/null
}

# xfwm4 gives a window Wine maps the activation the program asked for, as
# Windows does; openbox leaves it with the window that had it, since Wine
# gives no user time for it to go by. The window manager is ended at the
# close, so that its session bus ends with it.
wm_pid_file="$work/wm.pid"
dbus-run-session -- sh -c 'echo $$ > "$1"; exec xfwm4 --compositor=off --sm-client-disable' \
    sh "$wm_pid_file" >/dev/null 2>&1 &
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll wm_running || fail "xfwm4 did not start"
wm_pid=$(cat "$wm_pid_file")

running() { kill -0 "$pid" 2>/dev/null; }
not_running() { ! running; }
start_program() {
    # The timeout only keeps a hung program from hanging the test run.
    timeout 600 wine "$exe" &
    pid=$!
    poll shown Form1 || fail "Form1 did not appear"
    poll x_active_is Form1 || fail "Form1 is not the active window"
}
# Ends the program as the user did, and waits for exit code 0.
expect_exit() {
    poll not_running || fail "$1 did not end the program"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "the program ended with exit code $status after $1"
}
# Archivo > Salir ends the program with exit code 0.
quit_program() {
    # The window reader's processes may have had the activation meanwhile: the
    # user clicks the window first.
    x_active_is Form1 || xdotool windowactivate "$(x_window Form1)" 2>/dev/null || true
    poll x_active_is Form1 || fail "Form1 is not active before Archivo > Salir"
    key alt+a
    key s
    expect_exit "Alt+A, S"
}
open_author_window() {
    poll x_active_is Form1 || fail "Form1 is not active before Información > Datos del Autor"
    key alt+i
    key d
    poll shown Form2 || fail "Alt+I, D did not show Form2"
}
# The window just opened is the active one, which Alt+F4 closes. Where it
# is not, a click on its title makes it so, and the run goes on.
form2_active() {
    limit=150
    active=0
    poll x_active_is Form2 && active=1
    limit=400
    [ "$active" = 0 ] || return 0
    fault "$1: Form2 is shown (Win32 focus: $(focused)) but the active X window is" \
          "'$(xdotool getactivewindow getwindowname 2>/dev/null)', so keys for the window manager go there"
    xdotool windowactivate "$(x_window Form2)"
    poll x_active_is Form2 || fail "Form2 cannot be activated"
}
# Alt+F4 in the author window, made active first, and Form1 active again.
close_author_window() {
    xdotool windowactivate "$(x_window Form2)"
    poll x_active_is Form2 || fail "Form2 cannot be activated"
    key alt+F4
    poll hidden Form2 || fail "Alt+F4 did not hide Form2"
    poll x_active_is Form1 || fail "Form1 is not active after Form2 closed"
}
# The keyboard focus is in this window.
focus_in() { [ "$(focused | cut -d '|' -f 2)" = "$1" ]; }
# A click into Form2 where it has no control: the user works in it.
click_form2() {
    dump Form2
    set -- $(window_field Form2 6)
    xdotool mousemove $(($1 + 8)) $(($2 + $4 - 8)) click 1
}
# Whether the whole program is minimised: the taskbar entry minimised,
# neither form on the screen.
program_minimised() {
    dump application
    [ "$(window_field application 4)" = 1 ] && hidden Form1 && hidden Form2 \
        && [ -z "$(x_window Form1)" ] && [ -z "$(x_window Form2)" ]
}
restored() { dump Form1; [ "$(window_field Form1 3) $(window_field Form1 4)" = "1 0" ]; }
# Restored from its taskbar entry, as a taskbar does it.
restore_from_entry() {
    xdotool windowactivate "$entry_x"
    poll restored || fail "Form1 was not restored"
}
# The author window back as it was: shown, not minimised, mapped.
form2_back() { dump Form2; [ "$(window_field Form2 3) $(window_field Form2 4)" = "1 0" ] && [ -n "$(x_window Form2)" ]; }

# The author window opens with room for everything it holds: no scroll
# bar, and every control inside its client area.
fits_its_content() {
    dump Form2
    style=$(window_field Form2 11)
    [ $((style & (WS_HSCROLL | WS_VSCROLL))) = 0 ] || return 1
    set -- $(window_field Form2 6)
    awk -F '\t' -v w="$3" -v h="$4" '$1 == "child" && $4 == 1 {
        split($5, r, " "); if (r[1] < 0 || r[2] < 0 || r[1] + r[3] > w || r[2] + r[4] > h) bad = 1 }
        END { exit bad }' "$work/dump.Form2"
}
check_window_grows() {  # dpi
    behaviour window.grows
    poll fits_its_content || fail "at $1 dpi the author window does not show all it holds: $(cat "$work/dump.Form2")"
}

# A text of thousands of characters makes an error box no wider (and no
# taller) than the work area, and the box says where the text was cut.
check_error_fits() {  # dpi
    behaviour error.fits
    dpi=$1
    for length in 200 3000; do
        poll x_active_is Form1 || fail "Form1 is not active"
        read_windows set-text "$(handle_of Edit1)" "$(printf "%0${length}d" 0 | tr 0 9)x" \
            || fail "the text of $length characters could not be put in Edit1"
        click Button1
        poll shown conversor || fail "no error box for a text of $length characters"
        set -- $(window_field conversor 5) $(read_windows workarea conversor | cut -f 2)
        [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ] \
            || fail "at $dpi dpi the error box for $length characters lies at $1 $2, $3 x $4, outside the work area $5 $6, $7 x $8"
        echo "  $length characters at $dpi dpi: an error box $3 x $4 in a work area $7 x $8"
        [ "$length" -lt 1000 ] || awk -F '\t' '$1 == "child" && $3 == "Static" && $7 ~ /…$/ { f = 1 } END { exit !f }' \
            "$work/dump.conversor" || fail "the error box for $length characters does not end in … where it is cut"
        key Return
        poll gone conversor || fail "Enter did not close the error box for $length characters"
    done
}

# Where two labels overlap, the later (above) leaves the earlier's letters
# whole: every pixel of ink the earlier shows in the overlap with the
# later one hidden, it still shows with the later one there. The author
# window's lines just touch with Wine's faces; a face that runs taller
# than the design's makes a line reach into the next, which is brought
# about here by moving each line up to the middle of the line above it.
check_labels_uncut() {
    behaviour labels.uncut
    dump Form2
    awk -F '\t' '$1 == "child" && $3 == "Static" && $4 == 1 { print $2 "\t" $5 "\t" $8 }' "$work/dump.Form2" \
        > "$work/labels"
    # The dump lists siblings from the top: a later line lies beneath. A
    # pair: a label above another in that order, beside it and at most a
    # line lower; "above its-left its-top beneath-middle overlap".
    awk -F '\t' '
        { handle[NR] = $1; split($2, box, " "); x[NR] = box[1]; y[NR] = box[2]; w[NR] = box[3]; h[NR] = box[4]; parent[NR] = $3 }
        END {
            for (above = 1; above <= NR; above++)
                for (below = above + 1; below <= NR; below++) {
                    if (parent[above] != parent[below] || y[above] <= y[below] || y[above] > y[below] + h[below]) continue
                    l = x[above] > x[below] ? x[above] : x[below]
                    r = x[above] + w[above] < x[below] + w[below] ? x[above] + w[above] : x[below] + w[below]
                    if (r <= l) continue
                    top = y[below] + int(h[below] / 2)
                    bottom = top + h[above] < y[below] + h[below] ? top + h[above] : y[below] + h[below]
                    print handle[above], x[above], y[above], top, l, top, r - l, bottom - top
                }
        }' "$work/labels" > "$work/overlaps"
    checked=0
    while read -r above left top moved x y w h; do
        read_windows move-child "$above" "$left" "$moved" || fail "label $above could not be moved"
        read_windows show-child "$above" hide || fail "label $above could not be hidden"
        grab Form2 "$work/alone.png"
        read_windows show-child "$above" show || fail "label $above could not be shown again"
        grab Form2 "$work/together.png"
        read_windows move-child "$above" "$left" "$top" || fail "label $above could not be moved back"
        for f in alone together; do
            convert "$work/$f.png" -crop "${w}x$h+$x+$y" +repage -colorspace gray -threshold 60% "$work/$f-ink.png"
        done
        # Ink is black: black alone and lighter together is a cut.
        ink=$(convert "$work/alone-ink.png" -negate -format '%[fx:round(mean*w*h)]' info:)
        [ "$ink" -gt 0 ] || continue
        checked=$((checked + 1))
        cut=$(convert "$work/alone-ink.png" "$work/together-ink.png" -compose lighten -composite \
                  "$work/alone-ink.png" -compose difference -composite -format '%[fx:round(mean*w*h)]' info:)
        [ "$cut" = 0 ] || fail "a label covers $cut of $ink pixels of the letters of the label beneath it," \
                               "where they overlap at $x $y, $w x $h"
    done < "$work/overlaps"
    [ "$checked" -gt 0 ] || fail "no two lines of the author window to check: $(cat "$work/labels")"
    answered labels.uncut "at 144 dpi, $checked lines of the author window brought into the line above left every letter of that line whole"
}

# The sign in Form1 and the portrait in Form2, as large as drawn.
sign_size() {
    grab Form1 "$work/form1.png"
    dump Form1
    # The sign's place: its designed one, scaled as the layout is (by
    # Edit1's width against its designed 169).
    width=$(control Edit1 | cut -f 5 | cut -d ' ' -f 3)
    set -- $(awk -v s="$width" 'BEGIN { f = s / 169; printf "%d %d %d %d %d %d", 32 * f, 88 * f, 41 * f, 41 * f, 100 * f, 120 * f }')
    # The band's colour beside the sign, right of it.
    ink_extent "$work/form1.png" "$1" "$2" "$3" "$4" "$5" "$6"
}
portrait_size() {
    grab Form2 "$work/form2.png"
    dump Form2
    # The portrait's place: its designed one, scaled as the layout is (by
    # the button's width against its designed 161); the window's
    # background beside it, left of it.
    width=$(awk -F '\t' '$1 == "child" && $3 == "Button" { split($5, r, " "); print r[3] }' "$work/dump.Form2")
    set -- $(awk -v s="$width" 'BEGIN { f = s / 161; printf "%d %d %d %d %d %d", 480 * f, 0, 129 * f + 2, 129 * f + 2, 470 * f, 2 }')
    ink_extent "$work/form2.png" "$1" "$2" "$3" "$4" "$5" "$6"
}

start_program

# 0. One taskbar entry, the program's own, with the application title; the
# forms have none.
entry_x=$(x_entry)
[ -n "$entry_x" ] || fail "the program has no window of its own for its taskbar entry"
poll in_taskbar "$entry_x" || fail "the program's own window is not in the taskbar"
! in_taskbar "$(x_window Form1)" || fail "Form1 has a taskbar entry of its own"

# 1. The window and its controls at 96 dpi.
designed_layout() {
set -- $(window_field Form1 6)
[ "$3 $4" = "541 411" ] || fail "Form1's client area is $3 x $4, expected 541 x 411"
[ "$(window_field Form1 7)" = 1 ] || fail "Form1 has no menu bar"
set -- $(window_field Form1 5) $(window_field Form1 6)
# The menu bar lies between the caption and the client area: the client
# area begins lower than a caption alone would put it.
[ $(($6 - $2)) -gt 30 ] || fail "no room for the menu bar above the client area: window top $2, client top $6"
while IFS='	' read -r name class x y w h known text; do
    case $class in
        Edit) native=Edit; place="$x $y $w $h" ;;
        Button) native=Button; place="$x $y $w $h" ;;
        GroupBox) native=; place="$x $y $w $h" ;;
        # Labels and static texts size themselves to their text; their
        # place is the designed one.
        Label | StaticText) native=Static; place="$x $y" ;;
        *) continue ;;
    esac
    # The address continues the line of StaticText3 three pixels after its
    # end, which lies further right than designed where the face is wider
    # than the design's (Wine's stand-in for MS Sans Serif is).
    if [ "$name" = StaticText4 ]; then
        after=$(awk -F '\t' '$1 == "child" && $3 == "Static" && index($7, "Espero que te sea") == 1 {
            split($5, r, " "); print r[1] + r[3] + 3 }' "$work/dump.Form1")
        [ -n "$after" ] || fail "StaticText3 is not shown: $(cat "$work/dump.Form1")"
        [ "$after" -gt "$x" ] && place="$after $y"
    fi
    awk -F '\t' -v cls="$native" -v place="$place" -v known="$known" -v text="$text" '
        $1 == "child" && (cls == "" || $3 == cls) && index($5 " ", place " ") == 1 \
            && (!known || $7 == text) && $4 == 1 { f = 1 }
        END { exit !f }' "$work/dump.Form1" \
        || fail "$name ($class) is not shown at $place with the text '$text'; Form1 has: $(cat "$work/dump.Form1")"
done < "$work/designed"
}
designed_layout
# Moved to a screen of 144 dpi (150 %) the window and its layout grow with
# the window font's text height, by a half or a little more; moved back,
# they are as designed again.
read_windows dpi Form1 144 || fail "WM_DPICHANGED did not reach Form1"
grown() {
    dump Form1
    set -- $(window_field Form1 6)
    [ "$3" -ge 750 ] && [ "$3" -le 920 ] && [ "$4" -ge 570 ] && [ "$4" -le 700 ]
}
poll grown || fail "Form1 at 144 dpi has the client area $(window_field Form1 6 | cut -d ' ' -f 3-)"
edit1_width=$(awk -F '\t' '$1 == "child" && $3 == "Edit" { split($5, r, " "); if (r[1] < 100 && r[2] > 200 && r[2] < 300) print r[3] }' "$work/dump.Form1")
[ -n "$edit1_width" ] && [ "$edit1_width" -ge 230 ] && [ "$edit1_width" -le 290 ] \
    || fail "Edit1 at 144 dpi is ${edit1_width:-not} wide: $(cat "$work/dump.Form1")"
read_windows dpi Form1 96 || fail "WM_DPICHANGED did not reach Form1 the second time"
dump Form1
designed_layout
poll focus_is "$(designed_place Button1)|Form1" || fail "the focus is not on Button1 at the start: $(focused)"
shoot Form1 form1
sign_96=$(sign_size)

# Tab and Shift+Tab round Form1's cycle, from Button1 (where the focus
# starts), each step to the next of the designed tab orders; an entry box
# reached either way has its whole text selected.
behaviour focus.tab_cycle
expect_focus_on() {  # name, how it got there
    poll focus_is "$(designed_place "$1")|Form1" || fail "$2 gave the focus to $(focused), not $1"
    [ "$(awk -F '\t' -v n="$1" '$1 == n { print $2 }' "$work/designed")" = Edit ] || return 0
    length=$(text_of "$1" | awk '{ print length($0) }')
    [ "$(selection)" = "0 $length" ] || fail "[focus.select_all] $2 left the selection $(selection) in $1, not its whole text of $length"
}
steps=0
for name in $(tail -n +2 "$work/cycle") $(head -n 1 "$work/cycle"); do
    key Tab
    steps=$((steps + 1))
    expect_focus_on "$name" "Tab number $steps"
done
steps=0
for name in $(tac "$work/cycle"); do
    key shift+Tab
    steps=$((steps + 1))
    expect_focus_on "$name" "Shift+Tab number $steps"
done
answered focus.tab_cycle "Tab went round the $(wc -l < "$work/cycle") stops of Form1 from Button1 back to it, Shift+Tab round again the other way"
answered focus.select_all "each entry box reached by Tab or by Shift+Tab had its whole text selected"

# The table of key sequences every widgetset types
# (tests/behaviours/keys.tsv): each row from its control, its keys one by
# one (after a key that opened the error box, the next waits until the box
# has the keyboard), and its outcome; then whatever it left open is closed
# and the texts it changed are typed back.
keys_table=$source_dir/tests/behaviours/keys.tsv
xdotool_key() {
    case $1 in
        Enter) echo Return ;; Space) echo space ;; Shift+Tab) echo shift+Tab ;; Alt) echo alt ;;
        Alt+*) echo "alt+$(echo "${1#Alt+}" | tr 'A-Z' 'a-z')" ;;
        [A-Z]) echo "$1" | tr 'A-Z' 'a-z' ;;
        *) echo "$1" ;;
    esac
}
box_has_keyboard() { [ "$(boxes)" = 0 ] || focused | grep -q '|conversor$'; }
no_menu() { ! read_windows menu > /dev/null; }
no_box() { [ "$(boxes)" = 0 ]; }
# The row's outcome as it stands: nothing when it is the one expected.
key_outcome() {
    case $1 in
        "error box")
            [ "$(boxes)" -ge 1 ] || { echo "no error box; the focus on $(focused)"; return; }
            focused | grep -q '^Button .*|conversor$' || echo "the focus on $(focused)" ;;
        "menu "*)
            # The popup of the bar's second item opens right of its first.
            set -- $(read_windows menu) $(window_field Form1 5)
            [ "${1:-}" = menu ] || { echo "no menu is open"; return; }
            [ $(($2 - $6)) -gt 30 ] || echo "the menu open at $2 is the bar's first" ;;
        "focus Form1."*)
            [ "$(boxes)" = 0 ] && no_menu || { echo "a box or a menu is open"; return; }
            focus_is "$(designed_place "${1#focus Form1.}")|Form1" || echo "the focus on $(focused)" ;;
        "focus Form2.Button1")
            [ "$(boxes)" = 0 ] && no_menu || { echo "a box or a menu is open"; return; }
            focused | grep -q '^Button .*|Form2$' || echo "the focus on $(focused)" ;;
        *) fail "keys.tsv: no such outcome: $1" ;;
    esac
}
key_outcome_is_right() { dump Form1; [ -z "$(key_outcome "$1")" ]; }
edit1_text=$(text_of Edit1)
grep -v '^#' "$keys_table" | grep . > "$work/keys"
# The rows come on descriptor 3: Wine's programs may read their input.
while IFS='	' read -r id start texts keys then <&3; do
    current=keys.$id
    if [ "$texts" != - ]; then
        for text in $texts; do enter_text "${text%%=*}" "${text#*=}"; done
    fi
    # A box is clicked into; a button takes the keyboard from the stop
    # after it, without being pressed.
    case $start in
        Edit*) click "$start" ;;
        *) next=$(awk -v s="$start" 'found { print; exit } $0 == s { found = 1 }' "$work/cycle")
           click "$next"; key shift+Tab ;;
    esac
    poll focus_is "$(designed_place "$start")|Form1" || fail "$start did not take the keyboard: $(focused)"
    for k in $keys; do
        key "$(xdotool_key "$k")"
        poll box_has_keyboard || fail "$k opened an error box that did not take the keyboard"
    done
    poll key_outcome_is_right "$then" || fail "$keys -> $then: $(dump Form1; key_outcome "$then")"
    echo "ok keys.$id: $keys -> $then"
    # Back as it was: no box, no menu, the author window closed, Form1's
    # texts as they were.
    if [ "$(boxes)" != 0 ]; then
        poll box_has_keyboard || :
        key Escape
        poll no_box || fail "the error box stayed open after Escape"
    fi
    no_menu || { key Escape; key Escape; }
    if shown Form2; then key alt+F4; poll hidden Form2 || fail "the author window did not close after keys.$id"; fi
    [ "$texts" = - ] || enter_text Edit1 "$edit1_text"
    current=
done 3< "$work/keys"
click Edit1; key shift+Tab
poll focus_is "$(designed_place Button1)|Form1" || fail "the focus is not back on Button1 after the key table: $(focused)"

# 2. The initial X has a comma, no number with the point: the error box,
# closed with Enter; the focus goes back to Button1, so Enter again gives
# the box again.
behaviour error.focus_back
read_windows decimal | grep -q "^decimal	\.	" || fail "Wine does not start with the point as decimal separator"
message="'7,07106781186548' is not a valid floating point value."
key Return
expect_error_box "$message"
poll focus_is "$(designed_place Button1)|Form1" || fail "after the error box the focus is on $(focused), not Button1"
poll x_active_is Form1 || fail "Form1 is not active again after the error box"
key Return
expect_error_box "$message"
poll focus_is "$(designed_place Button1)|Form1" || fail "after the second error box the focus is on $(focused)"

# 3. A conversion each way with the point.
current=
enter_text Edit1 3
enter_text Edit2 4
click Button1
expect_text Edit3 5
expect_text Edit4 53.130102354156
enter_text Edit5 10
enter_text Edit6 90
click Button2
expect_text Edit7 -2.71050543121376E-19
expect_text Edit8 10

# 4. The comma as decimal separator, set as the control panel does: the
# registry value, then the news to every window. Whether Wine hands the new
# value to a process that has already read the old one is asked of Wine
# first, through a process of the window reader's that reads the separator,
# hears the broadcast and reads it again.
read_windows decimal-live > "$work/live" &
live_pid=$!
live_ready() { [ -s "$work/live" ]; }
poll live_ready || fail "the window reader did not read the separator"
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1 \
    || fail "the registry value could not be set"
decimal=$(read_windows decimal)
[ "$decimal" = "decimal	,	," ] || fail "a new Wine process is given '$decimal' after sDecimal was set to ','"
read_windows intl || fail "WM_SETTINGCHANGE was not delivered"
wait "$live_pid" || fail "the window reader did not hear WM_SETTINGCHANGE"
if [ "$(sed -n 2p "$work/live")" = "decimal	,	," ]; then
    # A running process sees the change: so must the program.
    enter_text Edit1 7,07106781186548
    enter_text Edit2 7,07106781186548
    click Button1
else
    echo "NOTE: this Wine gives a running process the decimal separator it read first" \
         "($(sed -n 2p "$work/live" | cut -f 2) after the change): the program reads the comma on a new start"
    quit_program
    start_program
    entry_x=$(x_entry)
    poll focus_is "$(designed_place Button1)|Form1" || fail "the focus is not on Button1 at the start: $(focused)"
    expect_text Edit1 7,07106781186548
    expect_text Edit2 7,07106781186548
    key Return
fi
expect_text Edit3 10
expect_text Edit4 45
gone conversor || fail "an error box for the comma: $(cat "$work/dump.conversor")"
# The results are written with the comma too.
enter_text Edit5 2,5
enter_text Edit6 0
click Button2
expect_text Edit7 2,5
expect_text Edit8 0

# 5. A fault of the arithmetic, in the error box, raised by a click: the
# focus comes back to the button clicked.
behaviour error.focus_back
enter_text Edit1 0
enter_text Edit2 5
click Button1
expect_error_box "Floating point division by zero."
poll focus_is "$(designed_place Button1)|Form1" || fail "after the division error the focus is on $(focused)"
answered error.focus_back "after each error box, closed with Enter, the focus was back on the button that raised it"

# 6. The author window: Información > Datos del Autor, closed by its
# button; again from the menu, closed with Alt+F4; Form1 stays, active,
# with the focus on the control that had it (Edit5).
behaviour close.author
poll x_active_is Form1 || fail "Form1 is not active"
click Edit5
poll focus_is "$(designed_place Edit5)|Form1" || fail "a click on Edit5 did not give it the focus: $(focused)"
open_author_window
grep -q '	Button	1	.*	Cerrar y Regresar al Programa	' "$work/dump.Form2" || fail "Form2 has no close button"
form2_active "Alt+I, D"
shoot Form2 form2
check_window_grows 96
answered window.grows "at 96 dpi the author window opened with every control inside it and no scroll bar"
behaviour close.author
portrait_96=$(portrait_size)
set -- $(window_field Form2 6)
xdotool mousemove $(awk -F '\t' -v x="$1" -v y="$2" '$3 == "Button" && $7 ~ /^Cerrar/ {
    split($5, r, " "); printf "%d %d", x + r[1] + r[3] / 2, y + r[2] + r[4] / 2 }' "$work/dump.Form2") click 1
poll hidden Form2 || fail "the button did not hide Form2"
shown Form1 || fail "Form1 went with Form2"
poll x_active_is Form1 || fail "Form1 is not active after Form2 closed"
behaviour focus.activation
poll focus_is "$(designed_place Edit5)|Form1" || fail "Form1 active again has the focus on $(focused), not Edit5, which had it"
behaviour close.author
open_author_window
form2_active "Alt+I, D a second time"
key alt+F4
poll hidden Form2 || fail "Alt+F4 did not hide Form2"
shown Form1 || fail "Form1 went with Form2 on Alt+F4"
kill -0 "$pid" 2>/dev/null || fail "the program ended on Alt+F4 in Form2"
poll x_active_is Form1 || fail "Form1 is not active after Alt+F4 in Form2"
answered close.author "its button and Alt+F4 each hid the author window; Form1 stayed and was active again"
behaviour focus.activation
poll focus_is "$(designed_place Edit5)|Form1" || fail "Form1 active again has the focus on $(focused), not Edit5, which had it"
answered focus.activation "Form1, active again after the author window closed, had the focus back on Edit5"

# The error box blocks every window: with it open, a click on either
# button of Form1 and on the author window's button does nothing; the
# box stays over the window it was raised from; the focus comes back.
behaviour error.blocks
open_author_window
form2_active "Alt+I, D for the error box"
# The author window's button where Form1 does not cover it.
xdotool windowmove "$(x_window Form2)" 380 380
xdotool windowactivate "$(x_window Form1)"
poll x_active_is Form1 || fail "Form1 cannot be activated"
enter_text Edit1 xyz
enter_text Edit5 7
enter_text Edit6 0
edit7_before=$(text_of Edit7)
click Button1
poll shown conversor || fail "no error box for xyz"
# The box lies over Form1, which owns it (the window manager keeps it
# above); no other window of the program takes input.
box_x=$(x_window conversor)
dump Form1
[ "$(window_field conversor 12)" = "$(window_field Form1 2)" ] \
    || fail "the error box is owned by $(window_field conversor 12), not by Form1 ($(window_field Form1 2))"
xprop -id "$box_x" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$(x_window Form1)")" \
    || fail "the error box's X window is not kept above Form1's: $(xprop -id "$box_x" WM_TRANSIENT_FOR)"
for window in Form1 Form2 application; do
    dump "$window"
    [ "$(window_field "$window" 10)" = 0 ] || fail "$window takes input with the error box open"
done
# Out of the way of the buttons clicked next, as a user drags it.
xdotool windowmove "$box_x" 0 0
dump conversor
set -- $(window_field conversor 5)
box_right=$(($1 + $3)); box_bottom=$(($2 + $4))
for name in Button2 Button1; do
    set -- $(middle_of "$name")
    [ "$1" -ge "$box_right" ] || [ "$2" -ge "$box_bottom" ] || fail "$name lies beneath the moved error box"
    xdotool mousemove "$1" "$2" click 1
done
dump Form2
set -- $(window_field Form2 6)
xdotool mousemove $(awk -F '\t' -v x="$1" -v y="$2" '$3 == "Button" && $7 ~ /^Cerrar/ {
    split($5, r, " "); printf "%d %d", x + r[1] + r[3] / 2, y + r[2] + r[4] / 2 }' "$work/dump.Form2") click 1
# The clicks are handled before the key that follows them: had one got
# through, a conversion, a second box or the author window gone would
# show once the box has gone.
xdotool windowactivate "$box_x" 2>/dev/null || true
poll x_active_is conversor || fail "the error box does not have the keyboard after the clicks"
[ "$(boxes)" = 1 ] || fail "$(boxes) error boxes after clicks on Form1's buttons"
key Return
poll gone conversor || fail "Enter did not close the error box, or a second one opened: $(boxes) on the screen"
[ "$(boxes)" = 0 ] || fail "a click with the error box open opened another: $(boxes) left"
[ "$(text_of Edit7)" = "$edit7_before" ] || fail "Button2 converted with the error box open: Edit7 shows $(text_of Edit7)"
shown Form2 || fail "the author window's button closed it with the error box open"
for window in Form1 Form2; do
    dump "$window"
    [ "$(window_field "$window" 10)" = 1 ] || fail "$window takes no input after the error box"
done
answered error.blocks "with the error box open, no window of the program was enabled, clicks on both buttons of Form1 and on the author window's did nothing, and the box stayed above Form1"
behaviour error.focus_back
poll focus_is "$(designed_place Button1)|Form1" || fail "after the error box raised by a click the focus is on $(focused)"
current=
close_author_window
check_error_fits 96
answered error.fits "at 96 dpi, the error boxes for 200 and 3000 characters lay inside the work area"

# 7. Minimising takes both windows away and leaves the taskbar entry;
# restoring brings both back, the author window no longer minimised, and
# activates the window the user last worked in. From Form1's minimise
# (the user having last clicked in Form2), then from Form2's own (the user
# having last clicked in Form1).
behaviour minimise.together
open_author_window
in_taskbar "$(x_window Form2)" && fail "Form2 has a taskbar entry of its own"
form2_active "Alt+I, D before minimising"
click_form2
# (The program may have been started again since the first look.)
entry_x=$(x_entry)
xdotool windowminimize "$(x_window Form1)"
poll program_minimised || fail "Form1 minimised, the program is not: $(cat "$work/dump.application" "$work/dump.Form1" "$work/dump.Form2" | grep '^window')"
poll in_taskbar "$entry_x" || { xprop -id "$entry_x"; fail "the taskbar entry went with the minimised program"; }
restore_from_entry
poll form2_back || fail "Form2 did not come back with Form1: $(grep '^window' "$work/dump.Form2")"
dump application
[ "$(window_field application 4)" = 0 ] || fail "the taskbar entry stays minimised after a restore"
set -- $(window_field Form1 6)
[ "$3 $4" = "541 411" ] || fail "Form1's client area is $3 x $4 after restoring"
behaviour restore.activation
poll x_active_is Form2 || fail "the user last worked in Form2, but $(xdotool getactivewindow getwindowname) is active after the restore"
poll focus_in Form2 || fail "the focus is in $(focused) after the restore, not in Form2"
behaviour minimise.together
xdotool windowactivate "$(x_window Form1)"
poll x_active_is Form1 || fail "Form1 cannot be activated"
click Edit5
poll focus_is "$(designed_place Edit5)|Form1" || fail "a click on Edit5 did not give it the focus: $(focused)"
xdotool windowminimize "$(x_window Form2)"
poll program_minimised || fail "Form2 minimised, the program is not: $(cat "$work/dump.application" "$work/dump.Form1" "$work/dump.Form2" | grep '^window')"
restore_from_entry
poll form2_back || fail "Form2, minimised itself, did not come back as it was: $(grep '^window' "$work/dump.Form2")"
answered minimise.together "Form1's minimise and Form2's own each took both windows away and left the entry; restoring brought both back, neither minimised"
behaviour restore.activation
poll x_active_is Form1 || fail "the user last worked in Form1, but $(xdotool getactivewindow getwindowname) is active after the restore"
poll focus_is "$(designed_place Edit5)|Form1" || fail "the focus is on $(focused) after the restore, not on Edit5"
answered restore.activation "restored, the program activated Form2 after a click in it, Form1 (with Edit5 focused) after a click there"
close_author_window

# 8. Archivo > Salir ends the program with exit code 0.
quit_program

# 9. Started minimised (as a shortcut set to "Minimised" starts it): only
# the taskbar entry, minimised; restored from it, Form1 comes with the
# focus on its first button.
timeout 600 wine start /wait /min "$(winepath -w "$exe")" &
pid=$!
started_minimised() { dump application; [ "$(window_field application 3) $(window_field application 4)" = "1 1" ]; }
poll started_minimised || fail "the program did not start minimised"
hidden Form1 || fail "Form1 is on screen in a program started minimised"
has_entry() { entry_x=$(x_entry); [ -n "$entry_x" ]; }
poll has_entry || fail "no X window for the taskbar entry of a program started minimised"
restore_from_entry
poll x_active_is Form1 || fail "Form1 is not active after the first restore"
poll focus_is "$(designed_place Button1)|Form1" || fail "the focus is not on Button1 after the first restore: $(focused)"
quit_program

# 10. On a screen of 144 dpi (150 %), as Windows' display scaling gives it:
# the pictures grow with the layout, the labels keep their letters, the
# author window shows all it holds, the error box fits; Alt+F4 in Form1
# ends the program.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 \
    || fail "the screen's resolution could not be set"
wineserver -w
start_program
behaviour pictures.scale
sign_144=$(sign_size)
# Grown by at least 35 % each way, where the layout grows by 50 %.
grew() {  # name, size at 96, size at 144
    echo "$2 $3" | awk '$1 >= 10 && $2 >= 10 && $3 >= 1.35 * $1 && $4 >= 1.35 * $2 { f = 1 } END { exit !f }' \
        || fail "$1 is $(echo "$3" | tr ' ' x) pixels at 144 dpi, $(echo "$2" | tr ' ' x) at 96: it does not grow with the layout"
}
grew "the sign" "$sign_96" "$sign_144"
check_error_fits 144
answered error.fits "at 144 dpi too"
poll x_active_is Form1 || fail "Form1 is not active"
open_author_window
form2_active "Alt+I, D at 144 dpi"
behaviour pictures.scale
portrait_144=$(portrait_size)
grew "the portrait" "$portrait_96" "$portrait_144"
answered pictures.scale "from 96 to 144 dpi the sign grew from $sign_96 to $sign_144 pixels, the portrait from $portrait_96 to $portrait_144"
check_window_grows 144
answered window.grows "at 144 dpi too"
check_labels_uncut
behaviour close.main
xdotool windowactivate "$(x_window Form1)"
poll x_active_is Form1 || fail "Form1 cannot be activated"
key alt+F4
expect_exit "Alt+F4 in Form1"
answered close.main "Alt+F4 in Form1 ended the program, as Archivo > Salir did, with exit code 0"

# Every row of the table has its answer.
unanswered=$(awk -F '\t' '!/^#/ && NF { print $1 }' "$table" | while read -r id; do
    case $answers in *" $id "*) ;; *) echo "$id" ;; esac
done)
[ -z "$unanswered" ] || fail "no answer for the rows $(echo $unanswered) of $table"
[ "$faults" = 0 ] || fail "$faults faults"
echo "PASS: $(awk -F '\t' '!/^#/ && NF' "$table" | wc -l) behaviours answered"
