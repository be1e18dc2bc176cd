"""The page with the browser's text made larger, as a user with low vision
sets it: a text-only zoom of 200 % (Firefox), a minimum font size of 24
(Chromium and Firefox), and a page zoom of 200 % (both; emulated as the
page sees it: half the CSS pixels each way, twice the pixel ratio). On a
desktop's window and on a phone, each window keeps every text inside its
control, every value inside its box, no two controls over each other
(but those designed so), its texts grown with the setting, and the
conversions give the same digits."""
import unittest

from selenium.webdriver.common.keys import Keys

from test_conversions import POLAR_TO_RECTANGULAR, RECTANGULAR_TO_POLAR, expected
from webpage import (PageTest, alt, arrangement, convert, emulate, focused_id, hidden, in_firefox, open_page, press,
                     start_browser, wait)

# A desktop's browser window and a phone's screen, in CSS pixels at the
# page's own size, and the phone's pixel ratio.
VIEWPORTS = [
    ("desktop", 1280, 900, False, 1),
    ("phone", 412, 915, True, 3),
]

# Controls that lie over one another by design: the warning band under its
# texts and sign, and Edit5 in GroupBox2's frame.
DESIGNED_OVERLAPS = {frozenset(pair) for pair in (("Shape1", "Label9"), ("Shape1", "Label10"),
                                                  ("Shape1", "Image1"), ("Edit5", "GroupBox2"))}

# Conversions whose results are the longest texts the boxes get.
CONVERSIONS = [
    ("Button1", *next(row for row in RECTANGULAR_TO_POLAR if row[0] == "123456789")),
    ("Button2", *next(row for row in POLAR_TO_RECTANGULAR if row[1] == "-450")),
]

