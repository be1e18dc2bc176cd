#!/bin/sh
# conversor.exe under Wine on a virtual X display with xfwm4, driven by
# real key presses and mouse clicks (xdotool). What the windows show is read
# by a small Win32 window reader run in the same Wine session
# (tests/widgetsets/win32/window_reader.cpp): titles, control texts and rectangles.
#
#   1. Form1's client area below the menu bar, and every control where
#      windows/Form1Description.cpp puts it;
#   2. the error box for the initial X, which the point separator rejects;
#      Enter closes it and gives the focus back to Button1;
#   3. a conversion each way with the point;
#   4. the comma set in the regional settings while the program runs;
#   5. a division by zero, reported in the error box;
#   6. the author window from the menu, closed by its button and by Alt+F4;
#   0. one taskbar entry, the program's own;
#   7. minimising Form1 with Form2 open, and restoring from the entry;
#   8. Archivo > Salir, which ends the program with exit code 0;
#   9. a start minimised, restored from the taskbar entry.
#
# Usage: wine_windows.sh BINARY_DIR   (the Windows build: app/conversor.exe)
# Runs in a private copy of BINARY_DIR/wine, so that the registry change
# and the test's Wine server touch no other run. Exit 77 (skipped) when the
# program, Wine, Xvfb, xdotool, xfwm4 or the cross compiler is missing.
# With CONVERSOR_SHOTS=DIR the two windows are also saved there as PNG.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
    build=${1:-}
    [ -n "$build" ] && [ -f "$build/app/conversor.exe" ] || { echo "conversor.exe is not built: skipped"; exit 77; }
    build=$(cd "$build" && pwd)
    for tool in wine wineserver xvfb-run Xvfb xdotool xprop xfwm4 dbus-run-session x86_64-w64-mingw32-g++-posix; do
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
fail() {
    echo "FAIL: $*"
    exit 1
}
# A fault after which the run can go on: reported, and the test fails at
# its end.
faults=0
fault() {
    echo "FAULT: $*"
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
# A field of the window line: 3 visible, 4 minimised, 5 screen rect,
# 6 client origin and size, 7 has a menu.
window_field() { awk -F '\t' -v f="$2" '$1 == "window" { print $f }' "$work/dump.$1"; }

# The designed controls of Form1 as "name class left top width height
# text-known text", left and top relative to the form's client area: a
# control in a group box lies at the box's place plus its own.
awk '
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
        sub(/^[ \t]+/, "", rest)
        if (rest == "") pending = 1
        else if (substr(rest, 1, 1) == "\"") emit(literal(rest), 1)
        else emit("", 0)
    }
' "$source_dir/windows/Form1Description.cpp" > "$work/designed"
grep -q '^Edit1	Edit	32	184	169	21	1	' "$work/designed" \
    || fail "the control table of windows/Form1Description.cpp was not understood"

# The Form1 control a designed name stands for: the one of its class at
# its designed place. Prints the dump line.
control() {
    awk -F '\t' -v name="$1" '
        NR == FNR { if ($1 == name) { cls = $2; place = $3 " " $4 " " $5 " " $6 }; next }
        $1 == "child" && $3 == cls && $5 == place { print; exit }
    ' "$work/designed" "$work/dump.Form1"
}
text_of() { dump Form1; control "$1" | cut -f 7; }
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
# Archivo > Salir ends the program with exit code 0.
quit_program() {
    # The window reader's processes may have had the activation meanwhile: the
    # user clicks the window first.
    x_active_is Form1 || xdotool windowactivate "$(x_window Form1)" 2>/dev/null || true
    poll x_active_is Form1 || fail "Form1 is not active before Archivo > Salir"
    key alt+a
    key s
    poll not_running || fail "Alt+A, S did not end the program"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "the program ended with exit code $status"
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

# 2. The initial X has a comma, no number with the point: the error box,
# closed with Enter; the focus goes back to Button1, so Enter again gives
# the box again.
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

# 5. A fault of the arithmetic, in the error box.
enter_text Edit1 0
enter_text Edit2 5
click Button1
expect_error_box "Floating point division by zero."
poll focus_is "$(designed_place Button1)|Form1" || fail "after the division error the focus is on $(focused)"

# 6. The author window: Información > Datos del Autor, closed by its
# button; again from the menu, closed with Alt+F4; Form1 stays.
poll x_active_is Form1 || fail "Form1 is not active"
key alt+i
key d
poll shown Form2 || fail "Alt+I, D did not show Form2"
grep -q '	Button	1	.*	Cerrar y Regresar al Programa$' "$work/dump.Form2" || fail "Form2 has no close button"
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
form2_active "Alt+I, D"
shoot Form2 form2
set -- $(window_field Form2 6)
xdotool mousemove $(awk -F '\t' -v x="$1" -v y="$2" '$3 == "Button" && $7 ~ /^Cerrar/ {
    split($5, r, " "); printf "%d %d", x + r[1] + r[3] / 2, y + r[2] + r[4] / 2 }' "$work/dump.Form2") click 1
poll hidden Form2 || fail "the button did not hide Form2"
shown Form1 || fail "Form1 went with Form2"
poll x_active_is Form1 || fail "Form1 is not active after Form2 closed"
key alt+i
key d
poll shown Form2 || fail "the menu did not show Form2 a second time"
form2_active "Alt+I, D a second time"
key alt+F4
poll hidden Form2 || fail "Alt+F4 did not hide Form2"
shown Form1 || fail "Form1 went with Form2 on Alt+F4"
kill -0 "$pid" 2>/dev/null || fail "the program ended on Alt+F4 in Form2"

# 7. Minimising Form1 with Form2 open takes both away; restoring brings
# both back.
poll x_active_is Form1 || fail "Form1 is not active after Alt+F4 in Form2"
key alt+i
key d
poll shown Form2 || fail "the menu did not show Form2 a third time"
in_taskbar "$(x_window Form2)" && fail "Form2 has a taskbar entry of its own"
# (The program may have been started again since the first look.)
entry_x=$(x_entry)
xdotool windowminimize "$(x_window Form1)"
minimised() { dump application; [ "$(window_field application 4)" = 1 ]; }
poll minimised || fail "the program was not minimised with Form1"
poll hidden Form1 || fail "Form1 stays on screen with the program minimised"
poll hidden Form2 || fail "Form2 stays on screen with Form1 minimised"
[ -z "$(x_window Form2)" ] || fail "Form2's X window stays mapped with Form1 minimised"
[ -z "$(x_window Form1)" ] || fail "Form1's X window stays mapped with the program minimised"
poll in_taskbar "$entry_x" || { xprop -id "$entry_x"; fail "the taskbar entry went with the minimised program"; }
# Restored from its taskbar entry, as a taskbar does it.
xdotool windowactivate "$entry_x"
restored() { dump Form1; [ "$(window_field Form1 3) $(window_field Form1 4)" = "1 0" ]; }
poll restored || fail "Form1 was not restored"
poll shown Form2 || fail "Form2 did not come back with Form1"
dump application
[ "$(window_field application 4)" = 0 ] || fail "the taskbar entry stays minimised after a restore"
set -- $(window_field Form1 6)
[ "$3 $4" = "541 411" ] || fail "Form1's client area is $3 x $4 after restoring"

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
xdotool windowactivate "$entry_x"
poll restored || fail "Form1 did not come from the entry of a program started minimised"
poll x_active_is Form1 || fail "Form1 is not active after the first restore"
poll focus_is "$(designed_place Button1)|Form1" || fail "the focus is not on Button1 after the first restore: $(focused)"
quit_program
[ "$faults" = 0 ] || fail "$faults faults"
echo "PASS"
