"""The page converts as the desktop does: the same digits, the separator of
the browser's language, read again when the language changes."""
from webpage import PageTest, close_error_box, convert, dialog_open, element, set_language, set_value, value, wait

from selenium.webdriver.common.keys import Keys

NOT_A_NUMBER = "'{}' is not a valid floating point value."
ZERO_DIVIDE = "Floating point division by zero."
OVERFLOW = "Floating point overflow."

# The expected texts were written by the native command-line program on the
# portable engine, the engine the page is built on:
#   cut -f1,2 < table | conversor-cli --engine=portable --separator=, polar
# (rect for the second table); "error" lines give the error box's text.
# The same inputs give the same lines with --engine=x87.
RECTANGULAR_TO_POLAR = [
    # X, Y, modulus or "error", angle or the error box's text
    ("7,07106781186548", "7,07106781186548", "10", "45"),
    ("3", "4", "5", "53,130102354156"),
    ("-3", "4", "5", "-53,130102354156"),
    ("-3", "-4", "5", "53,130102354156"),
    ("1", "1", "1,4142135623731", "45"),
    ("5", "12", "13", "67,3801350519596"),
    ("0,1", "0", "0,100000003539026", "0"),
    ("0,0001", "0", "9,99999952552342E-5", "0"),
    ("-0,5", "-0,25", "0,559016994374947", "26,565051177078"),
    ("123456789", "987654321", "995340470,101176", "82,8749836510982"),
    ("1E10", "-1E10", "14142135765,4414", "-45"),
    ("1E-30", "1", "1", "90"),
    ("2,647E-23", "0", "3,74339213057464E-23", "0"),
    ("1,8446742E19", "0", "1,84467418746862E19", "0"),
    ("3E18", "-4E18", "4,99999992007142E18", "-53,1301029841297"),
    # At the edge: X rounds to 0 in binary32, the sum of squares overflows.
    ("1E-40", "1E-40", "error", ZERO_DIVIDE),
    ("1E-23", "0", "error", ZERO_DIVIDE),
    ("0", "5", "error", ZERO_DIVIDE),
    ("-0", "5", "error", ZERO_DIVIDE),
    ("0", "0", "error", ZERO_DIVIDE),
    ("1E-50", "1", "error", ZERO_DIVIDE),
    ("1,8446744E19", "0", "error", OVERFLOW),
    ("1E39", "1", "error", OVERFLOW),
    ("1", "1E39", "error", OVERFLOW),
    ("abc", "1E39", "error", NOT_A_NUMBER.format("abc")),
    ("1", "x y", "error", NOT_A_NUMBER.format("x y")),
    ("1.5", "2.5", "error", NOT_A_NUMBER.format("1.5")),
]

POLAR_TO_RECTANGULAR = [
    # modulus, angle, X or "error", Y or the error box's text
    ("10", "45,00", "7,07106781186548", "7,07106781186548"),
    ("-10", "45", "-7,07106781186548", "-7,07106781186548"),
    ("10", "135", "-7,07106781186548", "7,07106781186548"),
    ("2", "60", "1", "1,73205080756888"),
    ("0,1", "0", "0,100000001490116", "0"),
    ("13", "67,3801350519596", "4,99999999999999", "12"),
    ("10", "90", "-2,71050543121376E-19", "10"),
    ("10", "180", "-10", "-5,42101086242752E-19"),
    ("10", "360", "10", "1,0842021724855E-18"),
    ("10", "405", "7,07106781186548", "7,07106781186548"),
    ("10", "720", "10", "2,16840434497101E-18"),
    ("10", "-450", "-4,60785923306339E-18", "-10"),
    ("10", "1E18", "1,73960167802052", "-9,84752689774586"),
    ("10", "1E21", "0", "0"),
    ("10", "1E308", "0", "0"),
    ("0", "0", "0", "0"),
    ("-0", "90", "0", "0"),
    ("1E-45", "30", "1,21356006838941E-45", "7,00649232162409E-46"),
    ("1E-38", "45", "7,07106735256879E-39", "7,07106735256879E-39"),
    ("1E30", "12345,678", "-2,70230783008816E29", "9,62795593056686E29"),
    ("3,4028235E38", "0", "3,40282346638529E38", "0"),
    ("3,4028236E38", "0", "error", OVERFLOW),
    ("1E39", "0", "error", OVERFLOW),
    ("10", "1E400", "error", OVERFLOW),
    ("10", "", "error", NOT_A_NUMBER.format("")),
    ("ángulo", "10", "error", NOT_A_NUMBER.format("ángulo")),
]

