#!/bin/sh
# Lighthouse's best-practices audits of the page as served
# (scripts/serve-web.py on 127.0.0.1), in its mobile and its desktop
# configurations: every audit passes (console errors, deprecated
# interfaces, the character set, the doctype, image ratios...). Lighthouse
# is the version bench/lighthouse/ pins, installed into the build by
# scripts/web-build.sh; the scores of the other categories are the
# benchmark's (bench/web_lighthouse.sh).
#   best_practices.sh SITE LIGHTHOUSE_FOLDER
set -eu
site=$1
tools=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$root/scripts/serve-web.py" "$site" --port "$port" >/dev/null 2>&1 &
server=$!
/usr/bin/python3 -c "
import socket, sys, time
for _ in range(300):
    if socket.socket().connect_ex(('127.0.0.1', $port)) == 0: sys.exit(0)
    time.sleep(0.1)
sys.exit('the server did not start')"
for form in mobile desktop; do
    preset=
    [ "$form" = desktop ] && preset=--preset=desktop
    # --no-sandbox: the tests may run as root.
    CHROME_PATH=/usr/bin/chromium "$tools/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" $preset \
        --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run" \
        --only-categories=best-practices --output=json --output-path="$work/$form.json" --quiet
done
/usr/bin/python3 - "$work" <<'PY'
import json
import sys

failed = False
for form in ("mobile", "desktop"):
    report = json.load(open(f"{sys.argv[1]}/{form}.json"))
    score = report["categories"]["best-practices"]["score"]
    print(f"{form}: best practices {round(100 * score)}")
    for ref in report["categories"]["best-practices"]["auditRefs"]:
        audit = report["audits"][ref["id"]]
        if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
            failed = True
            items = audit.get("details", {}).get("items", [])
            print(f"  FAIL {audit['id']}: {audit['title']} {json.dumps(items)[:400]}")
sys.exit(1 if failed else 0)
PY
