#include "widgetsets/qt/X11Hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if CONVERSOR_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

bool RunningOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#if CONVERSOR_HAVE_XCB

namespace {

struct Target {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
};

Target TargetOf(QWidget* window)
{
    if (!RunningOnX11() || !window || !window->windowHandle())
        return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    return {x11->connection(), static_cast<xcb_window_t>(window->windowHandle()->winId())};
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// The 32-bit items of a property, empty when it is not set.
std::vector<std::uint32_t> Read(const Target& t, xcb_atom_t property, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(t.connection, 0, t.window, property, type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(t.connection, cookie, nullptr);
    std::vector<std::uint32_t> items;
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

void Write(const Target& t, xcb_atom_t property, xcb_atom_t type,
           const std::vector<std::uint32_t>& items)
{
    xcb_change_property(t.connection, XCB_PROP_MODE_REPLACE, t.window, property, type, 32,
                        static_cast<std::uint32_t>(items.size()), items.data());
    xcb_flush(t.connection);
}

}  // namespace

void SetSkipTaskbar(QWidget* window)
{
    const Target t = TargetOf(window);
    if (!t.connection)
        return;
    // Set on the unmapped window, where the window manager reads it when it
    // maps the window; Qt keeps what it finds there when it adds its own.
    const xcb_atom_t state = Atom(t.connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(t.connection, "_NET_WM_STATE_SKIP_TASKBAR");
    std::vector<std::uint32_t> atoms = Read(t, state, XCB_ATOM_ATOM);
    if (std::find(atoms.begin(), atoms.end(), skip) != atoms.end())
        return;
    atoms.push_back(skip);
    Write(t, state, XCB_ATOM_ATOM, atoms);
}

bool PointerButtonDown()
{
    if (!RunningOnX11())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen)
        return false;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    const bool down = reply && (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3));
    std::free(reply);
    return down;
}

void SetStartIconic(QWidget* window)
{
    const Target t = TargetOf(window);
    if (!t.connection)
        return;
    // WM_HINTS: flags, input, initial state, and six more items.
    constexpr std::uint32_t stateHint = 2, iconicState = 3;
    std::vector<std::uint32_t> hints = Read(t, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(9, 0);
    hints[0] |= stateHint;
    hints[2] = iconicState;
    Write(t, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

#else

void SetSkipTaskbar(QWidget*) {}
bool PointerButtonDown() { return false; }
void SetStartIconic(QWidget*) {}

#endif
