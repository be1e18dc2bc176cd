// A small Win32 program run in the same Wine session as conversor.exe: it
// reads the windows from outside, as a user's screen reader would, and
// prints what it finds as tab-separated UTF-8 lines for a shell script.
//
//   window_reader dump TITLE       the top-level window with this exact title,
//                                  then every control beneath it; the title
//                                  "application" names the program's own
//                                  window (its taskbar entry)
//   window_reader focus            the control that has the keyboard focus
//   window_reader show TITLE minimize|restore
//   window_reader show-child HANDLE hide|show   hides or shows a control
//   window_reader move-child HANDLE X Y   moves a control in its parent
//   window_reader paint TITLE      has the window and its controls painted
//                                  now, and waits until the program is idle
//                                  again, its painting handed to the display
//   window_reader set-text HANDLE TEXT  sets a control's text, as a paste would
//   window_reader workarea TITLE   the work area of the screen the window is on
//   window_reader dpi TITLE DPI    tells the window it is now on a screen of
//                                  DPI pixels per inch (WM_DPICHANGED)
//   window_reader intl             tells every window the regional settings changed
//   window_reader decimal          the decimal separator this process is given
//   window_reader decimal-live     the separator, then again once the regional
//                                  settings are said to have changed
//
// Exit code 0 on success, 1 when the window is not there, 2 on misuse.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Keeps one record on one line: a message box's text may span several.
std::string Escaped(const std::wstring& text)
{
    std::string out;
    for (char c : Utf8(text)) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

void Print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// The text as the control itself gives it: an edit box keeps its text in
// its own buffer, which GetWindowText does not read across processes.
std::wstring TextOf(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length))
        return L"<no answer>";
    std::wstring text(size_t(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 10000, &copied))
        return L"<no answer>";
    text.resize(size_t(copied));
    return text;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right - r.left) + ' '
           + std::to_string(r.bottom - r.top);
}