# What a window shows, measured in the page: every text's and box's
# faults (a text past its control's box or cut by the window, a value or
# a line of text taller or wider than its box, a caption or menu past its
# bar), the pairs of controls over one another, and each text's computed
# font size and the page's pixel ratio.
INSPECT = """
const panel = document.getElementById(arguments[0]);
const faults = [];
const slack = 0.5;
const within = (inner, outer, by = slack) => inner.left >= outer.left - by && inner.top >= outer.top - by
  && inner.right <= outer.right + by && inner.bottom <= outer.bottom + by;
// A text's line reaches a pixel past its box in some faces as designed
// (canvas and page round the face's height apart); no glyph is cut by it.
const lineSlack = 1.5;
const textRect = (element) => {
  const range = document.createRange();
  range.selectNodeContents(element);
  return range.getBoundingClientRect();
};
const shown = (element) => element.getClientRects().length > 0;
const client = panel.querySelector(':scope > .client');
const clips = getComputedStyle(client).overflowY === 'hidden';
const controls = [...panel.querySelectorAll('.control')].filter(shown);
for (const control of controls) {
  const box = control.getBoundingClientRect();
  const id = control.id;
  if (control.matches('label, span, button')) {
    // Wider than the box; taller shows below (a line's gap below its
    // text may pass a text's box without cutting it).
    if (control.scrollWidth > control.clientWidth)
      faults.push([id, 'text wider than its box', control.scrollWidth, control.clientWidth]);
    const text = textRect(control);
    if (!within(text, box, lineSlack)) faults.push([id, 'text outside its box', text.left - box.left, text.top - box.top,
                                         box.right - text.right, box.bottom - text.bottom]);
    if (clips && !within(text, client.getBoundingClientRect())) faults.push([id, 'text cut by the window']);
  } else if (control.matches('input')) {
    // A line of the box's text, in the box's own font: a text beside it
    // takes the same font from the same parent, or the box's own.
    const line = document.createElement('span');
    line.style.cssText = 'position:absolute;white-space:pre;visibility:hidden;padding:0;border:0';
    if (control.style.font) line.style.font = control.style.font;
    line.textContent = control.value || '0';
    control.parentElement.append(line);
    const lineHeight = line.getBoundingClientRect().height;
    line.remove();
    if (lineHeight > control.clientHeight + slack)
      faults.push([id, 'line taller than its box', lineHeight, control.clientHeight]);
    if (control.scrollWidth > control.clientWidth)
      faults.push([id, 'value wider than its box', control.scrollWidth, control.clientWidth]);
    if (clips && !within(box, client.getBoundingClientRect())) faults.push([id, 'box cut by the window']);
  } else if (control.matches('fieldset')) {
    const legend = control.querySelector('legend');
    const caption = textRect(legend);
    if (caption.right > box.right + slack || caption.left < box.left - slack)
      faults.push([id, 'caption past its frame']);
    if (legend.scrollWidth > legend.clientWidth) faults.push([id, 'caption larger than its place']);
  }
}
// Every control within the part of the page that can be scrolled to, and
// not cut off by the desktop the windows lie on.
const page = document.documentElement;
const desktop = document.getElementById('desktop');
const desktopClips = getComputedStyle(desktop).overflowX !== 'visible';
for (const control of controls) {
  const box = control.getBoundingClientRect();
  const scrollable = {left: -scrollX, top: -scrollY, right: page.scrollWidth - scrollX, bottom: page.scrollHeight - scrollY};
  if (!within(box, scrollable) || (desktopClips && !within(box, desktop.getBoundingClientRect())))
    faults.push([control.id, 'out of reach', box.left + scrollX, box.right + scrollX, page.scrollWidth]);
}
const title = panel.querySelector('.caption h2');
if (title.scrollWidth > title.clientWidth || !within(textRect(title), title.parentElement.getBoundingClientRect()))
  faults.push([panel.id, 'title cut']);
const bar = panel.querySelector(':scope > .menubar');
if (bar) {
  for (const item of bar.querySelectorAll(':scope > [role=menuitem]')) {
    if (!within(item.getBoundingClientRect(), bar.getBoundingClientRect())
        || !within(textRect(item), item.getBoundingClientRect()))
      faults.push([item.id, 'menu item past its bar']);
  }
}
const overlaps = [];
for (let i = 0; i < controls.length; ++i) {
  for (let j = 0; j < i; ++j) {
    const [a, b] = [controls[i], controls[j]];
    if (a.contains(b) || b.contains(a)) continue;
    const ra = a.getBoundingClientRect();
    const rb = b.getBoundingClientRect();
    const across = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
    const down = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
    if (across > slack && down > slack) overlaps.push([a.id, b.id]);
  }
}
const texts = [...panel.querySelectorAll('.control, legend, .caption h2, [role=menuitem]')]
  .filter(e => shown(e) && e.tagName !== 'CANVAS' && e.tagName !== 'FIELDSET'
               && (e.tagName === 'INPUT' || e.textContent.trim() !== ''));
return {
  faults,
  overlaps,
  fonts: Object.fromEntries(texts.map(e => [e.id || e.closest('[id]').id + ' ' + e.tagName,
                                            parseFloat(getComputedStyle(e).fontSize)])),
  ratio: window.devicePixelRatio || 1,
  controls: controls.length,
};
"""


def load(driver, url, width, height, mobile, ratio):
    emulate(driver, width, height, mobile, ratio)
    open_page(driver, url)


def inspect(driver, form):
    return driver.execute_script(INSPECT, form)


# By the keyboard: Chromium's phone, showing a page wider than its screen
# (the window's least width grown with the text), widens its layout
# viewport, and WebDriver's taps then miss.
def press_button(driver, button):
    driver.execute_script("document.getElementById(arguments[0]).focus()", button)
    press(driver, Keys.ENTER)


def show_author_window(driver):
    alt(driver, "i")
    press(driver, "d")
    wait(driver, lambda d: not hidden(d, "Form2") and focused_id(d) == "Form2.Button1",
         "the author window did not show")


