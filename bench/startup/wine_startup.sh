#!/bin/sh
# Start-up of conversor.exe under Wine against a minimal Win32 window
# program built the same way: the time from the start of the command to
# its main window shown on one virtual X display (xdotool sees it mapped),
# over repeated runs, with hyperfine. Both start in a Wine whose server is
# already running, as on a desktop where Wine has started before.
#
# Usage: bench/startup/wine_startup.sh [WINDOWS_BUILD_DIR]   (default: build-windows)
# Needs the Windows build (scripts/windows-build.sh), xvfb-run, xdotool, hyperfine.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

case "${1:-}" in
--one)
    # One start: the program until its window is shown, then ended.
    wine "$2" &
    timeout 60 xdotool search --sync --onlyvisible --name "^$3\$" >/dev/null
    kill $! 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    exit 0
    ;;
--inside)
    build=$2
    export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    hyperfine --warmup 2 --runs 15 \
        --prepare 'wineserver -p 5 || true' \
        -n conversor.exe "sh $here/wine_startup.sh --one $build/app/conversor.exe Form1" \
        -n minimal_win32.exe "sh $here/wine_startup.sh --one $build/minimal_win32.exe Minimal"
    ;;
*)
    build=$(cd "${1:-$here/../../build-windows}" && pwd)
    x86_64-w64-mingw32-g++-posix -O2 -static -mwindows -o "$build/minimal_win32.exe" "$here/minimal_win32.cpp"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$build"
    ;;
esac
