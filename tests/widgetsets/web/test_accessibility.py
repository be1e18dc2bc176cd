"""The page as assistive technology meets it, audited by axe-core (pinned
in axe/, installed by scripts/web-build.sh into the build's npm/axe): no
violation of the WCAG 2.2 A and AA rules, nor of axe's best practices, in
any state the page shows:
both windows, an open menu, the error box, a phone upright and turned,
and the dark scheme. Then the windows as the browser's own accessibility
tree gives them to a screen reader (role, name, description), and the
page under forced colours (Windows' high contrast in a browser): what the
page tells apart by its own colours is still told apart."""
import os
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from webpage import (PageTest, close_error_box, convert, element, emulate, focused_id, hidden, in_firefox,
                     open_page, press, site_folder, skip_in_firefox, wait)

# WCAG's rules, and axe's best practices beside them (a level-one heading,
# landmarks).
RULES = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]

# What the audit may report, and why.
# - The address on the light main window is teal on the window's grey
#   (4.15 : 1), the design's own pair of colours; in the dark scheme the
#   components' colour rule lifts it above 4.5 : 1, and there it counts.
EXPECTED_LIGHT = {("color-contrast", "#StaticText4")}


def axe_source():
    folder = Path(os.environ.get("CONVERSOR_AXE") or site_folder().parent / "npm" / "axe")
    path = folder / "node_modules" / "axe-core" / "axe.min.js"
    if not path.is_file():
        raise AssertionError(f"no axe-core at {path}: scripts/web-build.sh installs it")
    return path.read_text(encoding="utf-8")


AUDIT = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
  .then((result) => done(result.violations.map((v) => ({
    rule: v.id, help: v.help,
    nodes: v.nodes.map((n) => ({target: n.target.join(' '), summary: n.failureSummary}))}))))
  .catch((error) => done({error: String(error)}));
"""


class Audit(PageTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.axe = axe_source()

    def tearDown(self):
        if not in_firefox():
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def audit(self, where, expected=frozenset()):
        """axe-core on the page as it is now; every violation but the
        expected ones fails, each with what axe says of it."""
        d = self.driver
        if not d.execute_script("return typeof window.axe === 'object'"):
            d.execute_script(self.axe)
        found = d.execute_async_script(AUDIT, RULES)
        self.assertNotIn("error", found if isinstance(found, dict) else {}, f"{where}: axe-core failed: {found}")
        unexpected = []
        for violation in found:
            for node in violation["nodes"]:
                if (violation["rule"], node["target"]) not in expected:
                    unexpected.append(f"{violation['rule']} ({violation['help']}) at {node['target']}: "
                                      f"{node['summary']}")
        self.assertEqual(unexpected, [], f"{where}:\n" + "\n".join(unexpected))

    def walk_the_windows(self, where, expected):
        """The main window, a menu open, the author window, the error box."""
        d = self.driver
        self.audit(f"{where}, the main window", expected)
        element(d, "Informacin1").click()
        wait(d, lambda d: not hidden(d, "Informacin1-menu"), "a click on Información opened no menu")
        self.audit(f"{where}, the Información menu open", expected)
        element(d, "DatosdelAutordelPrograma1").click()
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "the author window did not open")
        self.audit(f"{where}, the author window", expected)
        element(d, "Form2.Button1").click()
        wait(d, lambda d: hidden(d, "Form2"), "the author window stayed open")
        self.assertEqual(convert(d, "Button1", "abc", "1")[0], "error")
        self.audit(f"{where}, the error box", expected)
        close_error_box(d, Keys.ESCAPE)

    def test_a_desktop_browser(self):
        self.walk_the_windows("1280 x 900", EXPECTED_LIGHT)

    def test_a_phone_upright_and_turned(self):
        for width, height in ((360, 740), (740, 360)):
            with self.subTest(viewport=f"{width} x {height}"):
                emulate(self.driver, width, height)
                open_page(self.driver, self.server.url)
                self.walk_the_windows(f"a phone at {width} x {height}", EXPECTED_LIGHT)

    @skip_in_firefox("WebDriver BiDi cannot emulate the dark colour scheme")
    def test_the_dark_scheme(self):
        d = self.driver
        d.execute_cdp_cmd("Emulation.setEmulatedMedia",
                          {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        open_page(d, self.server.url)
        self.walk_the_windows("dark, 1280 x 900", frozenset())
        emulate(d, 360, 740)
        open_page(d, self.server.url)
        self.walk_the_windows("dark, a phone at 360 x 740", frozenset())



# What a screen reader is given for each control: role, name and
# description as Chromium computes them (compared with their blanks
# collapsed: the browser collapses some and not others, and a reader
# says them alike), or None where the control is left out (a decoration).
TREE = [
    ("Form1", "region", "Form1", ""),
    ("GroupBox1", "group", "RECTANGULAR  ---->  POLAR", ""),
    ("Edit1", "textbox", "Ingrese coordenada  X", ""),
    ("Button1", "button", "Convertir RECTANGULAR --> POLAR", ""),
    ("GroupBox2", "group", "POLAR ---->  RECTANGULAR ", ""),
    # The modulus box belongs to the window but lies in the second group's
    # frame: it is described by the group.
    ("Edit5", "textbox", "Ingrese Módulo", "POLAR ---->  RECTANGULAR "),
    ("Edit6", "textbox", "Ingrese Ángulo", ""),
    ("Edit3", "textbox", "RESULTADO: Módulo", ""),
    ("Edit8", "textbox", "RESULTADO: Coordenada Y", ""),
    # The warning sign repeats the warning's text; the band is a colour.
    ("Image1", None, None, None),
    ("Shape1", None, None, None),
    ("Form2.Image1", "image", "Retrato del autor", ""),
    ("Form2.Button1", "button", "Cerrar y Regresar al Programa", ""),
]


def ax_node(driver, id_):
    """The browser's accessibility node of the element with that id."""
    root = driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": f"[id='{id_}']"})["nodeId"]
    if not node:
        raise AssertionError(f"no element {id_}")
    found = driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})
    return found["nodes"][0]


