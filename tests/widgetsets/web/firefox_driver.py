"""Firefox for the browser tests: an object with the part of Selenium's
WebDriver that the tests call, backed by firefox/driver.js, which drives
Debian's firefox-esr over WebDriver BiDi with puppeteer-core (Debian has
no geckodriver). Keys, clicks and drags are real input events there too;
Selenium's own ActionChains work on it unchanged.

Chromium's DevTools commands that the tests send (execute_cdp_cmd) are
translated where Firefox can do the same, and refused with a
NotImplementedError where it cannot: a test that needs one of those is
skipped in Firefox, with the reason (webpage.skip_in_firefox).
"""
import json
import os
import queue
import shutil
import subprocess
import threading
from pathlib import Path

from selenium.common.exceptions import (ElementClickInterceptedException, ElementNotInteractableException,
                                        JavascriptException, NoSuchElementException, TimeoutException,
                                        WebDriverException)
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webelement import WebElement

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]

FIREFOX = os.environ.get("CONVERSOR_FIREFOX", "/usr/bin/firefox-esr")
# The folder scripts/npm-ci.sh installed firefox/'s lock file into
# (scripts/web-build.sh does, into the build); ctest names it.
PUPPETEER = os.environ.get("CONVERSOR_PUPPETEER", str(ROOT / "build-web" / "npm" / "firefox"))
NODE = os.environ.get("CONVERSOR_NODE") or shutil.which("node") or "/usr/bin/node"

# Seconds the browser may take to start on a loaded machine.
LAUNCH_TIMEOUT = 120

# WebDriver's name for an element reference in scripts and actions.
ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf"

# Firefox's preferences for every test: nothing reached but the local
# server, the light scheme whatever the machine's desktop says (the tests
# that switch it need Chromium), and scroll bars that take room as a
# desktop's do, as wide as Chromium's (webpage.SCROLL_BAR).
PREFERENCES = {
    "layout.css.prefers-color-scheme.content-override": 1,
    "ui.useOverlayScrollbars": 0,
    "widget.non-native-theme.scrollbar.size.override": 15,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.disabledForTesting": True,
}


class FirefoxElement(WebElement):
    """An element found by its id (or a CSS selector): looked up again at
    each use, as the tests keep none across a page load."""

    def __init__(self, driver, reference):
        super().__init__(driver, reference)

    def _property(self, script, *args):
        return self._parent.execute_script(script, self, *args)

    def click(self):
        self._parent._call("click", reference=self.id)

    @property
    def text(self):
        return self._property("return arguments[0].innerText")

    @property
    def size(self):
        return self._property(
            "const r = arguments[0].getBoundingClientRect(); return {width: r.width, height: r.height}")

    @property
    def location(self):
        return self._property("const r = arguments[0].getBoundingClientRect(); return {x: r.x, y: r.y}")

    @property
    def rect(self):
        return self._property(
            "const r = arguments[0].getBoundingClientRect(); return {x: r.x, y: r.y, width: r.width, height: r.height}")

    def get_attribute(self, name):
        return self._property("return arguments[0].getAttribute(arguments[1])", name)

    def value_of_css_property(self, name):
        return self._property("return getComputedStyle(arguments[0]).getPropertyValue(arguments[1])", name)

    def is_displayed(self):
        return self._property("return arguments[0].getClientRects().length > 0")


ERRORS = {
    "javascript": JavascriptException,
    "timeout": TimeoutException,
    "no such element": NoSuchElementException,
    "intercepted": ElementClickInterceptedException,
    "not interactable": ElementNotInteractableException,
}


