#!/usr/bin/env python3
"""Reads the running program through the accessibility bus as a screen
reader does, against a table: every box, button and menu item of the main
window with its role, its name, the label or group that names it, its
description and its states; then the error box, opened through the bus, announced with its
message; then the author window, opened through its menu item, its
portrait read as a picture, and closed by its button. Leaves the main window as it found it.

Usage: atspi_tree.py
Exit status 0 when everything matches; otherwise each difference is
printed, with the tree as the bus gave it.
"""
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
import pyatspi  # noqa: E402

from atspi_conversion import application, descendant, poll, press, text_of  # noqa: E402

# Role, name, what names it (labelled-by), and states that must be set
# (+) or not (-). The result boxes are boxes like the others: a user may
# type into them, and a conversion overwrites them.
BOX = ("+editable", "+focusable")
FORM1 = [
    ("push button", "Convertir RECTANGULAR --> POLAR", {"RECTANGULAR  ---->  POLAR"}, ("+focusable",)),
    ("push button", "Convertir POLAR --> RECTANGULAR", {"POLAR ---->  RECTANGULAR "}, ("+focusable",)),
    ("text", "Ingrese coordenada  X", {"Ingrese coordenada  X", "RECTANGULAR  ---->  POLAR"}, BOX),
    ("text", "Ingrese coordenada  Y", {"Ingrese coordenada  Y", "RECTANGULAR  ---->  POLAR"}, BOX),
    ("text", "Ingrese Módulo", {"Ingrese Módulo"}, BOX),
    ("text", "Ingrese Ángulo", {"Ingrese Ángulo", "POLAR ---->  RECTANGULAR "}, BOX),
    ("text", "RESULTADO: Módulo", {"RESULTADO: Módulo"}, BOX),
    ("text", "RESULTADO: Ángulo", {"RESULTADO: Ángulo"}, BOX),
    ("text", "RESULTADO: Coordenada X", {"RESULTADO: Coordenada X"}, BOX),
    ("text", "RESULTADO: Coordenada Y", {"RESULTADO: Coordenada Y"}, BOX),
    ("panel", "RECTANGULAR  ---->  POLAR", set(), ()),
    ("panel", "POLAR ---->  RECTANGULAR ", set(), ()),
    ("label", "Ingrese coordenada  X", {"RECTANGULAR  ---->  POLAR"}, ()),
    ("label", "Ingrese coordenada  Y", {"RECTANGULAR  ---->  POLAR"}, ()),
    ("label", "Ingrese Módulo", {"POLAR ---->  RECTANGULAR "}, ()),
    ("label", "Ingrese Ángulo", {"POLAR ---->  RECTANGULAR "}, ()),
    ("label", "RESULTADO: Módulo", set(), ()),
    ("label", "RESULTADO: Ángulo", set(), ()),
    ("label", "RESULTADO: Coordenada X", set(), ()),
    ("label", "RESULTADO: Coordenada Y", set(), ()),
    ("label", "¡ Bienvenido !", set(), ()),
    ("label", "Con este programa podrás cambiar datos de RECTANGULAR a POLAR y viceversa.", set(), ()),
    ("label", "Espero que te sea útil. Cualquier duda, escríbeme: ", set(), ()),
    ("label", "autor@example.org", set(), ()),
    ("label", "ATENCIÓN: Puede que tengas poblemas para introducir números con coma \" , \"", set(), ()),
    ("label", "Si es así prueba con el punto \" . \" ", set(), ()),
    ("menu bar", "", set(), ()),
    ("menu item", "Archivo", set(), ()),
    ("menu item", "Salir", set(), ()),
    ("menu item", "Información", set(), ()),
    ("menu item", "Datos del Autor del Programa", set(), ()),
]
# What is said after a name: the modulus box lies in the second group's
# frame though it belongs to the window, and is described by the group.
DESCRIBED = {("text", "Ingrese Módulo"): "POLAR ---->  RECTANGULAR "}
# The roles a screen reader stops at; anything else of these roles in the
# window is a difference too (the warning sign only repeats the warning's
# text: no picture in the main window).
CHECKED_ROLES = {"push button", "text", "panel", "menu bar", "menu item", "label", "image"}


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def labelled_by(obj):
    names = set()
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names.update(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return names


def states(obj):
    state = obj.getState()
    return {pyatspi.stateToString(s) for s in state.getStates()}


def readable_text(obj):
    try:
        return text_of(obj)
    except NotImplementedError:
        return ""


def describe(root):
    return "\n".join(f"  {o.getRoleName()} | {o.name!r} | labelled by {sorted(labelled_by(o))} | "
                     f"{' '.join(sorted(states(o)))}" for o in walk(root))


def check_window(window, table):
    problems = []
    found = [(o.getRoleName(), o.name, o) for o in walk(window) if o.getRoleName() in CHECKED_ROLES]
    for role, name, labels, wanted in table:
        matches = [o for r, n, o in found if (r, n) == (role, name)]
        if len(matches) != 1:
            problems.append(f"{role} {name!r}: found {len(matches)} times")
            continue
        obj = matches[0]
        if labelled_by(obj) != labels:
            problems.append(f"{role} {name!r}: labelled by {sorted(labelled_by(obj))}, expected {sorted(labels)}")
        if obj.description != DESCRIBED.get((role, name), ""):
            problems.append(f"{role} {name!r}: described as {obj.description!r}")
        have = states(obj)
        for state in wanted:
            if (state[0] == "+") != (state[1:] in have):
                problems.append(f"{role} {name!r}: {state[1:]} {'missing' if state[0] == '+' else 'set'}")
    expected = {(role, name) for role, name, _, _ in table}
    for role, name, _ in found:
        if (role, name) not in expected:
            problems.append(f"{role} {name!r}: not in the table")
    return problems


def wait_for(condition, what, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.1)
    sys.exit(f"atspi_tree.py: {what}")


def main():
    app = poll(application, "the program on the accessibility bus")
    form1 = poll(lambda: descendant(app, "frame", "Form1"), "the main window as a frame")
    poll(lambda: descendant(form1, "menu item", "Salir"), "the menu")
    problems = check_window(form1, FORM1)
    if problems:
        print("\n".join(problems))
        print("The main window as the bus gave it:\n" + describe(form1))
        sys.exit(1)

    # An error, announced: the box is an alert (or a dialog) whose text is
    # the message, closed by its button; the main window keeps the focus
    # after it.
    edit1 = descendant(form1, "text", "Ingrese coordenada  X")
    typed = text_of(edit1)
    edit1.queryEditableText().setTextContents("abc")
    press(descendant(form1, "push button", "Convertir RECTANGULAR --> POLAR"))
    message = "'abc' is not a valid floating point value."

    def error_box():
        for role in ("alert", "dialog"):
            box = pyatspi.findDescendant(app, lambda o, role=role: o is not None and o.getRoleName() == role)
            if box is not None:
                return box
        return None
    box = poll(error_box, "the error box")
    announced = box.getRoleName()
    texts = [t for o in walk(box) for t in (o.name, o.description, readable_text(o))]
    if not any(message in t for t in texts):
        print(f"the error box does not say {message!r}:\n" + describe(box))
        sys.exit(1)
    ok = poll(lambda: descendant(box, "push button", "OK"), "the error box's OK")
    press(ok)
    wait_for(lambda: error_box() is None, "the error box stayed open")
    edit1.queryEditableText().setTextContents(typed)

    # The author window: its close button found by its text; closed
    # through the bus.
    press(descendant(form1, "menu item", "Datos del Autor del Programa"))
    form2 = poll(lambda: descendant(app, "frame", "Form2"), "the author window as a frame")
    close = poll(lambda: descendant(form2, "push button", "Cerrar y Regresar al Programa"), "the author window's button")
    # Where the compositor gives the new window the keyboard (on Wayland it
    # may not, with no input device), its button has it.
    time.sleep(0.5)
    if "active" in states(form2):
        wait_for(lambda: "focused" in states(close), "the author window's button has no focus")
    for role, name in (("label", "Lic. Nombre Apellido"), ("label", "autor@example.org"),
                       ("image", "Retrato del autor")):
        if descendant(form2, role, name) is None:
            print(f"the author window has no {role} {name!r}:\n" + describe(form2))
            sys.exit(1)
    press(close)
    wait_for(lambda: "showing" not in states(form2) or descendant(app, "frame", "Form2") is None,
             "the author window stayed open")
    print(f"atspi_tree.py: the main window, the error box (as {announced!r}) and the author window"
          " as the table says")


if __name__ == "__main__":
    main()
