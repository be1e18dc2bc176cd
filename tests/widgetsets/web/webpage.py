"""What the browser tests share: a server for the site's folder, headless
Chromium driven by Selenium (or Firefox through firefox_driver.py, which
offers the same calls), and the few moves a user makes on the page.

Every wait is on a condition of the page, never a fixed pause: the machine
that runs these is small and shared.
"""
import http.server
import importlib.machinery
import importlib.util
import os
import shutil
import socket
import tempfile
import threading
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import JavascriptException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# The browser the tests run in: "chromium", or "firefox" (run.py's
# --browser sets it).
BROWSER = os.environ.get("CONVERSOR_BROWSER", "chromium")
CHROMIUM = os.environ.get("CONVERSOR_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("CONVERSOR_CHROMEDRIVER", "/usr/bin/chromedriver")

# Long enough for a loaded two-core machine to start the module; a page
# that works never makes a test wait this long.
TIMEOUT = 60

# The folder of the site; run.py sets it from its argument.
SITE = None

# The texts a result box holds while a conversion is awaited: no
# conversion writes them, so a change shows that one has answered.
PENDING = "\u2026pendiente\u2026"


def site_folder():
    if SITE is None:
        raise unittest.SkipTest("no site folder given")
    return Path(SITE)


def _serve_web():
    """scripts/serve-web.py, whose handler sends the headers
    docs/hosting.md asks of a host."""
    path = Path(__file__).resolve().parents[3] / "scripts" / "serve-web.py"
    loader = importlib.machinery.SourceFileLoader("serve_web", str(path))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("serve_web", loader))
    loader.exec_module(module)
    return module


serve_web = _serve_web()


class CarelessHandler(http.server.SimpleHTTPRequestHandler):
    """What a host that was never told serves: each file with its
    Last-Modified and no Cache-Control, which lets a browser keep it as
    long as a tenth of its age, uncompressed."""
    extensions_map = serve_web.SiteHandler.extensions_map

    def log_message(self, *args):
        pass


class SiteServer:
    """The site's files on 127.0.0.1 at a free port, in a thread of this
    process, so that a test can stop it (the offline reload) and start
    another on a copy of the site (a broken module). It sends the headers
    docs/hosting.md asks for (scripts/serve-web.py), or with `careless`
    those of a host that was never told (CarelessHandler)."""

    def __init__(self, folder, careless=False):
        folder = str(folder)
        base = CarelessHandler if careless else serve_web.SiteHandler

        class Handler(base):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        if self._thread is None:
            return
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
        self._thread = None

    def refuses_connections(self):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) != 0


def copy_of_site(edit):
    """A temporary copy of the site, changed by edit(folder); removed by the
    caller with shutil.rmtree."""
    folder = Path(tempfile.mkdtemp(prefix="conversor-site-"))
    shutil.copytree(site_folder(), folder, dirs_exist_ok=True)
    edit(folder)
    return folder


def in_firefox():
    return BROWSER == "firefox"


def skip_in_firefox(reason):
    """For a test or class that needs what only Chromium offers a test."""
    return unittest.skipIf(in_firefox(), f"not in Firefox: {reason}")


def start_browser(lang="es-ES", size=(1280, 900), mobile=None, args=(), firefox_prefs=None, chromium_prefs=None):
    """Headless Chromium, or Firefox, with the browser language `lang`;
    `mobile` is chromedriver's mobile emulation (device metrics and user
    agent); `args` are Chromium's switches, `firefox_prefs` the Firefox
    preferences that stand for them; `chromium_prefs` are settings of
    Chromium's profile (its Preferences file), as the user makes them."""
    if in_firefox():
        if (args or chromium_prefs) and firefox_prefs is None:
            raise NotImplementedError(f"Chromium's switches {args} have no meaning in Firefox")
        import firefox_driver
        return firefox_driver.FirefoxDriver(lang, size, mobile, firefox_prefs, script_timeout=TIMEOUT)
    if BROWSER != "chromium":
        raise ValueError(f"no browser {BROWSER!r}: chromium or firefox")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in (
        "--headless=new",
        "--no-sandbox",  # the tests run as root on CI
        "--disable-dev-shm-usage",
        "--disable-gpu",
        "--no-first-run",
        "--no-default-browser-check",
        # Nothing but the local server is ever reached.
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-domain-reliability",
        "--disable-features=Translate,OptimizationHints,MediaRouter",
        f"--lang={lang}",
        f"--window-size={size[0]},{size[1]}",
        *args,
    ):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"intl.accept_languages": lang, **(chromium_prefs or {})})
    if mobile:
        options.add_experimental_option("mobileEmulation", mobile)
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_script_timeout(TIMEOUT)
    return driver


def wait(driver, condition, message, timeout=TIMEOUT):
    return WebDriverWait(driver, timeout, poll_frequency=0.05).until(lambda d: condition(d), message)


def page_state(driver):
    try:
        return driver.execute_script("return document.documentElement.dataset.state")
    except JavascriptException:
        return None


def open_page(driver, url, expect="ready"):
    """Loads the page and waits until it has left `loading`; fails unless
    it reached `expect`."""
    driver.get(url)
    state = wait(driver, lambda d: page_state(d) not in (None, "loading") and page_state(d),
                 f"the page at {url} never left data-state=loading")
    if state != expect:
        failure = driver.execute_script(
            "const f = document.getElementById('failure'); return f ? f.textContent : null")
        raise AssertionError(f"data-state={state!r}, expected {expect!r}; #failure: {failure!r}")


def element(driver, id_):
    return driver.find_element(By.ID, id_)


def value(driver, id_):
    return driver.execute_script("return document.getElementById(arguments[0]).value", id_)