# With the point (en-US); made as above with --separator=.
WITH_THE_POINT = [
    ("Button1", "7.07106781186548", "7.07106781186548", "10", "45"),
    ("Button1", "-0.5", "-0.25", "0.559016994374947", "26.565051177078"),
    ("Button1", "7,07106781186548", "7,07106781186548", "error", NOT_A_NUMBER.format("7,07106781186548")),
    ("Button2", "10", "45.00", "7.07106781186548", "7.07106781186548"),
    ("Button2", "0.1", "0", "0.100000001490116", "0"),
    ("Button2", "10", "90", "-2.71050543121376E-19", "10"),
    ("Button2", "10", "45,00", "error", NOT_A_NUMBER.format("45,00")),
]


def expected(first, second):
    return ("error", "conversor", second) if first == "error" else ("ok", first, second)


class SameDigitsWithTheComma(PageTest):
    LANG = "es-ES"

    def check_table(self, button, table):
        for a, b, first, second in table:
            with self.subTest(button=button, a=a, b=b):
                got = convert(self.driver, button, a, b)
                if got[0] == "error":
                    close_error_box(self.driver, Keys.ESCAPE)
                self.assertEqual(got, expected(first, second))

    def test_rectangular_to_polar(self):
        self.check_table("Button1", RECTANGULAR_TO_POLAR)

    def test_polar_to_rectangular(self):
        self.check_table("Button2", POLAR_TO_RECTANGULAR)

    def test_starts_with_its_texts_and_converts_them(self):
        d = self.driver
        self.assertEqual([value(d, f"Edit{n}") for n in range(1, 9)],
                         ["7,07106781186548", "7,07106781186548", "", "", "10", "45,00", "", ""])
        element(d, "Button1").click()
        wait(d, lambda d: value(d, "Edit4") != "", "Button1 wrote no angle")
        element(d, "Button2").click()
        wait(d, lambda d: value(d, "Edit8") != "", "Button2 wrote no Y")
        self.assertEqual([value(d, f"Edit{n}") for n in (3, 4, 7, 8)],
                         ["10", "45", "7,07106781186548", "7,07106781186548"])

    def test_a_failed_conversion_keeps_the_earlier_results(self):
        d = self.driver
        self.assertEqual(convert(d, "Button1", "3", "4"), ("ok", "5", "53,130102354156"))
        set_value(d, "Edit1", "abc")
        element(d, "Button1").click()
        wait(d, dialog_open, "no error box for 'abc'")
        close_error_box(d, Keys.ESCAPE)
        self.assertEqual((value(d, "Edit3"), value(d, "Edit4")), ("5", "53,130102354156"))


class SameDigitsWithThePoint(PageTest):
    LANG = "en-US"

    def test_conversions_with_the_point(self):
        for button, a, b, first, second in WITH_THE_POINT:
            with self.subTest(button=button, a=a, b=b):
                got = convert(self.driver, button, a, b)
                if got[0] == "error":
                    close_error_box(self.driver, Keys.ESCAPE)
                self.assertEqual(got, expected(first, second))

    def test_the_preset_texts_are_refused(self):
        # As on the desktop with the point: the first press of each button
        # reports its preset text.
        d = self.driver
        for button, text in (("Button1", "7,07106781186548"), ("Button2", "45,00")):
            element(d, button).click()
            wait(d, dialog_open, f"{button} with the preset texts opened no error box")
            self.assertEqual(element(d, "ErrorBox-text").text, NOT_A_NUMBER.format(text))
            close_error_box(d, Keys.ESCAPE)


class LanguageChange(PageTest):
    LANG = "es-ES"

    def test_the_separator_follows_the_language(self):
        d = self.driver
        self.assertEqual(convert(d, "Button1", "-0,5", "-0,25"), ("ok", "0,559016994374947", "26,565051177078"))
        set_language(d, "en-US")
        self.assertEqual(convert(d, "Button1", "-0.5", "-0.25"), ("ok", "0.559016994374947", "26.565051177078"))
        got = convert(d, "Button2", "10", "45,00")
        close_error_box(d, Keys.ESCAPE)
        self.assertEqual(got, ("error", "conversor", NOT_A_NUMBER.format("45,00")))
        # And back: German writes the comma too.
        set_language(d, "de-DE")
        self.assertEqual(convert(d, "Button2", "0,1", "0"), ("ok", "0,100000001490116", "0"))
