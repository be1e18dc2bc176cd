// How the program starts on the Windows API: the widgetset, then the
// components' application and its forms, and the message loop.
#include "components/Forms.h"
#include "widgetsets/win32/Win32Widgetset.h"

int RunApplication(int, char**, const std::function<void()>& createForms)
{
    UseWin32Widgetset();
    return RunOnWidgetset(createForms);
}
