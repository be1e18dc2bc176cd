"""The page as an installed program: what Chromium asks of it before it
offers to install it, the manifest and its icons, every address with the
version of its file, the headers the test server sends as a host should,
and a returning visitor who gets a new version on the next visit after it
is served, from a host that sends old files' dates and no Cache-Control."""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import urllib.request
from pathlib import Path

from webpage import (PageTest, SiteServer, TIMEOUT, convert, copy_of_site, open_page, site_folder, skip_in_firefox,
                     start_browser, wait)

STAMP = Path(__file__).resolve().parents[3] / "widgetsets" / "web" / "stamp_site.py"


def version(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()[:12]


def stamped_addresses(text):
    """(name, version) of each address index.html or the manifest gives."""
    return re.findall(r'(?:href|src)="([^"?#/]+)(?:\?v=([0-9a-f]*))?"|"src": "([^"?]+)\?v=([0-9a-f]*)"',
                      text)


@skip_in_firefox("it has no installability check or manifest to ask for, and does not install pages")
class Installable(PageTest):

    def test_chromium_finds_nothing_against_installing_it(self):
        errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        self.assertEqual(errors, [])

    def test_the_manifest_and_its_icons(self):
        d = self.driver
        manifest = json.loads(d.execute_cdp_cmd("Page.getAppManifest", {})["data"])
        self.assertEqual(
            {key: manifest.get(key) for key in ("name", "short_name", "display", "start_url", "theme_color",
                                                 "background_color")},
            {"name": "Conversor: coordenadas rectangulares y polares", "short_name": "Conversor",
             "display": "standalone", "start_url": "./", "theme_color": "#0a246a", "background_color": "#3a6ea5"})
        pngs = [(icon["sizes"], icon["purpose"]) for icon in manifest["icons"] if icon["type"] == "image/png"]
        self.assertEqual(pngs, [("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")])
        for icon in manifest["icons"]:
            with self.subTest(icon=icon["src"]):
                # Loaded as the browser loads it; its own size is the stated one.
                width, height = d.execute_async_script(
                    "const done = arguments[1], picture = new Image();"
                    "picture.onload = () => done([picture.naturalWidth, picture.naturalHeight]);"
                    "picture.onerror = () => done([0, 0]);"
                    "picture.src = new URL(arguments[0], document.querySelector('link[rel=manifest]').href);",
                    icon["src"])
                self.assertGreater(width, 0, "did not load")
                if icon["sizes"] != "any":
                    self.assertEqual(f"{width}x{height}", icon["sizes"])

        # The maskable icon's background reaches every edge, and all that is
        # drawn on it lies in the circle every mask keeps (a radius of two
        # fifths of the side about the centre).
        maskable = next(icon["src"] for icon in manifest["icons"] if icon["purpose"] == "maskable")
        corners_opaque, background, outside = d.execute_async_script(
            "const done = arguments[1], picture = new Image();"
            "picture.onload = () => {"
            "  const n = picture.naturalWidth, c = document.createElement('canvas'); c.width = c.height = n;"
            "  const g = c.getContext('2d'); g.drawImage(picture, 0, 0);"
            "  const p = g.getImageData(0, 0, n, n).data;"
            "  const at = (x, y) => Array.from(p.slice(4 * (y * n + x), 4 * (y * n + x) + 4));"
            "  const back = at(0, 0).join(), corners = [at(0, 0), at(n - 1, 0), at(0, n - 1), at(n - 1, n - 1)];"
            "  let outside = 0;"
            "  for (let y = 0; y < n; ++y) for (let x = 0; x < n; ++x)"
            "    if (Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) > 0.4 * n && at(x, y).join() !== back) ++outside;"
            "  done([corners.every(k => k[3] === 255), back, outside]);"
            "};"
            "picture.src = new URL(arguments[0], document.querySelector('link[rel=manifest]').href);",
            maskable)
        self.assertTrue(corners_opaque, "the maskable icon's background does not reach its corners")
        self.assertEqual(outside, 0, f"pixels drawn outside the safe circle, on a background of {background}")


class Versions(unittest.TestCase):
    """The built site's addresses, and the headers of the test server."""

    def test_every_address_carries_its_files_version(self):
        site = site_folder()
        worker = (site / "sw.js").read_text(encoding="utf-8")
        kept = re.search(r"^const FILES = (\[.*\]);$", worker, re.M)
        kept = json.loads(kept[1].replace("'", '"'))
        named = set()
        for source in ("index.html", "manifest.webmanifest"):
            for found in stamped_addresses((site / source).read_text(encoding="utf-8")):
                name, stamp = (found[0], found[1]) if found[0] else (found[2], found[3])
                named.add(name)
                with self.subTest(source=source, name=name):
                    self.assertEqual(stamp, version(site / name))
                    self.assertIn(f"{name}?v={stamp}", kept)
        # Everything the site holds but the service worker is named, and kept.
        files = {p.name for p in site.iterdir() if p.is_file()} - {"sw.js", "index.html"}
        self.assertEqual(named, files)
        self.assertEqual(kept[:2], ["./", "index.html"])
        self.assertEqual(len(kept), 2 + len(files))
        self.assertRegex(worker, re.compile(r"^const VERSION = '[0-9a-f]{12}';$", re.M))

    def test_the_server_sends_the_documented_headers(self):
        server = SiteServer(site_folder())
        try:
            cases = [
                # address, Cache-Control, Content-Type starts with, gzip
                ("", "no-cache", "text/html", True),
                ("sw.js", "no-cache", "text/javascript", True),
                ("style.css?v=1", "public, max-age=31536000, immutable", "text/css", True),
                ("conversor.wasm?v=1", "public, max-age=31536000, immutable", "application/wasm", True),
                ("conversor-192.png?v=1", "public, max-age=31536000, immutable", "image/png", False),
                ("manifest.webmanifest?v=1", "public, max-age=31536000, immutable", "application/manifest+json",
                 True),
            ]
            for address, cache, kind, compressed in cases:
                for accepts in ("gzip, deflate, br", None):
                    with self.subTest(address=address, accepts=accepts):
                        request = urllib.request.Request(server.url + address)
                        if accepts:
                            request.add_header("Accept-Encoding", accepts)
                        with urllib.request.urlopen(request, timeout=TIMEOUT) as response:
                            self.assertEqual(response.headers["Cache-Control"], cache)
                            self.assertTrue(response.headers["Content-Type"].startswith(kind),
                                            response.headers["Content-Type"])
                            encoding = response.headers.get("Content-Encoding")
                            self.assertEqual(encoding, "gzip" if compressed and accepts else None)
        finally:
            server.stop()


class Updates(unittest.TestCase):
    """A site on a host that sends each file's Last-Modified, 30 days old,
    and no Cache-Control: a browser may keep such a file for three days
    without asking. The site is replaced by a new version; the returning
    visitor's next visit shows it, and offline after that too."""

    def setUp(self):
        month_ago = time.time() - 30 * 24 * 3600

        def age(folder):
            for path in folder.iterdir():
                os.utime(path, (month_ago, month_ago))
        self.folder = copy_of_site(age)
        self.server = SiteServer(self.folder, careless=True)
        self.driver = start_browser()

    def tearDown(self):
        self.driver.quit()
        self.server.stop()
        shutil.rmtree(self.folder)

    def visit(self):
        """A visit of its own, not a reload: from another page."""
        self.driver.get("about:blank")
        open_page(self.driver, self.server.url)

    def shown(self):
        """The desktop's colour, which the new version changes, and the
        address of the style sheet the page uses."""
        return self.driver.execute_script(
            "return [getComputedStyle(document.body).backgroundColor,"
            "        document.querySelector('link[rel=stylesheet]').getAttribute('href')]")

    def caches(self):
        return self.driver.execute_async_script(
            "caches.keys().then(arguments[0], e => arguments[0](String(e)))")

    def controlled(self):
        d = self.driver
        d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        # A worker that does not claim the open page controls it from the next visit.
        if not d.execute_script("return !!navigator.serviceWorker.controller"):
            self.visit()
        wait(d, lambda d: d.execute_script("return !!navigator.serviceWorker.controller"),
             "the service worker never came to control the page")

    def test_the_next_visit_shows_a_new_version(self):
        d = self.driver
        self.visit()
        self.controlled()
        old_colour, old_sheet = self.shown()
        self.assertEqual(old_colour, "rgb(58, 110, 165)")
        first_caches = self.caches()
        self.assertEqual(len(first_caches), 1, first_caches)

        # The new version: another desktop colour, stamped again, as the
        # build does; the files it leaves alone keep their old dates.
        with open(self.folder / "style.css", "a", encoding="utf-8") as sheet:
            sheet.write("\nhtml, body { background: rgb(1, 2, 3); }\n")
        subprocess.run([sys.executable, str(STAMP), str(self.folder)], check=True)
        new_version = re.search(r"^const VERSION = '(\w+)';$", (self.folder / "sw.js").read_text(), re.M)[1]
        new_sheet = f"style.css?v={version(self.folder / 'style.css')}"
        self.assertNotEqual(new_sheet, old_sheet)

        self.visit()
        self.assertEqual(self.shown(), ["rgb(1, 2, 3)", new_sheet])
        self.assertEqual(convert(d, "Button1", "3", "4"), ("ok", "5", "53,130102354156"))
        # The new service worker takes over and the old version's cache goes.
        wait(d, lambda d: self.caches() == [f"conversor-{new_version}"],
             f"the caches are not the new version's alone: {self.caches()}")

        # Offline, the new version is what is kept.
        self.server.stop()
        self.visit()
        self.assertEqual(self.shown(), ["rgb(1, 2, 3)", new_sheet])
        self.assertEqual(convert(d, "Button1", "3", "4"), ("ok", "5", "53,130102354156"))