class TextSize(PageTest):
    """One setting of the browser's text, in a browser started with it.
    PROPORTIONAL: every text grows by the factor (and how the page's
    pixel ratio counts in it), or MINIMUM: every text is at least that
    high; PAGE_ZOOM: the viewports at that page zoom."""
    PROPORTIONAL = None
    MINIMUM = None
    PAGE_ZOOM = 1
    # The texts' sizes are read from their computed styles, which Firefox
    # leaves at the page's for its minimum font size.
    COMPUTED_SIZES = True
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        if cls is TextSize:
            raise unittest.SkipTest("a setting's class runs these")
        super().setUpClass()
        # The same page with the browser's text as it comes: every text's
        # size there, to compare with; and the same checks, which hold
        # there too.
        plain = start_browser(cls.LANG, cls.SIZE)
        try:
            cls.plain = {}
            for name, width, height, mobile, ratio in VIEWPORTS:
                load(plain, cls.server.url, width, height, mobile, ratio)
                cls.plain[name, "Form1"] = inspect(plain, "Form1")
                show_author_window(plain)
                cls.plain[name, "Form2"] = inspect(plain, "Form2")
        finally:
            plain.quit()

    def setUp(self):
        pass

    def check_window(self, where, form, shown):
        self.assertGreater(shown["controls"], 5, f"{where}: {form} shows too few controls")
        self.assertEqual(shown["faults"], [], f"{where}: {form}'s texts and boxes")
        overlaps = [pair for pair in shown["overlaps"] if frozenset(pair) not in DESIGNED_OVERLAPS]
        self.assertEqual(overlaps, [], f"{where}: {form}'s controls over one another")

        if not self.COMPUTED_SIZES:
            return
        before = self.plain[where.split()[0], form]
        for text, size in shown["fonts"].items():
            with self.subTest(where=where, form=form, text=text):
                if self.PROPORTIONAL:
                    # As the user sees it: CSS pixels at the page's ratio.
                    wanted = self.PROPORTIONAL * before["fonts"][text] * before["ratio"]
                    self.assertGreaterEqual(size * shown["ratio"], wanted - 0.05)
                if self.MINIMUM:
                    self.assertGreaterEqual(size, self.MINIMUM - 0.05)

    def test_windows_grow_with_their_text(self):
        d = self.driver
        for name, width, height, mobile, ratio in VIEWPORTS:
            where = f"{name} at {self.PAGE_ZOOM * 100} % page zoom"
            with self.subTest(where=where):
                # The plain page passes the same checks.
                self.assertEqual(self.plain[name, "Form1"]["faults"], [])
                load(d, self.server.url, round(width / self.PAGE_ZOOM), round(height / self.PAGE_ZOOM), mobile,
                     ratio * self.PAGE_ZOOM)
                self.check_window(where, "Form1", inspect(d, "Form1"))
                for button, a, b, first, second in CONVERSIONS:
                    self.assertEqual(convert(d, button, a, b, press_with=lambda: press_button(d, button)),
                                     expected(first, second))
                # The results in their boxes too.
                self.check_window(where + " with results", "Form1", inspect(d, "Form1"))
                main = arrangement(d)
                show_author_window(d)
                self.check_window(where, "Form2", inspect(d, "Form2"))
                if main != "designed":
                    self.assertNotEqual(arrangement(d, "Form2"), "designed")


@unittest.skipIf(in_firefox(), "Chromium's setting; Firefox's is MinimumFontSizeFirefox")
class MinimumFontSizeChromium(TextSize):
    # Settings > Appearance > Customise fonts > Minimum font size.
    CHROMIUM_PREFS = {"webkit.webprefs.minimum_font_size": 24}
    MINIMUM = 24


@unittest.skipIf(not in_firefox(), "Firefox's setting")
class MinimumFontSizeFirefox(TextSize):
    # Settings > Fonts > Advanced > Minimum font size.
    FIREFOX_PREFS = {"font.minimum-size.x-western": 24}
    MINIMUM = 24
    COMPUTED_SIZES = False


@unittest.skipIf(not in_firefox(), "Firefox's text-only zoom; Chromium has none")
class TextZoomFirefox(TextSize):
    # The system's text scale, which Firefox applies to the text alone
    # when told to (Settings > Zoom text only, for the system's scale).
    FIREFOX_PREFS = {"ui.textScaleFactor": 200, "browser.display.os-zoom-behavior": 2}
    PROPORTIONAL = 2


class PageZoom(TextSize):
    PAGE_ZOOM = 2
    PROPORTIONAL = 2