std::string Hex(ULONG_PTR value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// A control's rectangle relative to its top-level window's client area.
RECT InClient(HWND top, HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The class of the program's own window, which carries its taskbar entry
// and has the application title, as its error boxes do.
const wchar_t* const kApplicationClass = L"ConversorApplication";

// A top-level window by its exact title, shown or hidden; a shown one is
// preferred when there are several. The title "application" stands for the
// program's own window; no other title finds it.
HWND FindTopLevel(const std::wstring& title)
{
    struct Search {
        const std::wstring* title;
        HWND found;
    } search{&title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t text[512] = L"";
            GetWindowTextW(hwnd, text, 512);
            const bool application = ClassOf(hwnd) == kApplicationClass;
            if (*s->title == L"application" ? !application : (application || *s->title != text))
                return TRUE;
            if (!s->found || IsWindowVisible(hwnd))
                s->found = hwnd;
            return !IsWindowVisible(hwnd);
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Dump(const std::wstring& title)
{
    HWND top = FindTopLevel(title);
    if (!top) {
        Print("none");
        return 1;
    }
    RECT window{}, client{};
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    DWORD pid = 0;
    GetWindowThreadProcessId(top, &pid);
    // window  handle  visible  minimised  screen rect  client origin and size  has menu  pid  title
    //         enabled  style (decimal)  owner
    Print("window\t" + Hex(reinterpret_cast<ULONG_PTR>(top)) + '\t' + std::to_string(IsWindowVisible(top) ? 1 : 0)
          + '\t' + std::to_string(IsIconic(top) ? 1 : 0) + '\t' + Rect(window) + '\t' + std::to_string(origin.x)
          + ' ' + std::to_string(origin.y) + ' ' + std::to_string(client.right) + ' ' + std::to_string(client.bottom)
          + '\t' + std::to_string(GetMenu(top) ? 1 : 0) + '\t' + std::to_string(pid) + '\t' + Escaped(title) + '\t'
          + std::to_string(IsWindowEnabled(top) ? 1 : 0) + '\t' + std::to_string(ULONG(GetWindowLongPtrW(top, GWL_STYLE)))
          + '\t' + Hex(reinterpret_cast<ULONG_PTR>(GetWindow(top, GW_OWNER))));
    EnumChildWindows(
        top,
        [](HWND hwnd, LPARAM data) -> BOOL {
            HWND top = reinterpret_cast<HWND>(data);
            // child  handle  class  visible  rect in the client area  style (decimal)  text  parent
            Print("child\t" + Hex(reinterpret_cast<ULONG_PTR>(hwnd)) + '\t' + Utf8(ClassOf(hwnd)) + '\t'
                  + std::to_string(IsWindowVisible(hwnd) ? 1 : 0) + '\t' + Rect(InClient(top, hwnd)) + '\t'
                  + std::to_string(ULONG(GetWindowLongPtrW(hwnd, GWL_STYLE))) + '\t' + Escaped(TextOf(hwnd)) + '\t'
                  + Hex(reinterpret_cast<ULONG_PTR>(GetParent(hwnd))));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(top));
    return 0;
}

int Focus()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND foreground = GetForegroundWindow();
    if (!foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) || !info.hwndFocus) {
        Print("none");
        return 1;
    }
    HWND top = GetAncestor(info.hwndFocus, GA_ROOT);
    wchar_t title[512] = L"";
    GetWindowTextW(top, title, 512);
    // An entry box's selection, from its first character to after its
    // last (a caret alone: both the same); none for other controls.
    std::string selection = "-";
    if (ClassOf(info.hwndFocus) == L"Edit") {
        DWORD_PTR range = 0;
        if (SendMessageTimeoutW(info.hwndFocus, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 10000, &range))
            selection = std::to_string(LOWORD(range)) + ' ' + std::to_string(HIWORD(range));
    }
    // focus  class  rect in the client area  text  top-level title  selection
    Print("focus\t" + Utf8(ClassOf(info.hwndFocus)) + '\t' + Rect(InClient(top, info.hwndFocus)) + '\t'
          + Escaped(TextOf(info.hwndFocus)) + '\t' + Escaped(title) + '\t' + selection);
    return 0;
}

// The open menu: the screen rectangle of a shown popup menu window
// (class #32768); exit status 1 when none is open.
int OpenMenu()
{
    HWND menu = nullptr;
    EnumWindows([](HWND hwnd, LPARAM found) -> BOOL {
        if (ClassOf(hwnd) == L"#32768" && IsWindowVisible(hwnd)) {
            *reinterpret_cast<HWND*>(found) = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&menu));
    if (!menu) {
        Print("none");
        return 1;
    }
    RECT r{};
    GetWindowRect(menu, &r);
    Print("menu\t" + Rect(r));
    return 0;
}

int Show(const std::wstring& title, const std::wstring& how)
{
    HWND top = FindTopLevel(title);
    if (!top)
        return 1;
    if (how == L"minimize")
        ShowWindow(top, SW_MINIMIZE);
    else if (how == L"restore")
        ShowWindow(top, SW_RESTORE);
    else
        return 2;
    return 0;
}

HWND FromHex(const std::wstring& handle)
{
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::wcstoull(handle.c_str(), nullptr, 16)));
}

int ShowChild(const std::wstring& handle, const std::wstring& how)
{
    HWND hwnd = FromHex(handle);
    if (!IsWindow(hwnd))
        return 1;
    if (how != L"hide" && how != L"show")
        return 2;
    ShowWindow(hwnd, how == L"hide" ? SW_HIDE : SW_SHOWNA);
    return 0;
}

int MoveChild(const std::wstring& handle, const std::wstring& x, const std::wstring& y)
{
    HWND hwnd = FromHex(handle);
    if (!IsWindow(hwnd))
        return 1;
    return SetWindowPos(hwnd, nullptr, _wtoi(x.c_str()), _wtoi(y.c_str()), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
}

// What is waiting to be painted in the window is painted now (the system
// sends each of its windows WM_PAINT and waits for the answer); a message
// then answered shows the program back in its loop, where it hands what it
// painted to the display before it waits.
int Paint(const std::wstring& title)
{
    HWND top = FindTopLevel(title);
    if (!top)
        return 1;
    RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) ? 0 : 1;
}

// Sets a control's text as a paste would leave it, for texts too long to
// type key by key. The handle is one a dump printed.
int SetText(const std::wstring& handle, const std::wstring& text)
{
    HWND hwnd = FromHex(handle);
    if (!IsWindow(hwnd))
        return 1;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                               10000, &result) && result
               ? 0
               : 1;
}

// The work area of the screen a window is on: "workarea  left top width height".
int WorkArea(const std::wstring& title)
{
    HWND top = FindTopLevel(title);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!top || !GetMonitorInfoW(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), &info))
        return 1;
    Print("workarea\t" + Rect(info.rcWork));
    return 0;
}

