#!/usr/bin/env bash
# Lighthouse (the version pinned in bench/lighthouse/, installed into the
# build by scripts/npm-ci.sh) on the browser build's page served by
# scripts/serve-web.py on 127.0.0.1, in its mobile and its desktop
# configuration, each run RUNS times in a new headless Chromium; prints
# the median of each category's score and of the performance metrics,
# and what the audits below 1 say.
#
# Usage: bench/web_lighthouse.sh [SITE_DIR] [RUNS]   (default: build-web/site, 3)
# Reports are left in build-web/lighthouse/ (JSON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(cd "${1:-$root/build-web/site}" && pwd)"
runs="${2:-3}"
[ -f "$site/index.html" ] || { echo "no site in $site: run scripts/web-build.sh" >&2; exit 1; }
tools="$root/build-web/npm/lighthouse"
out="$root/build-web/lighthouse"
"$root/scripts/npm-ci.sh" "$root/bench/lighthouse" "$tools"
mkdir -p "$out"

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$root/scripts/serve-web.py" "$site" --port "$port" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import socket, sys; sys.exit(socket.socket().connect_ex(('127.0.0.1', $port)))" && break
  sleep 0.1
done

# --no-sandbox: CI runs as root. Each run a new profile, so every run is
# a first visit.
flags="--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run"
for form in mobile desktop; do
  preset=()
  [ "$form" = desktop ] && preset=(--preset=desktop)
  for run in $(seq "$runs"); do
    CHROME_PATH=/usr/bin/chromium "$tools/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" \
      "${preset[@]}" --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices,seo \
      --output=json --output-path="$out/$form-$run.json" --quiet
  done
done

/usr/bin/python3 - "$out" "$runs" <<'PY'
import json
import statistics
import sys

out, runs = sys.argv[1], int(sys.argv[2])
METRICS = ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
           "cumulative-layout-shift", "interactive"]
for form in ("mobile", "desktop"):
    reports = [json.load(open(f"{out}/{form}-{run}.json")) for run in range(1, runs + 1)]
    print(f"== {form} (Lighthouse {reports[0]['lighthouseVersion']}, median of {runs}) ==")
    for key, category in reports[0]["categories"].items():
        scores = [r["categories"][key]["score"] for r in reports]
        print(f"  {category['title']:16} {round(100 * statistics.median(scores)):4}   runs {[round(100 * s) for s in scores]}")
    for metric in METRICS:
        values = [r["audits"][metric]["numericValue"] for r in reports]
        unit = "" if metric == "cumulative-layout-shift" else " ms"
        print(f"  {metric:26} {statistics.median(values):9.3f}{unit}")
    below = {}
    for r in reports:
        for audit in r["audits"].values():
            if audit.get("score") is not None and audit["score"] < 1 and audit["scoreDisplayMode"] in ("binary", "numeric", "metricSavings"):
                below.setdefault(audit["id"], (audit["title"], audit.get("displayValue", "")))
    for id_, (title, shown) in sorted(below.items()):
        print(f"    below 1: {id_}: {title} {shown}")
PY
