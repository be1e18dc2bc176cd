// The widgetset of a web page: every form a window-like panel, every
// control an element of the page (widgetsets/web/page/widgets.js makes and
// moves them), reached from C++ through emscripten::val.
#pragma once

// Sets the web widgetset under the components. The page's loop is the
// browser's: the program's start returns once the main form is shown, and
// the windows live as long as the page.
void UseWebWidgetset();
