"""The page on other screens and in other browsers' states: a phone, pixel
ratios 1 to 3, offline through its service worker, a module that fails to
load, a browser without WebAssembly."""
import shutil
import unittest
from pathlib import Path

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.interaction import POINTER_TOUCH
from selenium.webdriver.common.actions.pointer_input import PointerInput

from webpage import (SCROLL_BAR, PageTest, SiteServer, arrangement, convert, copy_of_site, element, hidden, open_page,
                     page_state, phone_browser, set_value, site_folder, start_browser, value, wait)

PHONE = {"deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 3.0, "touch": True, "mobile": True},
         "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/126.0.0.0 Mobile Safari/537.36"}

# What a finger can touch in the main window.
TARGETS = ["Archivo1", "Informacin1", "Button1", "Button2"] + [f"Edit{n}" for n in range(1, 9)]
CONTROLS_OF_FORM1 = TARGETS + [f"Label{n}" for n in range(1, 11)] + [f"StaticText{n}" for n in range(1, 5)] \
    + ["GroupBox1", "GroupBox2", "Image1", "Shape1", "Form1-caption"]

CANVASES = ["Image1", "Shape1"]


def rects(driver, ids):
    return driver.execute_script(
        "return arguments[0].map(id => { const r = document.getElementById(id).getBoundingClientRect();"
        "  return {id, left: r.left, top: r.top, right: r.right, bottom: r.bottom}; })", ids)


def too_close(a, b, radius=12.0):
    """WCAG 2.5.8 for an undersized target a: a circle of 24 px centred on
    it meets b (a rectangle), or b's own circle when b is undersized too."""
    ax, ay = (a["left"] + a["right"]) / 2, (a["top"] + a["bottom"]) / 2
    nearest_x = min(max(ax, b["left"]), b["right"])
    nearest_y = min(max(ay, b["top"]), b["bottom"])
    if (ax - nearest_x) ** 2 + (ay - nearest_y) ** 2 < radius ** 2:
        return True
    if undersized(b):
        bx, by = (b["left"] + b["right"]) / 2, (b["top"] + b["bottom"]) / 2
        return (ax - bx) ** 2 + (ay - by) ** 2 < (2 * radius) ** 2
    return False


def undersized(r):
    return r["right"] - r["left"] < 24 or r["bottom"] - r["top"] < 24


def backing_stores(driver):
    """For each canvas: its backing store's size, its CSS box's size and
    whether any of its pixels is drawn."""
    return driver.execute_script(
        "return arguments[0].map(id => { const c = document.getElementById(id);"
        "  const p = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
        "  let drawn = false; for (let i = 3; i < p.length && !drawn; i += 4) drawn = p[i] !== 0;"
        "  const shown = c.getBoundingClientRect();"
        "  return {id, width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,"
        "          shownWidth: shown.width, shownHeight: shown.height,"
        "          ratio: devicePixelRatio, drawn}; })", CANVASES)


class Phone(PageTest):
    SIZE = (360, 740)
    MOBILE = PHONE

    def test_the_window_fills_the_width_and_every_control_is_inside(self):
        # Arranged for the phone at its real size: as wide as the page, and
        # as long as it needs, the page scrolling up and down only.
        d = self.driver
        width, scroll_width, scroll_height, ratio = d.execute_script(
            "return [innerWidth, document.documentElement.scrollWidth, document.documentElement.scrollHeight,"
            "        devicePixelRatio]")
        self.assertEqual((width, ratio), (360, 3))
        self.assertEqual(arrangement(d), "portrait")
        self.assertLessEqual(scroll_width, width, "the page scrolls sideways")
        self.assertEqual(rects(d, ["Form1"])[0]["right"] - rects(d, ["Form1"])[0]["left"],
                         width if phone_browser(True) else width - SCROLL_BAR)
        for r in rects(d, CONTROLS_OF_FORM1):
            with self.subTest(id=r["id"]):
                self.assertGreaterEqual(r["left"], 0)
                self.assertLessEqual(r["right"], width)
                self.assertGreaterEqual(r["top"], 0)
                self.assertLessEqual(r["bottom"], scroll_height)

    def test_every_target_can_be_tapped(self):
        d = self.driver
        targets = rects(d, TARGETS)
        for a in targets:
            if not undersized(a):
                continue
            for b in targets:
                if b is not a:
                    with self.subTest(target=a["id"], neighbour=b["id"]):
                        self.assertFalse(too_close(a, b), f"{a} is under 24 px and too close to {b}")

    def test_a_tap_on_button1_converts(self):
        d = self.driver
        set_value(d, "Edit1", "3")
        set_value(d, "Edit2", "4")
        d.execute_script("document.getElementById('Button1').scrollIntoView({block: 'center'})")
        button = rects(d, ["Button1"])[0]
        finger = ActionBuilder(d, mouse=PointerInput(POINTER_TOUCH, "finger"))
        finger.pointer_action.move_to_location(int((button["left"] + button["right"]) / 2),
                                               int((button["top"] + button["bottom"]) / 2))
        finger.pointer_action.pointer_down().pointer_up()
        finger.perform()
        wait(d, lambda d: value(d, "Edit3") == "5", "a tap on Button1 did not convert")
        self.assertEqual(value(d, "Edit4"), "53,130102354156")

    def test_canvases_sharp_at_the_ratio(self):
        # A canvas needs at least a pixel of its own for each device pixel
        # it covers.
        for canvas in backing_stores(self.driver):
            with self.subTest(id=canvas["id"]):
                self.assertGreaterEqual(canvas["width"], canvas["shownWidth"] * 3 - 1)
                self.assertGreaterEqual(canvas["height"], canvas["shownHeight"] * 3 - 1)
                self.assertTrue(canvas["drawn"], "nothing drawn")


