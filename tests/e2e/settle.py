#!/usr/bin/env python3
"""Returns once the program and the window manager have handled everything
that reached them before: what a test checks next is then their answer to
the last click or key, not a state on its way.

The program: a window of it is pinged (_NET_WM_PING) twice, one after the
other. Qt answers a ping as soon as it reads it, but hands an activation
that came with it to its windows a little later, in the same turn of its
event loop; a second ping read in a later turn is answered only after
that, and with it anything the program asked of the window manager.

The window manager: a state without a visible effect
(_NET_WM_STATE_SKIP_PAGER) is added to the window and taken away again,
each time waiting until the window manager has written it. It takes
requests in the order they reached the server, so the program's earlier
ones are done by then.

Usage: settle.py WINDOW_ID   (with DISPLAY set; exit 1 after 30 s)
"""
import ctypes
import ctypes.util
import sys
import time

CLIENT_MESSAGE = 33
PROPERTY_NOTIFY = 28
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
PROPERTY_CHANGE_MASK = 1 << 22
ATOM = 4


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XPropertyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("atom", ctypes.c_ulong),
        ("time", ctypes.c_ulong),
        ("state", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent),
                ("xproperty", XPropertyEvent), ("pad", ctypes.c_long * 24)]


class Display:
    def __init__(self):
        x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.d = x.XOpenDisplay(None)
        if not self.d:
            sys.exit("settle.py: cannot open the display")
        self.root = x.XDefaultRootWindow(self.d)

    def atom(self, name):
        return self.x.XInternAtom(self.d, name.encode(), 0)

    def send(self, destination, window, message_type, data, mask):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = message_type
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        self.x.XSendEvent(self.d, destination, 0, mask, ctypes.byref(event))
        self.x.XFlush(self.d)

    def wait(self, matches, deadline):
        event = XEvent()
        while time.monotonic() < deadline:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, ctypes.byref(event))
                if matches(event):
                    return True
            time.sleep(0.005)
        return False

    def atoms(self, window, name):
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        self.x.XGetWindowProperty(self.d, window, self.atom(name), 0, 1024, 0, ATOM,
                                  ctypes.byref(actual_type), ctypes.byref(actual_format),
                                  ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if not data.value:
            return []
        values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
        result = [values[i] for i in range(count.value)]
        self.x.XFree(data)
        return result


def main():
    window = int(sys.argv[1], 0)
    deadline = time.monotonic() + 30
    x = Display()
    # Qt sends its answer to the root window for either mask.
    x.x.XSelectInput(x.d, x.root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    x.x.XSelectInput(x.d, window, PROPERTY_CHANGE_MASK)
    protocols, ping = x.atom("WM_PROTOCOLS"), x.atom("_NET_WM_PING")

    for stamp in (1, 2):
        x.send(window, window, protocols, [ping, stamp, window], 0)
        answered = x.wait(lambda e: e.type == CLIENT_MESSAGE and e.xclient.data[0] == ping
                          and e.xclient.data[1] == stamp, deadline)
        if not answered:
            sys.exit("settle.py: the program did not answer its ping")

    state, skip_pager = x.atom("_NET_WM_STATE"), x.atom("_NET_WM_STATE_SKIP_PAGER")
    mask = SUBSTRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_REDIRECT_MASK
    had = skip_pager in x.atoms(window, "_NET_WM_STATE")
    for add in ((0, 1) if had else (1, 0)):
        x.send(x.root, window, state, [add, skip_pager, 0, 1], mask)
        written = x.wait(lambda e: e.type == PROPERTY_NOTIFY and e.xproperty.atom == state
                         and (skip_pager in x.atoms(window, "_NET_WM_STATE")) == bool(add),
                         deadline)
        if not written:
            sys.exit("settle.py: the window manager did not answer")
    x.x.XCloseDisplay(x.d)


if __name__ == "__main__":
    main()
