"""The page in the browser's light and dark colour schemes: in light, every
control in the colours it always had; in dark, dark panels, the yellow and
cyan boxes as they are, and every text readable on what lies behind it
(4.5 to 1, as the program's own rule makes it), whether the page opens
dark or the scheme switches while it is open."""
import re

from selenium.webdriver.common.keys import Keys

from webpage import (PageTest, convert, dialog_open, element, emulate, focused_id, hidden, open_page, press,
                     skip_in_firefox, wait)

NO_SCHEMES = "its WebDriver BiDi cannot switch the colour scheme (no media emulation)"

BLACK, WHITE, CLEAR = "rgb(0, 0, 0)", "rgb(255, 255, 255)", "rgba(0, 0, 0, 0)"
FACE, BAND, YELLOW, CYAN = "rgb(240, 240, 240)", "rgb(255, 255, 225)", "rgb(255, 255, 0)", "rgb(0, 255, 255)"

# Every element of both windows and of the error box in the light scheme,
# as the page drew them before it had a dark one: (text colour, background).
LIGHT = {
    "body": (BLACK, "rgb(58, 110, 165)"),
    "Form1 Form2 GroupBox1 GroupBox2 Button1 Button2 Form2.Button1 MainMenu1": (BLACK, FACE),
    "Archivo1-menu Informacin1-menu ErrorBox ErrorBox-OK": (BLACK, FACE),
    "Form1-caption Form2-caption ErrorBox-caption": (WHITE, CLEAR),
    "Form1-close Form2-close": (BLACK, "rgb(212, 208, 200)"),
    "Edit1 Edit2 Edit3 Edit4": (BLACK, YELLOW),
    "Edit5 Edit6 Edit7 Edit8": (BLACK, CYAN),
    "Label9 Label10": ("rgb(0, 128, 0)", BAND),
    "StaticText4": ("rgb(0, 128, 128)", CLEAR),
    " ".join([f"Label{n}" for n in range(1, 9)] + [f"StaticText{n}" for n in range(1, 4)]
             + [f"Form2.StaticText{n}" for n in range(1, 17)]): (BLACK, CLEAR),
    "Archivo1 Informacin1 Salir1 DatosdelAutordelPrograma1 ErrorBox-text Image1 Shape1 Form2.Image1": (BLACK, CLEAR),
}
LIGHT_BAND = (255, 255, 225)
# The system's colours of the dark scheme, as the web widgetset resolves them.
DARK_BAND = (0x3a, 0x38, 0x26)

DARK = {"features": [{"name": "prefers-color-scheme", "value": "dark"}]}
LIGHT_SCHEME = {"features": [{"name": "prefers-color-scheme", "value": "light"}]}

# Each text shown and its colours: its own, and what lies behind it (the
# nearest background of an element or its ancestors that is not
# transparent; every colour of a gradient). A text the program lets show
# through lies on its window's face: none lies over a picture.
TEXTS = r"""
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const behind = (e) => {
  for (let at = e; at; at = at.parentElement) {
    const style = getComputedStyle(at);
    const gradient = style.backgroundImage.match(/rgba?\([^)]*\)/g);
    if (gradient) return gradient;
    if (!/^rgba\(.*, 0\)$/.test(style.backgroundColor) && style.backgroundColor !== 'transparent')
      return [style.backgroundColor];
  }
  return [getComputedStyle(document.documentElement).backgroundColor];
};
const texts = [];
const selectors = '.control:not(canvas), fieldset.control > legend, .caption h2, .close-box, [role=menuitem],'
                  + ' #ErrorBox-caption, #ErrorBox-text, #ErrorBox-OK';
for (const e of document.querySelectorAll(selectors)) {
  if (!shown(e) || e.matches('fieldset.control')) continue;
  const name = e.id || (e.parentElement.id + ' ' + e.tagName.toLowerCase());
  texts.push([name, getComputedStyle(e).color, behind(e)]);
}
return texts;
"""


def channels(css):
    """(r, g, b) of a computed colour, which must be opaque."""
    numbers = [float(n) for n in re.findall(r"[\d.]+", css)]
    assert len(numbers) == 3 or numbers[3] == 1, f"a colour seen through: {css}"
    return tuple(round(n) for n in numbers[:3])


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def computed(driver, ids):
    return driver.execute_script(
        "return arguments[0].map(id => { const e = id === 'body' ? document.body : document.getElementById(id);"
        "  const s = getComputedStyle(e); return [id, s.color, s.backgroundColor]; })", ids)


