"""The two windows in the page: their texts, the focus and the keys as on
the desktop, the menus and their access keys, the author window."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from webpage import PageTest, alt, element, focused_id, hidden, page_state, press, rect, value, wait

FORM1_TEXTS = {
    "Form1-caption": "Form1",
    "Archivo1": "Archivo",
    "Informacin1": "Información",
    "Salir1": "Salir",
    "DatosdelAutordelPrograma1": "Datos del Autor del Programa",
    "Button1": "Convertir RECTANGULAR --> POLAR",
    "Button2": "Convertir POLAR --> RECTANGULAR",
    "Label1": "Ingrese coordenada  X",
    "Label2": "Ingrese coordenada  Y",
    "Label3": "RESULTADO: Módulo",
    "Label8": "RESULTADO: Ángulo",
    "Label4": "Ingrese Módulo",
    "Label5": "Ingrese Ángulo",
    "Label6": "RESULTADO: Coordenada X",
    "Label7": "RESULTADO: Coordenada Y",
    "Label9": "ATENCIÓN: Puede que tengas poblemas para introducir números con coma \" , \"",
    "Label10": "Si es así prueba con el punto \" . \" ",
    "StaticText1": "¡ Bienvenido !",
    "StaticText2": "Con este programa podrás cambiar datos de RECTANGULAR a POLAR y viceversa.",
    "StaticText3": "Espero que te sea útil. Cualquier duda, escríbeme: ",
}

# The label that heads each entry box, as a screen reader names the box.
LABELS = {"Edit1": "Label1", "Edit2": "Label2", "Edit3": "Label3", "Edit4": "Label8",
          "Edit5": "Label4", "Edit6": "Label5", "Edit7": "Label6", "Edit8": "Label7"}

# Form1's cycle from its tab orders (windows/Form1Description.cpp): each
# group's own controls, then the window's; the group boxes and the static
# texts take no focus, and Edit5 belongs to the window, not to GroupBox2.
TAB_CYCLE = ["Button1", "Edit1", "Edit2", "Button2", "Edit6", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8"]

ENTRY_BOXES = [f"Edit{n}" for n in range(1, 9)]


def text_of(driver, id_):
    return driver.execute_script("return document.getElementById(arguments[0]).textContent", id_)


def focus(driver, id_):
    driver.execute_script("document.getElementById(arguments[0]).focus()", id_)


def shift_tab(driver):
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()


def selection(driver, id_):
    return driver.execute_script(
        "const e = document.getElementById(arguments[0]); return [e.selectionStart, e.selectionEnd]", id_)


class MainWindow(PageTest):

    def test_texts_and_labels(self):
        d = self.driver
        for id_, text in FORM1_TEXTS.items():
            with self.subTest(id=id_):
                self.assertEqual(text_of(d, id_).strip() if id_ in ("Archivo1", "Informacin1") else text_of(d, id_),
                                 text)
        self.assertEqual(d.execute_script("return document.querySelector('#GroupBox1 > legend').textContent"),
                         "RECTANGULAR  ---->  POLAR")
        self.assertEqual(d.execute_script("return document.querySelector('#GroupBox2 > legend').textContent"),
                         "POLAR ---->  RECTANGULAR ")
        for edit, label in LABELS.items():
            with self.subTest(edit=edit):
                self.assertEqual(d.execute_script(
                    "return [...document.getElementById(arguments[0]).labels].map(l => l.id)", edit), [label])
        self.assertEqual(d.execute_script("return document.documentElement.lang"), "es")
        self.assertTrue(hidden(d, "Form2"), "the author window shows before it is opened")

    def test_the_address_follows_its_line_without_running_into_it(self):
        # The browser's face is wider than the design's: "escríbeme:" ends
        # past the address's designed start, and the address keeps after it,
        # on the same line, as far from it as designed.
        d = self.driver
        line, address = d.execute_script(
            "return ['StaticText3', 'StaticText4'].map(id => { const range = document.createRange();"
            "  range.selectNodeContents(document.getElementById(id)); const r = range.getBoundingClientRect();"
            "  return [r.left, r.right, r.top]; })")
        self.assertEqual(line[2], address[2], "the address left the line")
        self.assertGreaterEqual(address[0] - line[1], 3, f"the texts run together: {line} and {address}")

    def test_starts_with_button1_focused(self):
        self.assertEqual(focused_id(self.driver), "Button1")

    def test_tab_cycles_within_the_window(self):
        d = self.driver
        focus(d, "Button1")
        for step in range(1, len(TAB_CYCLE) + 1):
            press(d, Keys.TAB)
            self.assertEqual(focused_id(d), TAB_CYCLE[step % len(TAB_CYCLE)], f"after {step} Tab")
        for step in range(len(TAB_CYCLE) - 1, -1, -1):
            shift_tab(d)
            self.assertEqual(focused_id(d), TAB_CYCLE[step], "Shift+Tab back")

    def test_keyboard_focus_selects_all_a_click_places_the_caret(self):
        d = self.driver
        focus(d, "Button1")
        press(d, Keys.TAB)
        self.assertEqual(focused_id(d), "Edit1")
        self.assertEqual(selection(d, "Edit1"), [0, len("7,07106781186548")])
        press(d, "3")  # typing replaces the whole text
        self.assertEqual(value(d, "Edit1"), "3")
        shift_tab(d)
        press(d, Keys.ARROW_LEFT)  # from Button1 backwards, wrapping to Edit2
        self.assertEqual(focused_id(d), "Edit2")
        self.assertEqual(selection(d, "Edit2"), [0, len("7,07106781186548")])
        edit6 = element(d, "Edit6")
        ActionChains(d).move_to_element_with_offset(edit6, -edit6.size["width"] // 2 + 4, 0).click().perform()
        self.assertEqual(focused_id(d), "Edit6")
        start, end = selection(d, "Edit6")
        self.assertEqual(start, end, "a click selected text")

    def test_arrow_keys_move_within_a_group(self):
        cases = [
            ("Button1", Keys.ARROW_RIGHT, "Edit1"),
            ("Button1", Keys.ARROW_DOWN, "Edit1"),
            ("Button1", Keys.ARROW_LEFT, "Edit2"),  # wraps
            ("Button1", Keys.ARROW_UP, "Edit2"),
            # Edit5 sits in GroupBox2's frame but is not one of its controls.
            ("Button2", Keys.ARROW_RIGHT, "Edit6"),
            ("Button2", Keys.ARROW_LEFT, "Edit6"),
        ]
        d = self.driver
        for button, key, expected in cases:
            with self.subTest(button=button, key=key):
                focus(d, button)
                press(d, key)
                self.assertEqual(focused_id(d), expected)
                # Inside an entry box the arrows move the caret and keep the focus.
                d.execute_script("document.getElementById(arguments[0]).setSelectionRange(0, 0)", expected)
                press(d, Keys.ARROW_RIGHT)
                self.assertEqual(focused_id(d), expected)
                self.assertEqual(selection(d, expected), [1, 1])

    def test_enter_and_space_press_a_focused_button_and_nothing_else(self):
        d = self.driver
        for button, first, key, result in (("Button1", "Edit3", Keys.ENTER, "10"),
                                           ("Button2", "Edit7", Keys.SPACE, "7,07106781186548")):
            with self.subTest(button=button):
                focus(d, button)
                press(d, key)
                wait(d, lambda d: value(d, first) == result, f"{key!r} on {button} did not convert")
        for box in ("Edit3", "Edit4", "Edit7", "Edit8"):
            d.execute_script("document.getElementById(arguments[0]).value = 'sin cambio'", box)
        for edit in ("Edit1", "Edit2", "Edit5", "Edit6"):
            focus(d, edit)
            press(d, Keys.ENTER)
            press(d, Keys.ESCAPE)
        for button in ("Button1", "Button2"):
            focus(d, button)
            press(d, Keys.ESCAPE)
        # The page has handled those keys by the time it paints again.
        d.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
        self.assertEqual([value(d, b) for b in ("Edit3", "Edit4", "Edit7", "Edit8")], ["sin cambio"] * 4)
        self.assertEqual(page_state(d), "ready")

    def test_group_boxes_and_texts_never_take_the_focus(self):
        d = self.driver
        others = ["GroupBox1", "GroupBox2", "StaticText1", "StaticText2", "StaticText3", "StaticText4",
                  "Label9", "Shape1", "Image1",
                  # A label heading a box does not move the focus to it on the
                  # desktop either.
                  "Label1"]
        focus(d, "Edit2")
        for id_ in others:
            with self.subTest(id=id_):
                target = element(d, id_)
                # Near the bottom left corner, clear of the controls a group holds.
                ActionChains(d).move_to_element_with_offset(
                    target, -target.size["width"] // 2 + 2, target.size["height"] // 2 - 2).click().perform()
                self.assertEqual(focused_id(d), "Edit2")


class Menus(PageTest):

    def menu_shown(self, menu):
        return not hidden(self.driver, f"{menu}-menu")

    def test_access_keys_and_menu_keys(self):
        d = self.driver
        focus(d, "Edit5")
        alt(d, "a")
        wait(d, lambda d: self.menu_shown("Archivo1"), "Alt+A opened no menu")
        self.assertEqual(focused_id(d), "Salir1")
        press(d, Keys.ARROW_RIGHT)
        wait(d, lambda d: self.menu_shown("Informacin1"), "Right did not move to Información")
        self.assertFalse(self.menu_shown("Archivo1"))
        self.assertEqual(focused_id(d), "DatosdelAutordelPrograma1")
        press(d, Keys.ARROW_LEFT)
        wait(d, lambda d: self.menu_shown("Archivo1"), "Left did not move back to Archivo")
        self.assertFalse(self.menu_shown("Informacin1"))
        press(d, Keys.ESCAPE)
        wait(d, lambda d: not self.menu_shown("Archivo1"), "Escape left the menu open")
        self.assertEqual(focused_id(d), "Edit5", "the focus did not come back from the menu")
        self.assertEqual(page_state(d), "ready")

        alt(d, "i")
        wait(d, lambda d: self.menu_shown("Informacin1"), "Alt+I opened no menu")
        press(d, Keys.ARROW_DOWN)  # one item: it stays chosen
        self.assertEqual(focused_id(d), "DatosdelAutordelPrograma1")
        press(d, Keys.ENTER)
        wait(d, lambda d: not hidden(d, "Form2"), "Enter on the item opened no author window")
        self.assertFalse(self.menu_shown("Informacin1"))
        self.assertEqual(focused_id(d), "Form2.Button1")

    def test_f10_and_a_lone_alt_give_the_keyboard_to_the_menu_bar(self):
        # As on the desktop: the bar's first item chosen, no menu open; the
        # arrows go along the bar, Down or an item's letter (without Alt)
        # opens its menu, the same key again gives the keyboard back, and
        # nothing is typed into the box that had it.
        d = self.driver
        for way in (Keys.F10, Keys.ALT):
            name = "F10" if way == Keys.F10 else "Alt"
            with self.subTest(key=name):
                focus(d, "Edit5")
                typed = value(d, "Edit5")
                press(d, way)
                wait(d, lambda d: focused_id(d) == "Archivo1", f"{name} did not reach the menu bar")
                self.assertFalse(self.menu_shown("Archivo1"), f"{name} opened a menu")
                press(d, Keys.ARROW_RIGHT)
                self.assertEqual(focused_id(d), "Informacin1")
                press(d, Keys.ARROW_RIGHT)
                self.assertEqual(focused_id(d), "Archivo1", "Right from the last item goes round to the first")
                press(d, way)
                wait(d, lambda d: focused_id(d) == "Edit5", f"{name} again did not give the keyboard back")

                press(d, way)
                wait(d, lambda d: focused_id(d) == "Archivo1", f"{name} did not reach the menu bar")
                press(d, "a")
                wait(d, lambda d: self.menu_shown("Archivo1"), f"{name}, then A opened no menu")
                self.assertEqual(focused_id(d), "Salir1")
                press(d, Keys.ESCAPE)
                wait(d, lambda d: focused_id(d) == "Edit5", "Escape did not give the keyboard back")

                press(d, way)
                wait(d, lambda d: focused_id(d) == "Archivo1", f"{name} did not reach the menu bar")
                press(d, Keys.ARROW_LEFT, Keys.ARROW_DOWN)
                wait(d, lambda d: self.menu_shown("Informacin1"), "Down opened no menu")
                self.assertEqual(focused_id(d), "DatosdelAutordelPrograma1")
                press(d, Keys.ESCAPE)
                wait(d, lambda d: focused_id(d) == "Edit5", "Escape did not give the keyboard back")
                self.assertEqual(value(d, "Edit5"), typed, f"{name} and the keys after it typed into the box")

    def test_a_letter_chooses_an_item(self):
        d = self.driver
        alt(d, "i")
        wait(d, lambda d: self.menu_shown("Informacin1"), "Alt+I opened no menu")
        press(d, "d")
        wait(d, lambda d: not hidden(d, "Form2"), "D in the menu opened no author window")

    def test_salir_ends_the_program(self):
        d = self.driver
        for way in ("keys", "mouse"):
            with self.subTest(way=way):
                if way == "keys":
                    alt(d, "a")
                    wait(d, lambda d: self.menu_shown("Archivo1"), "Alt+A opened no menu")
                    press(d, Keys.ENTER)
                else:
                    element(d, "Archivo1").click()
                    wait(d, lambda d: self.menu_shown("Archivo1"), "a click opened no menu")
                    element(d, "Salir1").click()
                wait(d, lambda d: page_state(d) == "ended", "Salir did not end the program")
                self.assertFalse(hidden(d, "ended"))
                self.assertTrue(element(d, "ended").text.strip(), "#ended says nothing")
                self.assertTrue(hidden(d, "Form1"), "the main window stays after Salir")
                self.setUp()


FORM2_TEXTS = {
    "Form2-caption": "Form2",
    "Form2.Button1": "Cerrar y Regresar al Programa",
    "Form2.StaticText8": "Areas: Fisica I y Matemática Aplicada",
    "Form2.StaticText9": "-" * 94,
    "Form2.StaticText10": "Teléfono:",
    "Form2.StaticText13": "e-mail:",
    "Form2.StaticText14": "web site:",
}


class AuthorWindow(PageTest):

    def open_by_mouse(self):
        d = self.driver
        element(d, "Informacin1").click()
        wait(d, lambda d: not hidden(d, "Informacin1-menu"), "a click on Información opened no menu")
        element(d, "DatosdelAutordelPrograma1").click()
        wait(d, lambda d: not hidden(d, "Form2"), "the item opened no author window")
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "the author window's button has no focus")

    def test_texts_and_portrait(self):
        d = self.driver
        self.open_by_mouse()
        for id_, text in FORM2_TEXTS.items():
            with self.subTest(id=id_):
                self.assertEqual(text_of(d, id_), text)
        self.assertTrue(text_of(d, "Form2.StaticText16").endswith(", sábado 12 de febrero de 2005."))
        self.assertEqual(text_of(d, "Form2.StaticText11"), text_of(d, "StaticText4"))
        self.assertEqual(d.execute_script("return document.querySelectorAll('#Form2').length"), 1)
        # The portrait is drawn: most of its pixels are opaque and not all alike.
        painted = d.execute_script(
            "const c = document.getElementById('Form2.Image1');"
            "const p = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let opaque = 0; const colours = new Set();"
            "for (let i = 0; i < p.length; i += 4) { if (p[i + 3] === 255) opaque++; colours.add(p[i] << 16 | p[i+1] << 8 | p[i+2]); }"
            "return [opaque / (p.length / 4), colours.size]")
        self.assertGreater(painted[0], 0.9)
        self.assertGreater(painted[1], 100)

    def test_every_text_whole_without_scroll_bars(self):
        # At its designed size the card holds all its controls, as on the
        # desktop; scroll bars are for a window made smaller than that.
        d = self.driver
        self.open_by_mouse()
        client = d.execute_script(
            "const c = document.querySelector('#Form2 > .client');"
            "return [c.scrollWidth, c.clientWidth, c.scrollHeight, c.clientHeight]")
        self.assertLessEqual(client[0], client[1], "the author window scrolls sideways")
        self.assertLessEqual(client[2], client[3], "the author window scrolls up and down")
        cut = d.execute_script(
            "return [...document.querySelectorAll('#Form2 .control')].filter(e => e.scrollWidth > e.clientWidth"
            "  || e.getBoundingClientRect().right > document.querySelector('#Form2 > .client')"
            "       .getBoundingClientRect().right).map(e => e.id)")
        self.assertEqual(cut, [], "texts cut short")

    def test_keys_on_its_button(self):
        d = self.driver
        self.open_by_mouse()
        press(d, Keys.ESCAPE)
        press(d, Keys.TAB)  # the one control that takes the focus keeps it
        self.assertEqual(focused_id(d), "Form2.Button1")
        self.assertFalse(hidden(d, "Form2"), "Escape closed the author window")
        press(d, Keys.ENTER)
        wait(d, lambda d: hidden(d, "Form2"), "Enter on its button left the author window open")
        alt(d, "i")
        wait(d, lambda d: not hidden(d, "Informacin1-menu"), "Alt+I opened no menu")
        press(d, Keys.ENTER)
        wait(d, lambda d: focused_id(d) == "Form2.Button1", "the author window did not open by Alt+I, Enter")
        press(d, Keys.SPACE)
        wait(d, lambda d: hidden(d, "Form2"), "Space on its button left the author window open")

    def test_closed_by_its_button_and_its_close_box(self):
        d = self.driver
        for closer in ("Form2.Button1", "Form2-close"):
            with self.subTest(closer=closer):
                focus(d, "Edit7")
                self.open_by_mouse()
                self.assertEqual(element(d, "Form2-close").get_attribute("aria-label"), "Cerrar")
                element(d, closer).click()
                wait(d, lambda d: hidden(d, "Form2"), f"a click on {closer} left the author window open")
                self.assertFalse(hidden(d, "Form1"))
                self.assertEqual(page_state(d), "ready")
                # The main window takes over with the focus it had.
                wait(d, lambda d: focused_id(d) == "Edit7", "the focus did not return to Edit7")

    def test_dragged_by_its_caption_and_reopened_where_left(self):
        d = self.driver
        self.open_by_mouse()
        before = rect(d, "Form2")
        ActionChains(d).click_and_hold(element(d, "Form2-caption")).move_by_offset(-60, 45) \
            .move_by_offset(-20, 15).release().perform()
        after = rect(d, "Form2")
        self.assertEqual((after["x"] - before["x"], after["y"] - before["y"]), (-80, 60))
        self.assertEqual((after["w"], after["h"]), (before["w"], before["h"]))
        element(d, "Form2-close").click()
        wait(d, lambda d: hidden(d, "Form2"), "the close box left the author window open")
        self.open_by_mouse()
        self.assertEqual(rect(d, "Form2"), after)
        # A drag that starts on a control of the window moves nothing.
        ActionChains(d).click_and_hold(element(d, "Form2.StaticText1")).move_by_offset(30, 30).release().perform()
        self.assertEqual(rect(d, "Form2"), after)

    def test_opened_twice_is_one_window(self):
        d = self.driver
        self.open_by_mouse()
        # The author window lies over the main window's menu bar: a click on
        # what shows of the main window brings it forward first.
        element(d, "Edit3").click()
        wait(d, lambda d: focused_id(d) == "Edit3", "a click on Edit3 did not reach it")
        self.open_by_mouse()
        self.assertEqual(d.execute_script("return document.querySelectorAll('section.form').length"), 2)
        self.assertFalse(hidden(d, "Form1"))
