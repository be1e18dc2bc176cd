// The widgetset on the Windows API: its window classes, made once, and the
// methods of the components' widgetset that are small translations into
// the system's calls (the program's path, text conversions, the focus).
// Controls, forms, the application's window, the loop and the error box
// have files of their own.
#include "widgetsets/win32/Win32Widgetset.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "components/Accessibility.h"
#include "pictures/TJPEGImage.h"
#include "widgetsets/win32/Win32Native.h"

namespace win32 {

Win32Widgetset* widgetset = nullptr;

std::wstring Wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

Win32Widgetset::Win32Widgetset() : instance_(GetModuleHandleW(nullptr))
{
    widgetset = this;
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = FormProc;
    form.hInstance = instance_;
    // The application icon, also in every window's title bar.
    form.hIcon = LoadIconW(instance_, L"MAINICON");
    form.hIconSm = form.hIcon;
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);

    WNDCLASSEXW application = form;
    application.lpfnWndProc = ApplicationProc;
    application.hbrBackground = nullptr;
    application.lpszClassName = kApplicationClass;
    RegisterClassExW(&application);
    // Sent when Explorer starts again; the settings may have changed meanwhile.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");

    WNDCLASSEXW group{};
    group.cbSize = sizeof(group);
    group.lpfnWndProc = GroupBoxProc;
    group.hInstance = instance_;
    group.hCursor = form.hCursor;
    group.lpszClassName = kGroupBoxClass;
    RegisterClassExW(&group);

    WNDCLASSEXW queue{};
    queue.cbSize = sizeof(queue);
    queue.lpfnWndProc = QueueProc;
    queue.hInstance = instance_;
    queue.lpszClassName = kQueueClass;
    RegisterClassExW(&queue);
    queue_ = CreateWindowExW(0, kQueueClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, nullptr);

    // The controls in the look of the user's other programs.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // The screen's depth decides how a photograph is decoded.
    HDC screen = GetDC(nullptr);
    TJPEGImage::SetDisplayDepth(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
    ReleaseDC(nullptr, screen);
}

Win32Widgetset::~Win32Widgetset()
{
    if (queue_)
        DestroyWindow(queue_);
    if (application_)
        DestroyWindow(application_);
    for (const auto& [colour, brush] : brushes_)
        DeleteObject(brush);
    widgetset = nullptr;
}

std::string Win32Widgetset::ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32Widgetset::LowerCase(std::string_view text)
{
    std::wstring wide = Wide(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), DWORD(wide.size()));
    return Utf8(wide);
}

TWindowState Win32Widgetset::StartState()
{
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    if (!(info.dwFlags & STARTF_USESHOWWINDOW))
        return TWindowState::wsNormal;
    switch (info.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return TWindowState::wsMinimized;
    case SW_SHOWMAXIMIZED: return TWindowState::wsMaximized;
    default: return TWindowState::wsNormal;
    }
}

void Win32Widgetset::CancelMouseMode()
{
    if (HWND capture = GetCapture())
        SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

void Win32Widgetset::SetText(TControl& control, std::string_view text)
{
    if (Native* native = NativeOf(&control); native && native->hwnd) {
        SetWindowTextW(native->hwnd, Wide(text).c_str());
        RedrawLabelArea(control);
    }
}

std::string Win32Widgetset::GetText(const TControl& control)
{
    const Native* native = NativeOf(&control);
    if (!native || !native->hwnd)
        return control.Caption();
    std::wstring text(std::size_t(GetWindowTextLengthW(native->hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(native->hwnd, text.data(), int(text.size()))));
    return Utf8(text);
}

int Win32Widgetset::PixelsPerInch(const TControl& control)
{
    // The screen the form is on; the program scales its windows itself.
    const TForm* form = control.ParentForm();
    if (const Native* native = NativeOf(form); native && native->dpi)
        return int(native->dpi);
    if (const Native* native = NativeOf(form); native && native->hwnd)
        if (const UINT dpi = GetDpiForWindow(native->hwnd))
            return int(dpi);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Windows reads the roles from the classes of the windows: a picture,
// drawn by the program, is named by its window's text. A box's label and
// group would need an accessible object of the program's own (answering
// WM_GETOBJECT); until then Windows guesses them from the windows' order.
void Win32Widgetset::SetAccessibility(TControl& control)
{
    const TAccessibleInfo info = AccessibleInfo(control);
    if (info.Role != TAccessibleRole::Picture)
        return;
    if (Native* native = NativeOf(&control); native && native->hwnd)
        SetWindowTextW(native->hwnd, Wide(info.Name).c_str());
}

void Win32Widgetset::SetFocus(TWinControl& control, TFocusCause cause)
{
    Native* native = NativeOf(&control);
    if (!native || !native->hwnd)
        return;
    // Only in the active window: the system's SetFocus would activate any
    // other, and take the activation from the window the components just
    // gave it to. A form that is not active (or hidden) gets the focus
    // when it is activated next, from TForm::Activated.
    TForm* form = control.ParentForm();
    if (!form || GetActiveWindow() != NativeOf(form)->hwnd || !IsWindowVisible(NativeOf(form)->hwnd))
        return;
    ::SetFocus(native->hwnd);
    if (control.SelectsAllOnFocus(cause))
        SendMessageW(native->hwnd, EM_SETSEL, 0, -1);
}

}  // namespace win32

void UseWin32Widgetset()
{
    SetWidgetset(std::make_unique<win32::Win32Widgetset>());
}