def band_pixel(driver):
    """The colour Shape1 (the band under the warning) is painted in."""
    return tuple(driver.execute_script(
        "const c = document.getElementById('Shape1');"
        "return Array.from(c.getContext('2d').getImageData(c.width >> 1, c.height >> 1, 1, 1).data.slice(0, 3))"))


def face(driver, id_):
    return channels(driver.execute_script(
        "return getComputedStyle(document.getElementById(arguments[0])).backgroundColor", id_))


def dark_face(driver):
    return luminance(face(driver, "Form1")) < 0.05


class Schemes(PageTest):

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", LIGHT_SCHEME)
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def scheme(self, media):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", media)

    def check_light(self):
        d = self.driver
        ids = [id_ for group in LIGHT for id_ in group.split()]
        expected = {id_: list(colours) for group, colours in LIGHT.items() for id_ in group.split()}
        for id_, colour, background in computed(d, ids):
            with self.subTest(scheme="light", id=id_):
                self.assertEqual([colour, background], expected[id_])
        self.assertEqual(band_pixel(d), LIGHT_BAND)

    def check_readable(self, where):
        for name, colour, behind in self.driver.execute_script(TEXTS):
            for background in behind:
                with self.subTest(where=where, text=name, background=background):
                    self.assertGreaterEqual(contrast(channels(colour), channels(background)), 4.5,
                                            f"{name}: {colour} on {background}")

    def check_dark(self, where):
        """Both windows, a menu and the error box, each while shown."""
        d = self.driver
        for id_ in ("body", "Form1", "GroupBox1", "GroupBox2", "Button1", "MainMenu1", "Form2"):
            with self.subTest(where=where, panel=id_):
                shown = d.find_element("tag name", "body") if id_ == "body" else element(d, id_)
                self.assertLess(luminance(channels(shown.value_of_css_property("background-color"))), 0.05)
        for id_, colour in [(f"Edit{n}", (255, 255, 0)) for n in range(1, 5)] \
                + [(f"Edit{n}", (0, 255, 255)) for n in range(5, 9)]:
            with self.subTest(where=where, box=id_):
                self.assertEqual(face(d, id_), colour)
        wait(d, lambda d: band_pixel(d) == DARK_BAND, f"{where}: the band was not painted dark")
        self.check_readable(where + ", the main window")

        element(d, "Informacin1").click()
        wait(d, lambda d: not hidden(d, "Informacin1-menu"), "no menu")
        self.check_readable(where + ", a menu open")
        element(d, "DatosdelAutordelPrograma1").click()
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "no author window")
        self.check_readable(where + ", the author window")
        element(d, "Form2.Button1").click()
        wait(d, lambda d: hidden(d, "Form2"), "the author window stayed open")

        self.assertEqual(convert(d, "Button1", "abc", "1")[0], "error")
        self.check_readable(where + ", the error box")
        press(d, Keys.ESCAPE)
        wait(d, lambda d: not dialog_open(d), "the error box stayed open")

    def test_light_as_it_always_was(self):
        self.check_light()

    @skip_in_firefox(NO_SCHEMES)
    def test_dark_from_the_start_on_a_desktop_and_a_phone(self):
        d = self.driver
        self.scheme(DARK)
        for where, size in (("desktop", None), ("phone", (360, 740))):
            if size:
                emulate(d, *size)
            open_page(d, self.server.url)
            self.assertTrue(dark_face(d), f"{where}: the main window opened light")
            self.check_dark(where)

    @skip_in_firefox(NO_SCHEMES)
    def test_the_scheme_switched_while_open(self):
        d = self.driver
        # Typed text and the focus stay through both switches.
        d.execute_script("const e = document.getElementById('Edit1'); e.focus(); e.value = '12,5'")
        self.scheme(DARK)
        wait(d, dark_face, "the main window stayed light after the switch to dark")
        self.assertEqual((focused_id(d), d.execute_script("return document.getElementById('Edit1').value")),
                         ("Edit1", "12,5"))
        self.check_dark("switched to dark")
        self.scheme(LIGHT_SCHEME)
        wait(d, lambda d: not dark_face(d), "the main window stayed dark after the switch back")
        wait(d, lambda d: band_pixel(d) == LIGHT_BAND, "the band was not painted light again")
        self.check_light()
