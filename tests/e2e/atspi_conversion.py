#!/usr/bin/env python3
"""Drives the running program through the accessibility bus, as a screen
reader would, where no keyboard or pointer reaches it (a headless Wayland
compositor): finds the main window, checks that it is a frame, converts
3, 4 to polar and reads the modulus, then chooses "Salir".

Usage: atspi_conversion.py EXPECTED_MODULUS
Exit status 0 when everything was found and the modulus matches.
"""
import sys
import time

import pyatspi


def poll(find, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"atspi_conversion.py: {what} not found")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "conversor":
            return app
    return None


def descendant(root, role, name):
    return pyatspi.findDescendant(
        root, lambda o: o is not None and o.getRoleName() == role and o.name == name)


def press(obj):
    actions = obj.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "Toggle", "click"):
            actions.doAction(i)
            return
    actions.doAction(0)


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def main():
    expected = sys.argv[1]
    app = poll(application, "the program on the accessibility bus")
    form1 = poll(lambda: descendant(app, "frame", "Form1"), "the main window as a frame")

    edit1 = poll(lambda: descendant(form1, "text", "Ingrese coordenada  X"), "Edit1")
    edit2 = poll(lambda: descendant(form1, "text", "Ingrese coordenada  Y"), "Edit2")
    edit3 = poll(lambda: descendant(form1, "text", "RESULTADO: Módulo"), "Edit3")
    button1 = poll(lambda: descendant(form1, "push button", "Convertir RECTANGULAR --> POLAR"),
                   "Button1")
    edit1.queryEditableText().setTextContents("3")
    edit2.queryEditableText().setTextContents("4")
    press(button1)
    end = time.monotonic() + 10
    while text_of(edit3) != expected and time.monotonic() < end:
        time.sleep(0.1)
    if text_of(edit3) != expected:
        sys.exit(f"atspi_conversion.py: modulus '{text_of(edit3)}', expected '{expected}'")

    salir = poll(lambda: descendant(form1, "menu item", "Salir"), "the menu item Salir")
    press(salir)


if __name__ == "__main__":
    main()