// What Windows sends a window that the user has moved to a screen of
// another resolution: the new resolution, and the place it suggests (here
// the window's own top left corner, its size scaled). The suggestion is
// written into the window's own process, where the message is read.
int Dpi(const std::wstring& title, const std::wstring& value)
{
    HWND top = FindTopLevel(title);
    const int dpi = _wtoi(value.c_str());
    if (!top)
        return 1;
    if (dpi < 48 || dpi > 480)
        return 2;
    RECT suggested{};
    GetWindowRect(top, &suggested);
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, 96);
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, 96);
    DWORD process = 0;
    GetWindowThreadProcessId(top, &process);
    HANDLE handle = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (!handle)
        return 1;
    void* remote = VirtualAllocEx(handle, nullptr, sizeof(suggested), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int status = 1;
    DWORD_PTR result = 0;
    if (remote && WriteProcessMemory(handle, remote, &suggested, sizeof(suggested), nullptr)
        && SendMessageTimeoutW(top, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                               SMTO_ABORTIFHUNG, 10000, &result))
        status = 0;
    if (remote)
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    CloseHandle(handle);
    return status;
}

int Intl()
{
    DWORD_PTR result = 0;
    // Every top-level window hears it, as when the control panel changes
    // the regional settings; a hung window does not hold the test.
    if (!SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                             SMTO_ABORTIFHUNG, 10000, &result))
        return 1;
    return 0;
}

int Decimal()
{
    wchar_t ex[8] = L"", classic[8] = L"";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, ex, 8);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, classic, 8);
    Print("decimal\t" + Escaped(ex) + '\t' + Escaped(classic));
    return 0;
}

bool settingsChanged = false;

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam
        && std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == L"intl") {
        settingsChanged = true;
        PostQuitMessage(0);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What a running program reads: the separator is read once, as at its
// start, and again after the broadcast, which shows whether a change of
// the settings reaches a process that is already running.
int DecimalLive()
{
    WNDCLASSW watch{};
    watch.lpfnWndProc = WatchProc;
    watch.hInstance = GetModuleHandleW(nullptr);
    watch.lpszClassName = L"ReaderWatch";
    RegisterClassW(&watch);
    // A top-level window, hidden: the broadcast reaches those.
    HWND hwnd = CreateWindowW(L"ReaderWatch", L"reader watch", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                              nullptr, watch.hInstance, nullptr);
    if (!hwnd)
        return 1;
    Decimal();
    std::fflush(stdout);
    // Only a guard against waiting for ever when no broadcast comes.
    SetTimer(hwnd, 1, 300000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageW(&msg);
    }
    if (!settingsChanged)
        return 1;
    Decimal();
    DestroyWindow(hwnd);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Bytes as they are: no carriage returns added before line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    int status = 2;
    if (command == L"dump" && argc == 3)
        status = Dump(argv[2]);
    else if (command == L"focus" && argc == 2)
        status = Focus();
    else if (command == L"menu" && argc == 2)
        status = OpenMenu();
    else if (command == L"show" && argc == 4)
        status = Show(argv[2], argv[3]);
    else if (command == L"show-child" && argc == 4)
        status = ShowChild(argv[2], argv[3]);
    else if (command == L"move-child" && argc == 5)
        status = MoveChild(argv[2], argv[3], argv[4]);
    else if (command == L"paint" && argc == 3)
        status = Paint(argv[2]);
    else if (command == L"set-text" && argc == 4)
        status = SetText(argv[2], argv[3]);
    else if (command == L"workarea" && argc == 3)
        status = WorkArea(argv[2]);
    else if (command == L"dpi" && argc == 4)
        status = Dpi(argv[2], argv[3]);
    else if (command == L"intl" && argc == 2)
        status = Intl();
    else if (command == L"decimal" && argc == 2)
        status = Decimal();
    else if (command == L"decimal-live" && argc == 2)
        status = DecimalLive();
    else
        std::fputs("usage: window_reader dump TITLE | focus | menu | show TITLE minimize|restore | show-child HANDLE hide|show | move-child HANDLE X Y | paint TITLE | set-text HANDLE TEXT | workarea TITLE | dpi TITLE DPI | intl | decimal | decimal-live\n", stderr);
    std::fflush(stdout);
    return status;
}
