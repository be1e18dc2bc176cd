"""The page on a phone and on the screens around it: each window arranged by
the program for the screen, upright and turned, at real sizes for a finger
and the eye, nothing beyond the page's width and every control within
reach; the designed windows unchanged on a tablet and a desktop; turning
the phone keeps what was typed and the focus; the same digits in both
arrangements; the phone's keyboard and its Enter key; the author window as
a sheet; and windows that stay within reach on a desktop's page."""
from selenium.webdriver.common.keys import Keys

from test_conversions import POLAR_TO_RECTANGULAR, RECTANGULAR_TO_POLAR, expected
from webpage import (SCROLL_BAR, PageTest, alt, arrangement, close_error_box, convert, element, emulate, focused_id,
                     hidden, open_page, page_state, phone_browser, press, rect, skip_in_firefox, value, wait)

# width, height, touch and a phone's or tablet's browser, the arrangement
# the program chooses there
VIEWPORTS = [
    (360, 740, True, "portrait"),
    (412, 915, True, "portrait"),
    (740, 360, True, "landscape"),
    (768, 1024, True, "designed"),
    (1280, 900, False, "designed"),
    # A desktop's browser made narrow: its scroll bar takes room.
    (500, 800, False, "portrait"),
]
PHONES = [v for v in VIEWPORTS if v[3] != "designed"]

# The designed sizes of the main window's controls, in CSS pixels
# (windows/Form1Description.cpp), and its outer size: the client area of
# 541 x 411 in a frame of 3, under a caption of 22 and a menu bar of 20.
DESIGNED_SIZES = {
    **{f"Edit{n}": (169, 21) for n in range(1, 9)},
    "Button1": (201, 25), "Button2": (201, 25), "GroupBox1": (225, 169), "GroupBox2": (225, 169),
    "Shape1": (529, 65), "Image1": (41, 41), "Form1": (547, 459),
}

# What a finger uses, and every element with a text of its own, in a
# window; measured in the page as shown.
MEASURE = """
const panel = document.getElementById(arguments[0]);
const targets = [...panel.querySelectorAll('input.control, button.control, .close-box, .menubar > [role=menuitem]')];
const texts = [...panel.querySelectorAll('.control, legend, .caption h2, [role=menuitem]')]
  .filter(e => e.getClientRects().length > 0 && e.tagName !== 'CANVAS' && e.tagName !== 'FIELDSET'
               && (e.tagName === 'INPUT' || e.textContent.trim() !== ''));
const size = e => { const r = e.getBoundingClientRect(); return [r.width, r.height]; };
return {
  targets: targets.map(e => [e.id || e.className, ...size(e)]),
  fonts: texts.map(e => [e.id || e.tagName, parseFloat(getComputedStyle(e).fontSize)]),
  pageWidth: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
  panelWidth: [panel.scrollWidth, panel.clientWidth],
};
"""

# Every control of a window scrolled into view and looked for at its
# centre: what the page has there must be the control or within it. A
# group box is reached by its caption; the band by its edge, which its
# texts leave free. Returns what failed.
UNREACHABLE = """
const panel = document.getElementById(arguments[0]);
const failed = [];
for (const control of panel.querySelectorAll('.control')) {
  const target = control.tagName === 'FIELDSET' ? control.querySelector('legend') : control;
  target.scrollIntoView({block: 'center', inline: 'center'});
  const r = target.getBoundingClientRect();
  const band = control.id === 'Shape1';
  const x = band ? r.right - 4 : r.left + r.width / 2;
  const y = band ? r.bottom - 3 : r.top + r.height / 2;
  const hit = document.elementFromPoint(x, y);
  const inside = r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
  if (!inside || !hit || !(hit === target || target.contains(hit) || (band && hit === control)))
    failed.push([control.id, inside, hit ? hit.id || hit.tagName : null, r.left, r.top, r.width, r.height]);
}
return failed;
"""


def open_author_window(driver):
    element(driver, "Informacin1").click()
    wait(driver, lambda d: not hidden(d, "Informacin1-menu"), "a tap on Información opened no menu")
    element(driver, "DatosdelAutordelPrograma1").click()
    wait(driver, lambda d: focused_id(d) == "Form2.Button1", "the author window did not open with its button focused")


