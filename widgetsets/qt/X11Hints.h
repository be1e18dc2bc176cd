// What the program tells an X11 window manager beyond what Qt says. Each
// call writes on a top-level window that is about to be mapped (from its
// show event); on other platforms each does nothing.
#pragma once

class QWidget;

// Whether the windows run on an X server (Qt's xcb platform).
bool RunningOnX11();

// No taskbar entry of its own: the program's entry is the main window's.
void SetSkipTaskbar(QWidget* window);

// Whether a mouse button is held down anywhere on the screen, as while the
// user drags a window's frame; false where this cannot be known.
bool PointerButtonDown();

// Mapped iconic, as ICCCM's initial state asks; Qt maps a window that is
// to start minimised in the normal state.
void SetStartIconic(QWidget* window);
