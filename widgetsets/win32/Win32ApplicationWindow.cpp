// The application's own window: a popup of no size that carries the
// program's one taskbar entry, owns every form and hears the system's
// broadcasts. Minimising the program minimises it and takes the main form
// away; restoring brings them back.
#include <windows.h>

#include "widgetsets/win32/Win32Native.h"

namespace win32 {

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return widgetset ? widgetset->ApplicationMessage(hwnd, message, wParam, lParam)
                     : DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Win32Widgetset::ApplicationWindow()
{
    if (application_)
        return application_;
    // A popup of no size in the middle of the screen: it has a caption, so
    // its taskbar entry has a text (the application title) and a window
    // menu, but nothing of it shows on the screen. Made with the first
    // form, once the application object has fixed its title.
    const std::wstring title = Wide(Application ? Application->Title() : std::string());
    application_ = CreateWindowExW(0, kApplicationClass, title.c_str(),
                                   WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                   GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                   nullptr, nullptr, instance_, nullptr);
    return application_;
}

void Win32Widgetset::ShowApplicationWindow()
{
    // Shown without ShowWindow, whose first call in a program may take the
    // state its starter asked for, which is the main form's to take.
    if (!IsWindowVisible(ApplicationWindow()))
        SetWindowPos(application_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32Widgetset::MinimizeApplication()
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || !application_)
        return;
    Native* native = NativeOf(main);
    if (native->minimized)
        return;
    // The other forms first (the application brings back those it hid),
    // then the main form; the entry stays, minimised.
    GuardedCall([main] { main->WindowStateChanged(false, true); });
    native->minimized = true;
    ShowWindow(native->hwnd, SW_HIDE);
    ShowWindow(application_, SW_MINIMIZE);
}

void Win32Widgetset::RestoreApplication()
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || !application_)
        return;
    Native* native = NativeOf(main);
    if (IsIconic(application_))
        ShowWindow(application_, SW_RESTORE);
    if (!native->minimized)
        return;
    native->minimized = false;
    // The main form as it was (maximised stays maximised), then the others;
    // the activation goes to the form the user last worked in.
    ShowWindow(native->hwnd, IsIconic(native->hwnd) ? SW_SHOWNOACTIVATE : SW_SHOWNA);
    GuardedCall([main] { main->WindowStateChanged(true, false); });
}

LRESULT Win32Widgetset::ApplicationMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (message == taskbarCreated_ && message != 0) {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        GuardedCall([] { Application->RegionalSettingsChanged(); });
        return 0;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        // The taskbar entry's commands, and its window menu's.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            MinimizeApplication();
            return 0;
        case SC_RESTORE:
            RestoreApplication();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        // The entry's close command closes the main form.
        if (main)
            GuardedCall([main] { main->CloseRequested(); });
        return 0;
    case WM_ACTIVATE:
        // A click on the entry of a program that is not minimised: the
        // form the user last worked in takes the activation.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd) && main) {
            TForm* form = Application->ActiveForm();
            if (!form || !form->Visible())
                form = main;
            if (IsWindowVisible(NativeOf(form)->hwnd))
                SetActiveWindow(NativeOf(form)->hwnd);
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        // High contrast turned on or off: the windows take their colours
        // again (the system's, or their own).
        if (wParam == SPI_SETHIGHCONTRAST) {
            if (Application)
                GuardedCall([] { Application->SystemColorsChanged(); });
            return 0;
        }
        // The thread keeps the locale it started with unless told again.
        SetThreadLocale(LOCALE_USER_DEFAULT);
        GuardedCall([] { Application->RegionalSettingsChanged(); });
        return 0;
    case WM_SYSCOLORCHANGE:
        // The system's colours changed (another theme): every control
        // drawn in one of them is drawn again.
        if (Application)
            GuardedCall([] { Application->SystemColorsChanged(); });
        return 0;
    case WM_ENDSESSION:
        // Logging off or shutting down: the program agrees and ends.
        if (wParam && Application)
            Application->Terminate();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
