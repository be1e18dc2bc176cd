#!/bin/sh
# Runs the face measurement (font_fit.cpp) at the desktop scales that
# matter: Qt's scaling at 1.25, 1.5 and 2, and 144 dots per inch with Qt's
# scaling off, where the windows scale themselves. Offscreen: no display
# needed. Output: Markdown, as kept in docs/hidpi.md.
#
# Usage: bench/fonts/font_fit.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target font_fit >/dev/null
export QT_QPA_PLATFORM=offscreen
for scale in 1.25 1.5 2; do
    QT_SCALE_FACTOR=$scale "$build/bench/fonts/font_fit"
    echo
done
QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 "$build/bench/fonts/font_fit"