def set_value(driver, id_, text):
    """Puts a text in an entry box as a paste would: the value, then the
    input event the page hears."""
    driver.execute_script(
        "const e = document.getElementById(arguments[0]);"
        "e.value = arguments[1];"
        "e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));"
        "e.dispatchEvent(new Event('change', {bubbles: true}));",
        id_, text)


def set_values(driver, values):
    """set_value for several boxes at once, in the order given."""
    driver.execute_script(
        "for (const [id, text] of arguments[0]) {"
        "  const e = document.getElementById(id); e.value = text;"
        "  e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));"
        "  e.dispatchEvent(new Event('change', {bubbles: true}));"
        "}", list(values.items()))


def focused_id(driver):
    return driver.execute_script("const a = document.activeElement; return a ? a.id : null")


def dialog_open(driver):
    return driver.execute_script("const d = document.getElementById('ErrorBox'); return !!(d && d.open)")


def press(driver, *keys, modifier=None):
    """Keys as the keyboard sends them, to whatever has the focus."""
    chain = ActionChains(driver)
    if modifier:
        chain.key_down(modifier)
    for key in keys:
        chain.send_keys(key)
    if modifier:
        chain.key_up(modifier)
    chain.perform()


def alt(driver, letter):
    press(driver, letter, modifier=Keys.ALT)


RESULTS = {"Button1": ("Edit3", "Edit4"), "Button2": ("Edit7", "Edit8")}
INPUTS = {"Button1": ("Edit1", "Edit2"), "Button2": ("Edit5", "Edit6")}


def convert(driver, button, a, b, press_with=None):
    """Types the two texts of a direction, presses its button and waits for
    the answer: ("ok", first, second) or ("error", caption, text); an
    error box is left open for the caller."""
    first, second = RESULTS[button]
    set_values(driver, {INPUTS[button][0]: a, INPUTS[button][1]: b, first: PENDING, second: PENDING})
    if press_with is None:
        element(driver, button).click()
    else:
        press_with()
    # The page's answer in one look: the box's texts, or both results.
    answer = wait(driver, lambda d: d.execute_script(
        "const box = document.getElementById('ErrorBox');"
        "if (box.open) return ['error', document.getElementById('ErrorBox-caption').textContent,"
        "                      document.getElementById('ErrorBox-text').textContent];"
        "const results = [arguments[0], arguments[1]].map(id => document.getElementById(id).value);"
        "return results.includes(arguments[2]) ? null : ['ok', ...results];", first, second, PENDING),
        f"{button} with {a!r}, {b!r}: neither results nor an error box")
    return tuple(answer)


def close_error_box(driver, key):
    press(driver, key)
    wait(driver, lambda d: not dialog_open(d), f"the error box stayed open after {key!r}")


def rect(driver, id_):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return {x: r.x, y: r.y, w: r.width, h: r.height}", id_)


def hidden(driver, id_):
    return driver.execute_script(
        "const e = document.getElementById(arguments[0]);"
        "return !e || e.hidden || getComputedStyle(e).display === 'none' || getComputedStyle(e).visibility === 'hidden'"
        "       || e.getClientRects().length === 0", id_)


def emulate(driver, width, height, mobile=True, ratio=3):
    """The page's viewport `width` x `height` CSS pixels at a pixel ratio,
    as a phone or tablet with touch (`mobile`) or a desktop's browser; an
    open page hears it as a resize, as when a phone is turned. Firefox
    takes the viewport and the ratio; it has no touch or phone's browser
    to emulate over WebDriver BiDi."""
    if in_firefox():
        driver.emulate(width, height, ratio)
        return
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile,
        "screenOrientation": {"type": "landscapePrimary" if width > height else "portraitPrimary",
                              "angle": 90 if width > height else 0}})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})


def phone_browser(mobile):
    """Whether emulate(..., mobile) makes the browser a phone's, whose
    scroll bar lies over the page. Firefox cannot be made one over
    WebDriver BiDi: it stays a desktop's browser, its scroll bar taking
    room on every screen."""
    return mobile and not in_firefox()


# What a desktop browser's scroll bar takes of the page's width (Firefox's
# made as wide as Chromium's: firefox_driver.PREFERENCES).
SCROLL_BAR = 15


def arrangement(driver, form="Form1"):
    """The arrangement the program chose for a window: 'designed',
    'portrait' or 'landscape'."""
    return driver.execute_script(
        "return document.getElementById(arguments[0]).dataset.arrangement || 'designed'", form)


def set_language(driver, language):
    """What the page sees when the user changes the browser's language in
    its settings: a new navigator.language and a languagechange event. A
    test cannot reach the settings, so it puts both in place itself."""
    driver.execute_script(
        "Object.defineProperty(navigator, 'language', {value: arguments[0], configurable: true});"
        "Object.defineProperty(navigator, 'languages', {value: [arguments[0]], configurable: true});"
        "window.dispatchEvent(new Event('languagechange'));", language)


class PageTest(unittest.TestCase):
    """One browser and one server for a class; each test loads the page
    afresh."""

    LANG = "es-ES"
    SIZE = (1280, 900)
    MOBILE = None
    ARGS = ()
    # Firefox's preferences for what ARGS asks of Chromium.
    FIREFOX_PREFS = None
    # Settings of Chromium's profile.
    CHROMIUM_PREFS = None

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_folder())
        try:
            cls.driver = start_browser(cls.LANG, cls.SIZE, cls.MOBILE, cls.ARGS, cls.FIREFOX_PREFS, cls.CHROMIUM_PREFS)
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        open_page(self.driver, self.server.url)
