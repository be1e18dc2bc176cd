#!/usr/bin/env bash
# Takes the pictures of the browser build's page in docs/screenshots/ with
# headless Chromium, the site served on 127.0.0.1: at a desktop's size the
# main window, then with the author window open beside it; at a phone's
# size (360 CSS pixels wide, 3 device pixels to one) the main window fitted
# to the width.
#
# Usage: scripts/web-screenshots.sh [SITE_DIR]   (default: build-web/site)
# Needs chromium, chromium-driver and python3-selenium (scripts/packages-web.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(cd "${1:-$root/build-web/site}" && pwd)"
[ -f "$site/index.html" ] || { echo "no site in $site: run scripts/web-build.sh" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"

/usr/bin/python3 - "$root" "$site" <<'PY'
import sys

sys.dont_write_bytecode = True
root, site = sys.argv[1], sys.argv[2]
sys.path.insert(0, f"{root}/tests/widgetsets/web")
import webpage  # noqa: E402
from test_devices import PHONE  # noqa: E402

out = f"{root}/docs/screenshots"
server = webpage.SiteServer(site)
try:
    driver = webpage.start_browser(size=(1024, 768))
    try:
        # The viewport itself 1024 x 640, whatever the headless window's frame.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1024, "height": 640, "deviceScaleFactor": 1, "mobile": False})
        webpage.open_page(driver, server.url)
        # Converted once each way, as a user would show it.
        webpage.element(driver, "Button1").click()
        webpage.wait(driver, lambda d: webpage.value(d, "Edit4") != "", "Button1 wrote nothing")
        webpage.element(driver, "Button2").click()
        webpage.wait(driver, lambda d: webpage.value(d, "Edit8") != "", "Button2 wrote nothing")
        driver.save_screenshot(f"{out}/browser-desktop.png")
        webpage.element(driver, "Informacin1").click()
        webpage.wait(driver, lambda d: not webpage.hidden(d, "Informacin1-menu"), "no menu")
        webpage.element(driver, "DatosdelAutordelPrograma1").click()
        webpage.wait(driver, lambda d: webpage.focused_id(d) == "Form2.Button1", "no author window")
        driver.save_screenshot(f"{out}/browser-author.png")
    finally:
        driver.quit()

    driver = webpage.start_browser(size=(360, 740), mobile=PHONE)
    try:
        webpage.open_page(driver, server.url)
        webpage.element(driver, "Button1").click()
        webpage.wait(driver, lambda d: webpage.value(d, "Edit4") != "", "Button1 wrote nothing")
        driver.save_screenshot(f"{out}/browser-phone.png")
    finally:
        driver.quit()
finally:
    server.stop()
for name in ("browser-desktop.png", "browser-author.png", "browser-phone.png"):
    print(f"{out}/{name}")
PY
