#!/usr/bin/env bash
# Builds the desktop program and starts it: the README's start command.
# Installs the Debian packages it needs first, so a fresh Debian 12 machine
# needs nothing else. Options given here go to the program (--maximized,
# --minimized).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh

# Without a display Qt would abort with a long message; say it plainly.
# The offscreen platform needs none.
if [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  if [ -z "${WAYLAND_DISPLAY:-}" ] && { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
    echo "start.sh: no display to show the window on (DISPLAY/WAYLAND_DISPLAY unset or unreachable); run headless with: xvfb-run -a scripts/start.sh" >&2
    exit 1
  fi
fi

# Only the programs: the tests and benchmarks are the test command's
# (CMakePresets.json's "program", in build/, through ccache).
source scripts/lib/ccache.sh
cmake --preset program
cmake --build --preset program -j2

exec build/app/conversor "$@"
