#!/bin/sh
# The program in a Wayland session: weston's headless compositor, with
# Xwayland (the program must go through X11 by itself) or alone (the program
# must start on Wayland). The window opens, a conversion works and "Salir"
# ends the program with status 0. A headless compositor has no keyboard or
# pointer, so the program is driven through the accessibility bus.
#
# Usage: wayland_session.sh CONVERSOR_BINARY xwayland|wayland-only
# Exit 77 (skipped) when the program, weston, Xwayland, D-Bus, pyatspi or,
# for wayland-only, Qt's Wayland platform is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# pyatspi comes with the system's Python (python3-pyatspi), which another
# python3 first on the PATH would not see.
debian_python() { if [ -x /usr/bin/python3 ]; then echo /usr/bin/python3; else echo python3; fi; }

if [ "${1:-}" != "--inside" ]; then
    bin=${1:-}
    mode=${2:-xwayland}
    [ -n "$bin" ] && [ -x "$bin" ] || { echo "conversor is not built: skipped"; exit 77; }
    for tool in weston dbus-run-session xwininfo; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    python=$(debian_python)
    "$python" -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing: skipped"; exit 77; }
    if [ "$mode" = xwayland ]; then
        command -v Xwayland >/dev/null 2>&1 || { echo "Xwayland is missing: skipped"; exit 77; }
    else
        ls /usr/lib/*/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1 \
            || { echo "Qt's Wayland platform (qt6-wayland) is missing: skipped"; exit 77; }
    fi
    # A session bus of its own, which carries the accessibility bus.
    exec dbus-run-session -- sh "$0" --inside "$bin" "$mode"
fi
bin=$2
mode=$3

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
    return 0
}
trap cleanup EXIT
fail() {
    echo "FAIL ($mode): $*"
    sed 's/^/weston: /' "$runtime/weston.log" 2>/dev/null | tail -n 20
    exit 1
}

export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
socket=conversor-test
extra=
[ "$mode" = xwayland ] && extra=--xwayland
# Xwayland's socket goes into /tmp/.X11-unix, which the first X server of
# the machine makes; weston does not, so on a machine where no X server
# has run yet Xwayland could not start.
if [ "$mode" = xwayland ] && [ ! -d /tmp/.X11-unix ]; then
    mkdir -m 1777 /tmp/.X11-unix
fi
weston --backend=headless-backend.so --socket=$socket --idle-time=0 $extra \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
i=0
until [ -S "$runtime/$socket" ]; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "weston did not start"
    sleep 0.1
done
export WAYLAND_DISPLAY=$socket
if [ "$mode" = xwayland ]; then
    i=0
    until display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log") \
            && [ -n "$display" ]; do
        i=$((i + 1)); [ $i -lt 100 ] || fail "Xwayland did not start"
        sleep 0.1
    done
    export DISPLAY="$display"
fi

# The program finds the session's platform by itself.
export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout 60 "$bin" &
pid=$!
if [ "$mode" = xwayland ]; then
    # Through X11: the main window is an X window of Xwayland.
    i=0
    until xwininfo -root -tree 2>/dev/null | grep -q '"Form1"'; do
        i=$((i + 1)); [ $i -lt 200 ] || fail "the main window is not an X11 window"
        sleep 0.1
    done
fi
"$(debian_python)" "$here/atspi_tree.py" || fail "the windows as the accessibility bus gives them"
"$(debian_python)" "$here/atspi_conversion.py" 5 || fail "the window, the conversion or Salir failed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS ($mode)"