class FirefoxDriver:
    """Headless Firefox with a fresh profile: the browser language `lang`,
    a window of `size`, `prefs` beside PREFERENCES; `mobile` is
    chromedriver's mobile emulation (device metrics and user agent), given
    as Firefox can (the viewport, the pixel ratio and the user agent; not
    touch)."""

    def __init__(self, lang="es-ES", size=(1280, 900), mobile=None, prefs=None, script_timeout=60):
        modules = Path(PUPPETEER)
        if not (modules / "node_modules" / "puppeteer-core").is_dir():
            raise RuntimeError(f"no puppeteer-core in {modules}: install it with "
                               f"scripts/npm-ci.sh tests/widgetsets/web/firefox {modules}")
        if not os.access(FIREFOX, os.X_OK):
            raise RuntimeError(f"no Firefox at {FIREFOX}: apt-get install firefox-esr")
        env = dict(os.environ, CONVERSOR_PUPPETEER=str(modules.resolve()))
        self._process = subprocess.Popen([NODE, str(HERE / "firefox" / "driver.js")], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, env=env, text=True, encoding="utf-8",
                                         bufsize=1)
        self._answers = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self._next_id = 0
        self._script_timeout = script_timeout
        self.window_size = tuple(size)
        self.viewport = None
        try:
            prefs = dict(PREFERENCES, **{"intl.accept_languages": lang}, **(prefs or {}))
            self.capabilities = self._call("launch", wait=LAUNCH_TIMEOUT, executable=FIREFOX,
                                           width=size[0], height=size[1], prefs=prefs,
                                           timeout=LAUNCH_TIMEOUT * 1000)
            if mobile:
                metrics = mobile.get("deviceMetrics", {})
                self.emulate(metrics["width"], metrics["height"], metrics.get("pixelRatio", 1))
                if mobile.get("userAgent"):
                    self._call("userAgent", userAgent=mobile["userAgent"])
        except BaseException:
            self.quit()
            raise

    # ---- The program that drives the browser ---------------------------

    def _read(self):
        for line in self._process.stdout:
            try:
                self._answers.put(json.loads(line))
            except ValueError:
                self._answers.put({"id": None, "error": {"kind": "driver", "message": f"not an answer: {line!r}"}})
        self._answers.put(None)

    def _call(self, command, wait=None, **params):
        if self._process.poll() is not None:
            raise WebDriverException(f"firefox/driver.js has ended (exit status {self._process.returncode})")
        self._next_id += 1
        request = {"id": self._next_id, "command": command, "params": params}
        self._process.stdin.write(json.dumps(request) + "\n")
        self._process.stdin.flush()
        # The program answers or ends any request well within the script
        # timeout; this is for a program that hangs.
        limit = (wait or self._script_timeout) + 30
        while True:
            try:
                answer = self._answers.get(timeout=limit)
            except queue.Empty:
                raise TimeoutException(f"firefox/driver.js gave no answer to {command} in {limit} s") from None
            if answer is None:
                raise WebDriverException(f"firefox/driver.js ended during {command}")
            if answer.get("id") == self._next_id:
                break
        if "error" in answer:
            error = answer["error"]
            raise ERRORS.get(error["kind"], WebDriverException)(f"{command}: {error['message']}")
        return answer["value"]

    # ---- Selenium's calls ----------------------------------------------

    def get(self, url):
        self._call("get", url=url)

    def set_script_timeout(self, seconds):
        self._script_timeout = seconds

    @staticmethod
    def _encode(value):
        if isinstance(value, WebElement):
            return {ELEMENT_KEY: value.id}
        if isinstance(value, (list, tuple)):
            return [FirefoxDriver._encode(v) for v in value]
        if isinstance(value, dict):
            return {k: FirefoxDriver._encode(v) for k, v in value.items()}
        return value

    def _script(self, script, args, is_async):
        return self._call("script", body=script, args=self._encode(list(args)), timeout=self._script_timeout * 1000,
                          **{"async": is_async})

    def execute_script(self, script, *args):
        return self._script(script, args, False)

    def execute_async_script(self, script, *args):
        return self._script(script, args, True)

    def find_element(self, by=By.ID, value=None):
        if by == By.ID:
            reference = f"id:{value}"
        elif by == By.CSS_SELECTOR:
            reference = f"css:{value}"
        elif by == By.TAG_NAME:
            reference = f"css:{value}"
        else:
            raise NotImplementedError(f"find_element by {by} is not offered in Firefox")
        if not self._call("exists", reference=reference):
            raise NoSuchElementException(f"no element {reference}")
        return FirefoxElement(self, reference)

    def execute(self, command, params=None):
        """Selenium's own commands, for ActionChains and ActionBuilder."""
        if command == Command.W3C_ACTIONS:
            return {"value": self._call("actions", actions=params["actions"])}
        if command == Command.W3C_CLEAR_ACTIONS:
            return {"value": self._call("releaseActions")}
        raise NotImplementedError(f"Selenium's {command} is not offered in Firefox")

    def quit(self):
        process = getattr(self, "_process", None)
        if process is None:
            return
        try:
            if process.poll() is None:
                self._call("quit", wait=LAUNCH_TIMEOUT)
        except WebDriverException:
            pass
        finally:
            try:
                process.stdin.close()
            except OSError:
                pass
            try:
                process.wait(timeout=LAUNCH_TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            self._process = None

    # ---- Chromium's DevTools commands, as Firefox can do them -----------

    def emulate(self, width, height, ratio=1, landscape=None):
        """The viewport and pixel ratio an open page hears as a resize."""
        self.viewport = {"width": width, "height": height, "deviceScaleFactor": ratio,
                         "isLandscape": width > height if landscape is None else landscape}
        self._call("viewport", **self.viewport)

    def clear_emulation(self):
        self.viewport = None
        self._call("viewport")

    def save_screenshot(self, path, full_page=False):
        """The page as shown (or `full_page`: down to its end) into a PNG
        file."""
        import base64
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(self._call("screenshot", fullPage=full_page)))
        return True

    def execute_cdp_cmd(self, command, params):
        if command == "Emulation.setDeviceMetricsOverride":
            orientation = params.get("screenOrientation", {}).get("type", "")
            self.emulate(params["width"], params["height"], params.get("deviceScaleFactor") or 1,
                         orientation.startswith("landscape") if orientation else None)
            return {}
        if command == "Emulation.clearDeviceMetricsOverride":
            self.clear_emulation()
            return {}
        if command == "Emulation.setTouchEmulationEnabled":
            # Firefox's WebDriver BiDi has no touch emulation: a page asked
            # for it is refused, one asked without it is as Firefox is.
            if params.get("enabled"):
                raise NotImplementedError("Firefox cannot emulate a touch screen over WebDriver BiDi")
            return {}
        if command == "Emulation.setEmulatedMedia":
            features = {f["name"]: f["value"] for f in params.get("features", [])}
            if params.get("media") or set(features) - {"prefers-color-scheme"} \
                    or features.get("prefers-color-scheme", "light") not in ("light", ""):
                raise NotImplementedError("Firefox cannot emulate media features over WebDriver BiDi")
            return {}  # the light scheme, as PREFERENCES start it
        if command == "Input.dispatchMouseEvent":
            return self._mouse_event(params)
        if command == "Page.addScriptToEvaluateOnNewDocument":
            return {"identifier": self._call("addPreload", source=params["source"])}
        if command == "Page.removeScriptToEvaluateOnNewDocument":
            self._call("removePreload", identifier=params["identifier"])
            return {}
        raise NotImplementedError(f"Chromium's {command} has nothing like it in Firefox")

    def _mouse_event(self, params):
        """A mouse event at a place of the viewport, as WebDriver actions."""
        kind = params["type"]
        x, y = round(params["x"]), round(params["y"])
        actions = [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0}]
        button = {"left": 0, "middle": 1, "right": 2}.get(params.get("button", "left"), 0)
        if kind == "mousePressed":
            actions.append({"type": "pointerDown", "button": button})
        elif kind == "mouseReleased":
            actions.append({"type": "pointerUp", "button": button})
        elif kind != "mouseMoved":
            raise NotImplementedError(f"mouse event {kind} is not offered in Firefox")
        self._call("actions", actions=[{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                        "actions": actions}])
        return {}