class PixelRatios(PageTest):
    # Each ratio from a fresh load: Chromium's emulation changes the ratio
    # of an open page without the resolution query's change event that a
    # real move to another screen sends, so that path cannot be shown here.

    def emulate(self, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": self.SIZE[0], "height": self.SIZE[1], "deviceScaleFactor": ratio, "mobile": False})

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def check(self, ratio, canvases):
        for canvas in canvases:
            with self.subTest(ratio=ratio, id=canvas["id"]):
                self.assertEqual(canvas["ratio"], ratio)
                self.assertAlmostEqual(canvas["width"], canvas["cssWidth"] * ratio, delta=1)
                self.assertAlmostEqual(canvas["height"], canvas["cssHeight"] * ratio, delta=1)
                self.assertTrue(canvas["drawn"], "nothing drawn")

    def test_loaded_at_each_ratio(self):
        d = self.driver
        for ratio in (1, 2, 3):
            self.emulate(ratio)
            open_page(d, self.server.url)
            canvases = backing_stores(d)
            self.check(ratio, canvases)
            # The window keeps its size in CSS pixels whatever the ratio.
            self.assertEqual([(c["cssWidth"], c["cssHeight"]) for c in canvases], [(41, 41), (529, 65)])


class Offline(PageTest):

    def test_reload_without_the_server(self):
        d = self.driver
        wait(d, lambda d: d.execute_async_script(
            "navigator.serviceWorker.getRegistration().then(r => arguments[0](!!r), () => arguments[0](false))"),
            "the page registered no service worker")
        d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        # A worker that does not claim the open page controls it from the next load.
        if not d.execute_script("return !!navigator.serviceWorker.controller"):
            open_page(d, self.server.url)
        wait(d, lambda d: d.execute_script("return !!navigator.serviceWorker.controller"),
             "the service worker never came to control the page")
        cached = d.execute_async_script(
            "const done = arguments[0];"
            "(async () => { const names = [];"
            "  for (const key of await caches.keys())"
            "    for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);"
            "  return names; })().then(done, e => done(String(e)))")
        files = sorted(p.name for p in site_folder().iterdir() if p.is_file() and p.name != "sw.js")
        for name in files:
            with self.subTest(file=name):
                # The page itself may be kept under the folder's address.
                self.assertTrue(f"/{name}" in cached or (name == "index.html" and "/" in cached), cached)
        self.server.stop()
        self.assertTrue(self.server.refuses_connections())
        open_page(d, self.server.url)
        self.assertTrue(d.execute_script("return !!navigator.serviceWorker.controller"))
        self.assertEqual(convert(d, "Button1", "3", "4"), ("ok", "5", "53,130102354156"))


def failure_shown(driver):
    return driver.execute_script(
        "const f = document.getElementById('failure');"
        "return [document.documentElement.dataset.state, f && !f.hidden && f.getClientRects().length > 0,"
        "        f && f.getAttribute('role'), f ? f.textContent.trim() : '']")


class Failures(unittest.TestCase):
    """Each case its own copy of the site, server and origin, so that no
    service worker of an earlier page serves the files."""

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def check_failure(self, url):
        d = self.driver
        open_page(d, url, expect="failed")
        state, shown, role, text = failure_shown(d)
        self.assertTrue(shown, "#failure is not shown")
        self.assertEqual(role, "alert")
        self.assertGreater(len(text), 10, f"#failure says too little: {text!r}")
        self.assertTrue(hidden(d, "Form1"), "the window shows over the failure")

    def test_a_module_that_fails_to_load(self):
        edits = {
            "missing": lambda f: (f / "conversor.wasm").unlink(),
            "corrupted": lambda f: (f / "conversor.wasm").write_bytes(b"\0asm\1\0\0\0" + b"\xff" * 4096),
            "cut short": lambda f: (f / "conversor.wasm").write_bytes(
                (site_folder() / "conversor.wasm").read_bytes()[:50000]),
            "no glue": lambda f: (f / "conversor.js").unlink(),
            # Loads, but stops before it starts the program.
            "a glue that throws": lambda f: (f / "conversor.js").write_text("throw new Error('cut short');\n"),
        }
        for name, edit in edits.items():
            with self.subTest(name):
                folder = copy_of_site(edit)
                server = SiteServer(folder)
                try:
                    self.check_failure(server.url)
                finally:
                    server.stop()
                    shutil.rmtree(folder)

    def test_a_browser_without_webassembly(self):
        d = self.driver
        script = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        server = SiteServer(site_folder())
        try:
            self.check_failure(server.url)
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
            server.stop()


class WithoutAJit(PageTest):
    """A browser whose JavaScript engine runs without its compiler, as some
    hardened settings have it, has no WebAssembly at all. Firefox keeps
    WebAssembly without its JavaScript compilers: its hardened settings
    switch WebAssembly itself off."""
    ARGS = ("--js-flags=--jitless",)
    FIREFOX_PREFS = {"javascript.options.wasm": False}

    def setUp(self):
        pass

    def test_the_failure_is_shown(self):
        d = self.driver
        self.assertEqual(d.execute_script("return typeof WebAssembly"), "undefined")
        open_page(d, self.server.url, expect="failed")
        state, shown, role, text = failure_shown(d)
        self.assertTrue(shown, "#failure is not shown")
        self.assertEqual(role, "alert")
