"""The error box: every message the desktop shows, in a modal dialog with
the application's title, closed by Enter, Space, Escape or its button, the
focus back on the button that was pressed."""
from selenium.webdriver.common.keys import Keys

from webpage import (PENDING, PageTest, close_error_box, convert, dialog_open, element, focused_id, press, value,
                     wait, RESULTS)

NOT_A_NUMBER = "'{}' is not a valid floating point value."

# Every message a conversion can end in. The engine's third fault, "Invalid
# floating point operation", needs a negative sum of squares, which no
# input makes (the fuzz target checks that), so no page can show it.
# Each way of closing is used once from each button.
CASES = [
    # button, first text, second text, message, the key that closes (None: a click on OK)
    ("Button1", "abc", "1", NOT_A_NUMBER.format("abc"), Keys.ENTER),
    ("Button1", "1", "x y", NOT_A_NUMBER.format("x y"), Keys.SPACE),
    ("Button1", "1.5", "2", NOT_A_NUMBER.format("1.5"), None),
    ("Button1", "0", "5", "Floating point division by zero.", Keys.ESCAPE),
    ("Button2", "1E39", "0", "Floating point overflow.", Keys.ENTER),
    ("Button2", "10", "", NOT_A_NUMBER.format(""), Keys.SPACE),
    ("Button2", "ángulo", "10", NOT_A_NUMBER.format("ángulo"), Keys.ESCAPE),
    ("Button2", "10", "1E400", "Floating point overflow.", None),
]


# A box's text as JavaScript holds it, and as the message quotes it: a lone
# surrogate is U+FFFD, as conversor-cli shows it; a pair is its character.
SURROGATES = [
    ("\ud800", "\ufffd"),
    ("\udc00", "\ufffd"),
    ("1\ud800", "1\ufffd"),
    ("\udc00\ud800", "\ufffd\ufffd"),      # a pair the wrong way round
    ("\ud800\ud800\udc00", "\ufffd\U00010000"),
    ("\ud800\udc00", "\U00010000"),
]


def code_units(text):
    raw = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(raw[i:i + 2], "little") for i in range(0, len(raw), 2)]


def after_two_frames(driver):
    """Returns once the page has painted twice: whatever a key's last event
    set off has happened by then."""
    driver.execute_async_script(
        "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))")


class ErrorBox(PageTest):

    def check_box_open(self, message):
        d = self.driver
        self.assertTrue(d.execute_script("return document.getElementById('ErrorBox').matches(':modal')"),
                        "the error box is not modal")
        self.assertEqual(element(d, "ErrorBox-caption").text, "conversor")
        self.assertEqual(d.execute_script("return document.getElementById('ErrorBox-text').textContent"), message)
        self.assertEqual(d.execute_script(
            "return [...document.getElementById('ErrorBox').querySelectorAll('button')].map(b => b.id)"),
            ["ErrorBox-OK"])
        self.assertEqual(element(d, "ErrorBox-OK").text, "OK")
        self.assertEqual(focused_id(d), "ErrorBox-OK")

    def test_every_message_each_way_of_closing(self):
        d = self.driver
        for button, a, b, message, key in CASES:
            with self.subTest(button=button, a=a, b=b, key=key):
                got = convert(d, button, a, b)
                self.assertEqual(got, ("error", "conversor", message))
                self.check_box_open(message)
                if key is None:
                    element(d, "ErrorBox-OK").click()
                    wait(d, lambda d: not dialog_open(d), "a click on OK left the box open")
                else:
                    close_error_box(d, key)
                after_two_frames(d)
                self.assertFalse(dialog_open(d), "the box opened again")
                self.assertEqual(focused_id(d), button)
                # A failed conversion writes neither result box.
                self.assertEqual([value(d, box) for box in RESULTS[button]], [PENDING, PENDING])

    def test_keys_on_a_focused_button_open_the_box_once(self):
        # The key that closes the box must not press the button again when
        # the focus comes back to it: Enter closes on its press, Space on its
        # release, and the button under the returned focus hears neither.
        d = self.driver
        for key in (Keys.ENTER, Keys.SPACE):
            with self.subTest(key=key):
                def press_button1():
                    d.execute_script("document.getElementById('Button1').focus()")
                    press(d, key)
                got = convert(d, "Button1", "abc", "1", press_with=press_button1)
                self.assertEqual(got[0], "error")
                close_error_box(d, key)
                after_two_frames(d)
                self.assertFalse(dialog_open(d), f"{key!r} that closed the box pressed Button1 again")
                self.assertEqual(focused_id(d), "Button1")

    def test_tab_keeps_the_focus_in_the_box(self):
        # A modal box keeps the keyboard until it is closed: Tab and
        # Shift+Tab go round its one button instead of leaving for the page
        # (where Enter would then do nothing).
        d = self.driver
        got = convert(d, "Button2", "x", "1")
        self.assertEqual(got[0], "error")
        for keys, modifier in (((Keys.TAB,), None), ((Keys.TAB,) * 3, None), ((Keys.TAB,), Keys.SHIFT)):
            with self.subTest(keys=len(keys), shift=modifier is not None):
                press(d, *keys, modifier=modifier)
                after_two_frames(d)
                self.assertTrue(dialog_open(d))
                self.assertEqual(focused_id(d), "ErrorBox-OK")
        close_error_box(d, Keys.ENTER)
        self.assertEqual(focused_id(d), "Button2")

    def test_a_long_text_is_quoted_whole(self):
        d = self.driver
        text = "x" * 5000
        got = convert(d, "Button1", text, "1")
        # Whole, and still inside the page: the long word breaks where it
        # must, and the box scrolls rather than reach past the bottom.
        left, top, right, bottom, width, height = d.execute_script(
            "const r = document.getElementById('ErrorBox').getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight]")
        self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height,
                        f"error.fits: the box at {left},{top}-{right},{bottom} in a page of {width} x {height}")
        close_error_box(d, Keys.ESCAPE)
        self.assertEqual(got, ("error", "conversor", NOT_A_NUMBER.format(text)))

    def test_a_lone_surrogate_is_quoted_as_the_replacement_character(self):
        d = self.driver
        # With the browser's String.prototype.toWellFormed, then with the
        # page's own replacement, as a browser without it has.
        for way in ("toWellFormed", "without toWellFormed"):
            if way != "toWellFormed":
                d.execute_script("delete String.prototype.toWellFormed")
                self.assertFalse(d.execute_script("return 'toWellFormed' in String.prototype"))
            for typed, quoted in SURROGATES:
                with self.subTest(way=way, typed=ascii(typed)):
                    def type_and_press(typed=typed):
                        # WebDriver carries well-formed texts only: the box
                        # gets its text as UTF-16 code units.
                        d.execute_script(
                            "document.getElementById('Edit1').value = String.fromCharCode(...arguments[0])",
                            code_units(typed))
                        element(d, "Button1").click()
                    got = convert(d, "Button1", "", "1", press_with=type_and_press)
                    close_error_box(d, Keys.ESCAPE)
                    self.assertEqual(got, ("error", "conversor", NOT_A_NUMBER.format(quoted)))