class PhoneScreens(PageTest):
    # The viewport set by Chromium's own emulation (webpage.emulate), which
    # lasts from page to page; chromedriver's would be put back at each load.
    SIZE = (360, 740)

    def setUp(self):
        pass

    def load(self, width, height, mobile=True):
        emulate(self.driver, width, height, mobile)
        open_page(self.driver, self.server.url)

    def check_sizes(self, form, where):
        d = self.driver
        got = d.execute_script(MEASURE, form)
        for name, width, height in got["targets"]:
            with self.subTest(where=where, target=name):
                self.assertGreaterEqual(width, 44)
                self.assertGreaterEqual(height, 44)
        for name, size in got["fonts"]:
            with self.subTest(where=where, text=name):
                self.assertGreaterEqual(size, 16)
        self.assertLessEqual(*got["pageWidth"], f"{where}: the page scrolls sideways")
        self.assertLessEqual(*got["panelWidth"], f"{where}: {form} scrolls sideways")
        self.assertGreater(len(got["targets"]), 0)

    def test_each_viewport_arranges_the_windows(self):
        d = self.driver
        for width, height, mobile, expected_arrangement in VIEWPORTS:
            where = f"{width} x {height}"
            with self.subTest(where=where):
                self.load(width, height, mobile)
                self.assertEqual(d.execute_script("return [innerWidth, innerHeight]"), [width, height])
                self.assertEqual(arrangement(d), expected_arrangement)
                if expected_arrangement == "designed":
                    self.check_designed(where)
                    continue
                self.check_sizes("Form1", where)
                self.assertEqual(d.execute_script(UNREACHABLE, "Form1"), [], where)
                # The window is the page: from its top, as wide as it, no frame.
                page = d.execute_script("return document.documentElement.clientWidth")
                self.assertEqual(page, width if phone_browser(mobile) else width - SCROLL_BAR)
                self.assertEqual(d.execute_script(
                    "const f = document.getElementById('Form1'); return [f.offsetLeft, f.offsetTop, f.offsetWidth]"),
                    [0, 0, page])
                self.assertEqual(d.execute_script("return getComputedStyle(document.getElementById('Form1')).transform"),
                                 "none")
                open_author_window(d)
                self.assertEqual(arrangement(d, "Form2"), expected_arrangement)
                # Opened from the page's top, over all of it.
                self.assertEqual(d.execute_script("return scrollY"), 0)
                sheet = rect(d, "Form2")
                self.assertEqual((sheet["x"], sheet["y"], sheet["w"]), (0, 0, page), "no sheet over the screen")
                self.assertGreaterEqual(sheet["h"], max(height, rect(d, "Form1")["h"]),
                                        "the sheet leaves the page or the screen uncovered")
                self.check_sizes("Form2", where + ", author window")
                self.assertEqual(d.execute_script(UNREACHABLE, "Form2"), [], where + ", author window")
                # The error box too: its button for a finger, its texts read.
                element(d, "Form2.Button1").click()
                wait(d, lambda d: hidden(d, "Form2"), "the author window stayed open")
                self.assertEqual(convert(d, "Button1", "abc", "1")[0], "error")
                box = d.execute_script(
                    "const ok = document.getElementById('ErrorBox-OK').getBoundingClientRect();"
                    "return [ok.width, ok.height, ...['ErrorBox-caption', 'ErrorBox-text', 'ErrorBox-OK'].map("
                    "  id => parseFloat(getComputedStyle(document.getElementById(id)).fontSize))]")
                self.assertGreaterEqual(min(box[:2]), 44, box)
                self.assertGreaterEqual(min(box[2:]), 16, box)
                close_error_box(d, Keys.ENTER)

    def check_designed(self, where):
        # The windows as designed, at the designed place and sizes, however
        # the page's faces run.
        d = self.driver
        for id_, size in DESIGNED_SIZES.items():
            with self.subTest(where=where, id=id_):
                r = rect(d, id_)
                self.assertEqual((r["w"], r["h"]), size)
        self.assertEqual((rect(d, "Form1")["x"], rect(d, "Form1")["y"]), (148, 106))
        self.assertEqual(d.execute_script("return getComputedStyle(document.getElementById('Edit1')).fontSize"), "11px")
        self.assertEqual(d.execute_script("return document.getElementById('Edit1').enterKeyHint"), "")
        open_author_window(d)
        self.assertEqual(arrangement(d, "Form2"), "designed")
        self.assertEqual((rect(d, "Form2")["x"], rect(d, "Form2")["y"]), (109, 109))

    def test_turning_the_phone_keeps_what_was_typed_and_the_focus(self):
        d = self.driver
        self.load(360, 740)
        element(d, "Edit1").click()
        d.execute_script("document.getElementById('Edit1').select()")
        press(d, "3")
        element(d, "Edit6").click()
        d.execute_script("document.getElementById('Edit6').select()")
        press(d, "1", "2", ",", "5")
        for width, height, expected_arrangement in ((740, 360, "landscape"), (360, 740, "portrait"),
                                                    (412, 915, "portrait"), (360, 740, "portrait")):
            where = f"{width} x {height}"
            emulate(d, width, height)
            page = width if phone_browser(True) else width - SCROLL_BAR
            wait(d, lambda d: arrangement(d) == expected_arrangement and d.execute_script(
                 "return [document.documentElement.scrollWidth, document.getElementById('Form1').offsetWidth]")
                 == [page, page], f"the page was not arranged {expected_arrangement} at {where}")
            self.assertEqual([value(d, f"Edit{n}") for n in (1, 2, 5, 6)],
                             ["3", "7,07106781186548", "10", "12,5"], where)
            self.assertEqual(focused_id(d), "Edit6", where)
            # The focused box is on the screen, not left where it was.
            box = rect(d, "Edit6")
            self.assertTrue(0 <= box["y"] and box["y"] + box["h"] <= height, f"{where}: Edit6 at {box}")
        # And it still converts what was typed (the digits of
        # printf '10\t12,5\n' | conversor-cli --engine=portable --separator=, rect).
        press(d, Keys.ENTER)
        wait(d, lambda d: value(d, "Edit7") != "", "Enter in Edit6 did not convert")
        self.assertEqual((value(d, "Edit7"), value(d, "Edit8")), ("9,76296007119933", "2,16439613938103"))

    def test_same_digits_in_both_arrangements(self):
        # The command-line program's digits (test_conversions.py), a row of
        # each kind, errors too.
        rows = {"Button1": [RECTANGULAR_TO_POLAR[i] for i in (1, 2, 8, 10, 13, 16, 21, 25)],
                "Button2": [POLAR_TO_RECTANGULAR[i] for i in (0, 3, 6, 12, 17, 21, 24)]}
        d = self.driver
        for width, height in ((360, 740), (740, 360)):
            self.load(width, height)
            for button, table in rows.items():
                for a, b, first, second in table:
                    with self.subTest(where=f"{width} x {height}", button=button, a=a, b=b):
                        got = convert(d, button, a, b)
                        if got[0] == "error":
                            close_error_box(d, Keys.ESCAPE)
                        self.assertEqual(got, expected(first, second))

    def test_the_keyboard_a_phone_shows_and_its_enter_key(self):
        d = self.driver
        self.load(360, 740)
        hints = d.execute_script(
            "return [1,2,3,4,5,6,7,8].map(n => { const e = document.getElementById('Edit' + n);"
            "  return [e.id, e.inputMode, e.getAttribute('enterkeyhint'), e.getAttribute('autocorrect'),"
            "          e.getAttribute('autocapitalize'), e.spellcheck, e.autocomplete]; })")
        enter = {"Edit1": "next", "Edit2": "go", "Edit5": "next", "Edit6": "go"}
        for id_, mode, hint, autocorrect, autocapitalize, spellcheck, autocomplete in hints:
            with self.subTest(id=id_):
                self.assertEqual(mode, "decimal")
                self.assertEqual(hint, enter.get(id_))
                self.assertEqual((autocorrect, autocapitalize, spellcheck, autocomplete), ("off", "off", False, "off"))

        # Enter goes from a group's first box to its second, the next text
        # typed over; from the second it presses the group's button.
        steps = [("Edit1", "3", "Edit2", None), ("Edit2", "4", "Edit2", ("Edit3", "5", "Edit4", "53,130102354156")),
                 ("Edit5", "2", "Edit6", None), ("Edit6", "60", "Edit6", ("Edit7", "1", "Edit8", "1,73205080756888"))]
        element(d, "Edit1").click()
        d.execute_script("document.getElementById('Edit1').select()")
        for box, typed, focused, results in steps:
            with self.subTest(box=box):
                if focused_id(d) != box:
                    element(d, box).click()
                    d.execute_script("document.getElementById(arguments[0]).select()", box)
                press(d, *typed, Keys.ENTER)
                if results:
                    first, first_value, second, second_value = results
                    wait(d, lambda d: value(d, first) == first_value, f"Enter in {box} did not convert")
                    self.assertEqual(value(d, second), second_value)
                self.assertEqual(focused_id(d), focused)
                if not results:
                    self.assertEqual(d.execute_script(
                        "const e = document.activeElement; return [e.selectionStart, e.selectionEnd, e.value.length]")[1:],
                        [len(value(d, focused))] * 2, "the next box's text is not offered for typing over")
        # Turned to a desktop's size, the desktop's rule: Enter labelled and
        # done by nothing.
        emulate(d, 1280, 900, mobile=False)
        wait(d, lambda d: arrangement(d) == "designed", "not designed at 1280 x 900")
        self.assertEqual(d.execute_script(
            "return [1,2,5,6].map(n => [document.getElementById('Edit' + n).inputMode,"
            "                         document.getElementById('Edit' + n).getAttribute('enterkeyhint')])"),
            [["decimal", None]] * 4)

    @skip_in_firefox("a user agent and touch points of another device cannot be set over WebDriver BiDi")
    def test_a_keypad_without_a_minus_sign_is_not_asked_for(self):
        # iOS's decimal keypad has no minus sign: there the boxes ask for
        # the letters' keyboard, whose numbers have it.
        d = self.driver
        devices = [
            ("iPhone", "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) AppleWebKit/605.1.15 "
                       "(KHTML, like Gecko) Version/18.1 Mobile/15E148 Safari/604.1", True, "text"),
            ("iPad asking for desktop pages", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
                                              "(KHTML, like Gecko) Version/18.1 Safari/605.1.15", True, "text"),
            ("Android", "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                        "Chrome/131.0.0.0 Mobile Safari/537.36", True, "decimal"),
            ("a Mac", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
                      "(KHTML, like Gecko) Version/18.1 Safari/605.1.15", False, "decimal"),
        ]
        try:
            # (A device emulated as mobile has touch.)
            for device, agent, touch, expected in devices:
                with self.subTest(device=device):
                    d.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": agent})
                    self.load(360, 740, mobile=touch)
                    self.assertEqual(d.execute_script(
                        "return [1,2,3,4,5,6,7,8].map(n => document.getElementById('Edit' + n).inputMode)"),
                        [expected] * 8)
        finally:
            d.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": ""})

    def test_the_focused_box_stays_above_the_keyboard(self):
        # A phone's keyboard shrinks the visual viewport: the focused box is
        # scrolled back into view. (A headless browser has no keyboard to
        # show; the page is scrolled away and told of the resize.)
        d = self.driver
        self.load(360, 740)
        d.execute_script("document.getElementById('Edit8').focus({preventScroll: true}); window.scrollTo(0, 0)")
        self.assertGreater(rect(d, "Edit8")["y"], 740)
        d.execute_script("visualViewport.dispatchEvent(new Event('resize'))")
        wait(d, lambda d: 0 <= rect(d, "Edit8")["y"] and rect(d, "Edit8")["y"] + rect(d, "Edit8")["h"] <= 740,
             "the focused Edit8 was left below the screen")

    def test_the_author_window_is_a_sheet_that_closes(self):
        d = self.driver
        for width, height in ((360, 740), (740, 360)):
            self.load(width, height)
            for closer in ("Form2-close", "Form2.Button1", "Escape"):
                with self.subTest(where=f"{width} x {height}", closer=closer):
                    element(d, "Edit7").click()
                    open_author_window(d)
                    self.assertTrue(d.execute_script("return document.getElementById('Form2').classList.contains('sheet')"))
                    if closer == "Escape":
                        press(d, Keys.ESCAPE)
                    else:
                        element(d, closer).click()
                    wait(d, lambda d: hidden(d, "Form2"), f"{closer} left the author window open")
                    wait(d, lambda d: focused_id(d) == "Edit7", "the focus did not return to Edit7")
                    self.assertEqual(page_state(d), "ready")


class WithinReach(PageTest):
    """A desktop's page of 1024 x 640: windows that stay within reach."""

    def setUp(self):
        emulate(self.driver, 1024, 640, mobile=False, ratio=1)
        open_page(self.driver, self.server.url)

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def mouse(self, kind, x, y):
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind != "mouseReleased" else 0,
            "clickCount": 1})

    def drag_caption(self, form, dx, dy):
        # By its title, wherever it shows of it.
        caption = rect(self.driver, f"{form}-caption")
        width = self.driver.execute_script("return document.documentElement.clientWidth")
        left, right = max(caption["x"], 0), min(caption["x"] + caption["w"], width)
        x, y = (left + right) / 2, caption["y"] + caption["h"] / 2
        self.mouse("mousePressed", x, y)
        for step in (0.5, 1):
            self.mouse("mouseMoved", x + dx * step, y + dy * step)
        self.mouse("mouseReleased", x + dx, y + dy)

    def caption_within_reach(self, form):
        """At least 40 pixels of the window's title on the page the browser
        shows, and all of its height."""
        d = self.driver
        caption = rect(d, f"{form}-caption")
        width, height = d.execute_script("return [document.documentElement.clientWidth, innerHeight]")
        return (0 <= caption["y"] and caption["y"] + caption["h"] <= height
                and caption["x"] + caption["w"] >= 40 and caption["x"] <= width - 40)

    @skip_in_firefox("WebDriver's actions keep the pointer inside the viewport, and this drag leaves it")
    def test_a_window_dragged_past_an_edge_keeps_its_caption_on_the_screen(self):
        d = self.driver
        open_author_window(d)
        # Where the window stops: its top 3 + 22 pixels (frame and caption)
        # above the bottom, 40 pixels of its title at either side of the
        # page (its width less a scroll bar, where the window makes it
        # scroll), at the top.
        stops = [((0, 900), lambda r, t, width: r["y"] == 640 - 25),
                 ((2000, 0), lambda r, t, width: t["x"] == width - 40 and r["y"] == 640 - 25),
                 ((-3000, -900), lambda r, t, width: t["x"] + t["w"] == 40 and r["y"] == 0),
                 ((300, 2000), lambda r, t, width: t["x"] + t["w"] == 340 and r["y"] == 640 - 25)]
        for (dx, dy), stopped in stops:
            with self.subTest(dx=dx, dy=dy):
                self.drag_caption("Form2", dx, dy)
                self.assertTrue(self.caption_within_reach("Form2"), rect(d, "Form2-caption"))
                width = d.execute_script("return document.documentElement.clientWidth")
                self.assertTrue(stopped(rect(d, "Form2"), rect(d, "Form2-caption"), width),
                                (rect(d, "Form2"), rect(d, "Form2-caption"), width))
        # A page made lower keeps it there too.
        emulate(d, 1024, 400, mobile=False, ratio=1)
        wait(d, lambda d: d.execute_script("return innerHeight") == 400 and self.caption_within_reach("Form2"),
             "the caption was left below a page made lower")
        # And it can be grabbed again and brought back.
        self.drag_caption("Form2", 0, -300)
        self.assertLess(rect(d, "Form2")["y"], 100)

    def test_a_window_moved_to_fit_goes_back_to_its_place(self):
        d = self.driver
        self.assertEqual((rect(d, "Form1")["x"], rect(d, "Form1")["y"]), (148, 106))
        # Moved left just as far as the window fits; arranged for a phone;
        # back at its place.
        for width, arranged, place in ((600, "designed", lambda room: (room - 547, 106)),
                                       (400, "portrait", lambda room: (0, 0)),
                                       (1024, "designed", lambda room: (148, 106))):
            emulate(d, width, 640, mobile=False, ratio=1)
            wait(d, lambda d: arrangement(d) == arranged and d.execute_script(
                 "const r = document.getElementById('Form1').getBoundingClientRect();"
                 "return [r.x + scrollX, r.y + scrollY]") == list(place(d.execute_script(
                     "return document.documentElement.clientWidth"))),
                 f"Form1 not {arranged} at {place(width)} in a page {width} wide: {rect(d, 'Form1')}")

    def test_salir_shows_its_notice_in_view(self):
        d = self.driver
        for width, height, mobile in ((360, 740, True), (1024, 640, False)):
            with self.subTest(where=f"{width} x {height}"):
                emulate(d, width, height, mobile=mobile)
                open_page(d, self.server.url)
                # From the foot of the page: the keys choose it, scrolling nothing.
                d.execute_script("document.getElementById('Edit8').focus(); window.scrollTo(0, document.body.scrollHeight)")
                alt(d, "a")
                wait(d, lambda d: not hidden(d, "Archivo1-menu"), "Alt+A opened no menu")
                press(d, Keys.ENTER)
                wait(d, lambda d: page_state(d) == "ended", "Salir did not end the program")
                notice = rect(d, "ended")
                self.assertGreaterEqual(notice["y"], 0)
                self.assertLessEqual(notice["y"] + notice["h"], height, "the notice is below the fold")
