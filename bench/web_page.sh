#!/usr/bin/env bash
# The browser build's page: how long from navigation until it can be used,
# in headless Chromium on 127.0.0.1, and how many bytes the site's files
# weigh compressed with gzip -9. Targets: usable within 400 ms cold,
# 1 MB in all.
#
# Usage: bench/web_page.sh [--runs N] [SITE_DIR ...]   (default: build-web/site, 9 runs)
# Several sites (an older build beside the new one) are measured side by
# side: their runs alternate, so the machine's other work falls on each
# alike; compare their medians, not runs of different days.
# "Usable" is data-state=ready and the frame painted after it, both from
# performance.now(), whose origin is the start of the navigation. A cold
# run is a new browser profile (nothing cached, no service worker); a warm
# run reloads a page whose service worker serves every file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=9
if [ "${1:-}" = --runs ]; then runs="$2"; shift 2; fi
sites=()
for site in "${@:-$root/build-web/site}"; do
  site="$(cd "$site" && pwd)"
  [ -f "$site/index.html" ] || { echo "no site in $site: run scripts/web-build.sh" >&2; exit 1; }
  sites+=("$site")
done

for site in "${sites[@]}"; do
echo "== Size of $site: each file, raw and gzip -9 =="
total_raw=0
total_gz=0
while IFS= read -r -d '' file; do
  raw=$(stat -c %s "$file")
  gz=$(gzip -9 -c "$file" | wc -c)
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '%-24s %10d %10d\n' "${file#"$site"/}" "$raw" "$gz"
done < <(find "$site" -type f -print0 | sort -z)
printf '%-24s %10d %10d   (target: gzip total <= 1000000)\n' "total" "$total_raw" "$total_gz"
echo
done

echo "== Time to a usable page, $runs runs each =="
/usr/bin/python3 - "$root" "$runs" "${sites[@]}" <<'PY'
import statistics
import sys

sys.dont_write_bytecode = True
root, runs, sites = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
sys.path.insert(0, f"{root}/tests/widgetsets/web")
import webpage  # noqa: E402

# Put in place before the page's own scripts: notes when data-state becomes
# ready and when the frame after that has been painted (it runs before the
# document has an element, so it watches the whole document) (a message posted
# from requestAnimationFrame is handled once the frame is out).
PROBE = """
new MutationObserver((changes, observer) => {
  if (!document.documentElement || document.documentElement.dataset.state !== 'ready') return;
  observer.disconnect();
  window.__ready = performance.now();
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { window.__usable = performance.now(); };
    channel.port2.postMessage(null);
  });
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-state']});
"""


def measure(driver, url):
    driver.get(url)
    webpage.wait(driver, lambda d: d.execute_script("return window.__usable !== undefined || "
                                                    "document.documentElement.dataset.state === 'failed'"),
                 "the page never became usable")
    return driver.execute_script(
        "const nav = performance.getEntriesByType('navigation')[0];"
        "const fcp = performance.getEntriesByName('first-contentful-paint')[0];"
        "const wasm = performance.getEntriesByType('resource').find(r => r.name.split('?')[0].endsWith('.wasm'));"
        "return {ready: window.__ready, usable: window.__usable, dcl: nav.domContentLoadedEventEnd,"
        "        fcp: fcp ? fcp.startTime : null, wasm: wasm ? wasm.responseEnd : null}")


def probe(driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})


def cold_run(server):
    driver = webpage.start_browser(size=(1280, 900))
    try:
        # A page of the same origin that does not exist: the browser's
        # own start is not the page's, and nothing of the site is cached.
        driver.get(server.url + "not-the-page")
        probe(driver)
        return measure(driver, server.url)
    finally:
        driver.quit()


def warm_runs(server):
    samples = []
    driver = webpage.start_browser(size=(1280, 900))
    try:
        probe(driver)
        measure(driver, server.url)
        try:
            webpage.wait(driver, lambda d: d.execute_async_script(
                "navigator.serviceWorker.getRegistration().then(r => r ? navigator.serviceWorker.ready"
                "  .then(() => arguments[0](true)) : arguments[0](false))"), "", timeout=10)
        except Exception:
            print("no service worker registered: no warm runs")
        else:
            measure(driver, server.url)  # the worker controls the page from this load
            for _ in range(runs):
                samples.append(measure(driver, server.url))
    finally:
        driver.quit()
    return samples


servers = [webpage.SiteServer(site) for site in sites]
cold = {site: [] for site in sites}
warm = {}
try:
    for _ in range(runs):
        for site, server in zip(sites, servers):
            cold[site].append(cold_run(server))
    for site, server in zip(sites, servers):
        warm[site] = warm_runs(server)
finally:
    for server in servers:
        server.stop()


def summary(name, samples, key):
    values = sorted(s[key] for s in samples if s[key] is not None)
    if not values:
        return f"  {name:34} -"
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return (f"  {name:34} median {statistics.median(values):7.1f} ms   min {values[0]:7.1f}   "
            f"max {values[-1]:7.1f}   quartiles {q[0]:.1f}-{q[2]:.1f}")


for site in sites:
    print(f"== {site}")
    for title, samples in (("cold (new profile)", cold[site]), ("warm (service worker)", warm[site])):
        print(title)
        print(summary("module fetched (wasm responseEnd)", samples, "wasm"))
        print(summary("DOMContentLoaded", samples, "dcl"))
        print(summary("first contentful paint", samples, "fcp"))
        print(summary("data-state=ready", samples, "ready"))
        print(summary("usable (ready + painted)", samples, "usable"))
if len(sites) > 1:
    base = statistics.median(s["usable"] for s in cold[sites[0]])
    for site in sites[1:]:
        print(f"cold usable, {site} / {sites[0]}: {statistics.median(s['usable'] for s in cold[site]) / base:.2f}")
print("target: usable <= 400 ms cold")
PY
