"""The table of key sequences every widgetset types (tests/behaviours/
keys.tsv), typed into the page with real key events one after the other,
each to whatever has the keyboard when it comes (a box, a button, the
menu bar, the error box), and the outcome compared."""
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from webpage import PageTest, dialog_open, element, focused_id, open_page, press, set_value, wait

TABLE = Path(__file__).resolve().parents[2] / "behaviours" / "keys.tsv"

NAMED = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Space": Keys.SPACE, "Escape": Keys.ESCAPE, "F10": Keys.F10,
         "Down": Keys.ARROW_DOWN, "Up": Keys.ARROW_UP, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT,
         "Alt": Keys.ALT}
MODIFIERS = {"Shift": Keys.SHIFT, "Alt": Keys.ALT}


def rows():
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            cells = line.split("\t")
            assert len(cells) == 5, line
            yield cells


def type_key(driver, text):
    *modifiers, last = text.split("+")
    key = NAMED.get(last, last.lower())
    assert len(modifiers) <= 1, text
    press(driver, key, modifier=MODIFIERS[modifiers[0]] if modifiers else None)


OPEN_MENU = "const m = document.querySelector('[role=menu]:not([hidden])'); return m ? m.id : null"


def outcome(driver, then):
    """What differs from the outcome the row expects, or None."""
    box = dialog_open(driver)
    menu = driver.execute_script(OPEN_MENU)
    if then == "error box":
        if not box:
            return f"no error box; the focus on {focused_id(driver)!r}"
        return None if focused_id(driver) == "ErrorBox-OK" else f"the focus on {focused_id(driver)!r}"
    if then.startswith("menu "):
        return None if menu == then[5:] + "-menu" else f"the open menu is {menu!r}"
    form, control = then[6:].split(".")
    wanted = control if form == "Form1" else f"{form}.{control}"
    if box or menu:
        return "the error box is open" if box else f"the menu {menu!r} is open"
    return None if focused_id(driver) == wanted else f"the focus on {focused_id(driver)!r}"


class KeySequences(PageTest):

    def test_every_row_of_the_table(self):
        d = self.driver
        for id_, start, texts, keys, then in rows():
            with self.subTest(row=id_):
                open_page(d, self.server.url)
                if texts != "-":
                    for text in texts.split(" "):
                        name, _, typed = text.partition("=")
                        set_value(d, name, typed)
                # A box is clicked into; a button is given the keyboard
                # without being pressed.
                if start.startswith("Edit"):
                    element(d, start).click()
                else:
                    d.execute_script("document.getElementById(arguments[0]).focus()", start)
                wait(d, lambda d: focused_id(d) == start, f"{id_}: {start} did not take the focus")
                for key in keys.split(" "):
                    type_key(d, key)
                try:
                    wait(d, lambda d: outcome(d, then) is None, "")
                except Exception:  # the wait's own time-out, whichever driver's
                    self.fail(f"{id_}: {keys} -> {then}: {outcome(d, then)}")
