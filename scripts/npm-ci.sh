#!/usr/bin/env bash
# Installs the npm packages that a folder's lock file pins into a folder
# of the build (npm ci), so the source tree keeps no node_modules; with
# Debian's npm when the machine has none. Does nothing when that lock file
# is installed there already.
#   scripts/npm-ci.sh bench/lighthouse build-web/npm/lighthouse
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
from="$(cd "$1" && pwd)"
to="$2"
command -v npm >/dev/null || "$here/install-deps.sh" npm
mkdir -p "$to"
if [ -d "$to/node_modules" ] && cmp -s "$from/package-lock.json" "$to/package-lock.json"; then
  exit 0
fi
cp "$from/package.json" "$from/package-lock.json" "$from/.npmrc" "$to/"
# No install scripts: the packages are used as they are, and none of them
# may fetch a browser of its own.
(cd "$to" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
