#!/usr/bin/env bash
# Takes the pictures of the browser build's page in docs/screenshots/ with
# headless Chromium, the site served on 127.0.0.1: at a desktop's size the
# main window, then with the author window open beside it; on a phone (3
# device pixels to one CSS pixel) upright (360 x 740) and turned
# (740 x 360), each window as the program arranges it there: the main
# window whole, down the page's length, and the author window's sheet as
# the screen shows it. Then the same in the browser's dark scheme
# (browser-dark-*.png), and at a desktop's size under forced colours, as
# Windows' high contrast gives them, light and dark
# (browser-forced-colours{,-dark}-*.png). Last, in Firefox (puppeteer-core
# from build-web/npm/firefox), with its text alone zoomed to 200 %: a
# desktop's page of 1280 x 900, the main window and the author window over
# it, each down to the page's end, and the whole page on a phone upright
# (412 x 915) (browser-text-200-*.png).
#
# Usage: scripts/web-screenshots.sh [SITE_DIR [text-200]]   (default: build-web/site;
#        text-200 takes the pictures at 200 % text alone)
# Needs chromium, chromium-driver and python3-selenium (scripts/packages-web.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(cd "${1:-$root/build-web/site}" && pwd)"
[ -f "$site/index.html" ] || { echo "no site in $site: run scripts/web-build.sh" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"

/usr/bin/python3 - "$root" "$site" "${@:2}" <<'PY'
import base64
import sys

sys.dont_write_bytecode = True
root, site = sys.argv[1], sys.argv[2]
sys.path.insert(0, f"{root}/tests/widgetsets/web")
import webpage  # noqa: E402

out = f"{root}/docs/screenshots"
DARK = {"features": [{"name": "prefers-color-scheme", "value": "dark"}]}
FORCED = {"features": [{"name": "forced-colors", "value": "active"}]}
FORCED_DARK = {"features": FORCED["features"] + DARK["features"]}
taken = []


def desktop(prefix, media=None):
    driver = webpage.start_browser(size=(1024, 768))
    try:
        if media:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", media)
        # The viewport itself 1024 x 640, whatever the headless window's frame.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1024, "height": 640, "deviceScaleFactor": 1, "mobile": False})
        webpage.open_page(driver, server.url)
        # Converted once each way, as a user would show it.
        webpage.element(driver, "Button1").click()
        webpage.wait(driver, lambda d: webpage.value(d, "Edit4") != "", "Button1 wrote nothing")
        webpage.element(driver, "Button2").click()
        webpage.wait(driver, lambda d: webpage.value(d, "Edit8") != "", "Button2 wrote nothing")
        driver.save_screenshot(f"{out}/{prefix}-desktop.png")
        taken.append(f"{out}/{prefix}-desktop.png")
        webpage.element(driver, "Informacin1").click()
        webpage.wait(driver, lambda d: not webpage.hidden(d, "Informacin1-menu"), "no menu")
        webpage.element(driver, "DatosdelAutordelPrograma1").click()
        webpage.wait(driver, lambda d: webpage.focused_id(d) == "Form2.Button1", "no author window")
        driver.save_screenshot(f"{out}/{prefix}-author.png")
        taken.append(f"{out}/{prefix}-author.png")
    finally:
        driver.quit()


def phone(prefix, arrangements, dark=False):
    # The phone's viewport set by Chromium's own emulation, which lasts
    # from page to page (chromedriver's would be put back at each load).
    driver = webpage.start_browser(size=(360, 740))
    try:
        if dark:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", DARK)
        for name, width, height in arrangements:
            webpage.emulate(driver, width, height)
            webpage.open_page(driver, server.url)
            assert webpage.arrangement(driver) == name, webpage.arrangement(driver)
            webpage.element(driver, "Button1").click()
            webpage.wait(driver, lambda d: webpage.value(d, "Edit4") != "", "Button1 wrote nothing")
            webpage.element(driver, "Button2").click()
            webpage.wait(driver, lambda d: webpage.value(d, "Edit8") != "", "Button2 wrote nothing")
            driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
            # The whole page, as far down as it scrolls.
            length = driver.execute_script("return document.documentElement.scrollHeight")
            shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                "captureBeyondViewport": True,
                "clip": {"x": 0, "y": 0, "width": width, "height": length, "scale": 1}})
            with open(f"{out}/{prefix}-phone-{name}.png", "wb") as picture:
                picture.write(base64.b64decode(shot["data"]))
            taken.append(f"{out}/{prefix}-phone-{name}.png")
            webpage.element(driver, "Informacin1").click()
            webpage.wait(driver, lambda d: not webpage.hidden(d, "Informacin1-menu"), "no menu")
            webpage.element(driver, "DatosdelAutordelPrograma1").click()
            webpage.wait(driver, lambda d: webpage.focused_id(d) == "Form2.Button1", "no author window")
            driver.save_screenshot(f"{out}/{prefix}-phone-{name}-author.png")
            taken.append(f"{out}/{prefix}-phone-{name}-author.png")
    finally:
        driver.quit()


# Firefox's text-only zoom (tests/widgetsets/web/test_text_size.py).
TEXT_200 = {"ui.textScaleFactor": 200, "browser.display.os-zoom-behavior": 2}


def converted(driver):
    webpage.element(driver, "Button1").click()
    webpage.wait(driver, lambda d: webpage.value(d, "Edit4") != "", "Button1 wrote nothing")
    webpage.element(driver, "Button2").click()
    webpage.wait(driver, lambda d: webpage.value(d, "Edit8") != "", "Button2 wrote nothing")
    driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")


def text_200():
    webpage.BROWSER = "firefox"
    driver = webpage.start_browser(size=(1280, 900), firefox_prefs=TEXT_200)
    try:
        for name, width, height in (("desktop", 1280, 900), ("phone", 412, 915)):
            webpage.emulate(driver, width, height, mobile=name == "phone", ratio=1)
            webpage.open_page(driver, server.url)
            converted(driver)
            driver.save_screenshot(f"{out}/browser-text-200-{name}.png", full_page=True)
            taken.append(f"{out}/browser-text-200-{name}.png")
            if name != "desktop":
                continue
            webpage.element(driver, "Informacin1").click()
            webpage.wait(driver, lambda d: not webpage.hidden(d, "Informacin1-menu"), "no menu")
            webpage.element(driver, "DatosdelAutordelPrograma1").click()
            webpage.wait(driver, lambda d: webpage.focused_id(d) == "Form2.Button1", "no author window")
            driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
            driver.save_screenshot(f"{out}/browser-text-200-author.png", full_page=True)
            taken.append(f"{out}/browser-text-200-author.png")
    finally:
        driver.quit()
        webpage.BROWSER = "chromium"


only = sys.argv[3:]
server = webpage.SiteServer(site)
try:
    if only != ["text-200"]:
        desktop("browser")
        phone("browser", (("portrait", 360, 740), ("landscape", 740, 360)))
        desktop("browser-dark", DARK)
        phone("browser-dark", (("portrait", 360, 740), ("landscape", 740, 360)), dark=True)
        desktop("browser-forced-colours", FORCED)
        desktop("browser-forced-colours-dark", FORCED_DARK)
    text_200()
finally:
    server.stop()
print("\n".join(taken))
PY
