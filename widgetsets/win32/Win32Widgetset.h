// The widgetset on the Windows API: native windows and controls, the
// system's message box, its colours and regional settings.
#pragma once

// Sets the Win32 widgetset under the components. Call before the
// components' TApplication is made.
void UseWin32Widgetset();