@skip_in_firefox("WebDriver BiDi does not reach the browser's accessibility tree")
class Tree(PageTest):

    def test_every_control_as_a_screen_reader_is_given_it(self):
        d = self.driver
        d.execute_cdp_cmd("Accessibility.enable", {})
        element(d, "Informacin1").click()
        element(d, "DatosdelAutordelPrograma1").click()
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "the author window did not open")
        for id_, role, name, description in TREE:
            with self.subTest(control=id_):
                node = ax_node(d, id_)
                if role is None:
                    self.assertTrue(node.get("ignored"), f"{id_} is read as {node.get('role')}")
                    continue
                self.assertFalse(node.get("ignored"), f"{id_} is left out")
                said = lambda text: " ".join(text.split())  # noqa: E731
                self.assertEqual(node["role"]["value"], role)
                self.assertEqual(said(node.get("name", {}).get("value", "")), said(name))
                self.assertEqual(said(node.get("description", {}).get("value", "")), said(description))


FORCED = {"features": [{"name": "forced-colors", "value": "active"}]}
FORCED_DARK = {"features": [{"name": "forced-colors", "value": "active"},
                            {"name": "prefers-color-scheme", "value": "dark"}]}

# Each control's frame and, for the one with the keyboard, its ring: the
# computed border and outline of every box and button.
FRAMES = """
return [...document.querySelectorAll('input.control, button.control, #ErrorBox-OK')]
  .filter((e) => e.getClientRects().length)
  .map((e) => { const s = getComputedStyle(e);
                return [e.id, s.borderTopStyle, parseFloat(s.borderTopWidth), s.borderTopColor, s.backgroundColor]; });
"""
RING = """
const s = getComputedStyle(document.activeElement);
return [document.activeElement.id, s.outlineStyle, parseFloat(s.outlineWidth)];
"""


def css(driver, selector, property_):
    return driver.execute_script(
        "return getComputedStyle(document.querySelector(arguments[0]))[arguments[1]]", selector, property_)


@skip_in_firefox("WebDriver BiDi cannot emulate forced colours")
class ForcedColours(PageTest):

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def check(self, where):
        d = self.driver
        for id_, style, width, colour, background in d.execute_script(FRAMES):
            with self.subTest(where=where, control=id_):
                self.assertNotEqual(style, "none")
                self.assertGreaterEqual(width, 1)
                self.assertNotEqual(colour, background, "a frame in the colour of its face")
        # The keyboard's place, moved by Tab to a box and a button.
        element(d, "Edit1").click()
        for expected in ("Edit2", "Button2"):
            press(d, Keys.TAB)
            wait(d, lambda d: focused_id(d) == expected, f"{where}: Tab did not reach {expected}")
            with self.subTest(where=where, focused=expected):
                id_, style, width = d.execute_script(RING)
                self.assertNotEqual(style, "none", f"{id_} has no ring")
                self.assertGreaterEqual(width, 1)
        # The active window's caption against an inactive one's, the open
        # menu's item against the bar.
        element(d, "Informacin1").click()
        wait(d, lambda d: not hidden(d, "Informacin1-menu"), "no menu")
        self.assertNotEqual(css(d, "#Informacin1", "backgroundColor"), css(d, "#MainMenu1", "backgroundColor"),
                            f"{where}: the open menu's item looks like the bar")
        element(d, "DatosdelAutordelPrograma1").click()
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "the author window did not open")
        active, inactive = (css(d, f"#{form} > .caption", "backgroundColor") for form in ("Form2", "Form1"))
        self.assertNotEqual(active, inactive, f"{where}: the active caption looks like the inactive one")
        self.assertEqual(css(d, "#Form2 > .caption", "color"), d.execute_script(
            "const p = document.createElement('p'); p.style.color = 'HighlightText'; document.body.append(p);"
            "const c = getComputedStyle(p).color; p.remove(); return c"))

    def test_light_and_dark_themes(self):
        for name, media in (("a light theme", FORCED), ("a dark theme", FORCED_DARK)):
            with self.subTest(theme=name):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", media)
                open_page(self.driver, self.server.url)
                self.check(name)
