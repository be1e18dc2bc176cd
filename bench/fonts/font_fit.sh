#!/bin/sh
# Runs the face measurement (font_fit.cpp) at the desktop scales that
# matter: Qt's scaling at 1.25, 1.5 and 2, and 120, 144 and 192 dots per inch
# with Qt's scaling off, where the windows scale themselves. Offscreen: no display
# needed. Output: Markdown, as kept in docs/hidpi.md.
#
# Usage: bench/fonts/font_fit.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target font_fit >/dev/null
export QT_QPA_PLATFORM=offscreen
for scale in 1.25 1.5 2; do
    [ "$scale" = 1.25 ] || echo
    QT_SCALE_FACTOR=$scale "$build/bench/fonts/font_fit"
done
for dpi in 120 144 192; do
    echo
    QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=$dpi "$build/bench/fonts/font_fit"
done
