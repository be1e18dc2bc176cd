// The error box: the system's message box, with the stop icon and one OK
// button, captioned with the application title.
#include <windows.h>

#include "widgetsets/win32/Win32Native.h"

namespace win32 {

void Win32Widgetset::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // Task-modal: every window of the program takes no input while the
    // box is open. It belongs to the application, not to one of the
    // forms, and so has no taskbar entry of its own.
    MessageBoxW(application_, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace win32
