// The widgetset on the Windows API. Each component's native control is a
// record of this file (the handle the components keep): a window for the
// windowed controls, none for the shape and the image, which the form
// paints beneath its windowed controls, in their order of creation.
#include "widgetsets/win32/Win32Widgetset.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "components/Widgetset.h"
#include "pictures/TJPEGImage.h"
#include "widgetsets/win32/Win32Canvas.h"

namespace {

const wchar_t* const kApplicationClass = L"ConversorApplication";
const wchar_t* const kFormClass = L"ConversorForm";
const wchar_t* const kQueueClass = L"ConversorQueue";
const wchar_t* const kGroupBoxClass = L"ConversorGroupBox";
constexpr UINT kRunQueued = WM_APP + 1;
constexpr UINT kFirstMenuId = 100;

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

// What the widgetset keeps of a component.
struct Native {
    TControl* control = nullptr;
    HWND hwnd = nullptr;    // none for what the form paints itself
    HWND parent = nullptr;  // the window that holds or paints it
    HMENU menu = nullptr;   // a menu bar or a menu of the bar
    UINT menuId = 0;        // a menu item's command
    HFONT font = nullptr;   // a font of its own
    HBRUSH brush = nullptr; // a background colour of its own
    UINT dpi = 0;            // a form's resolution since the system moved it
                             // to a screen of another (0: as made)
    bool minimized = false;  // a form's last known state; for the main
                             // form, the program's
    // A form with automatic scroll bars: the controls' extent, and how far
    // the client area is scrolled.
    SIZE extent{};
    POINT scroll{};
};

Native* NativeOf(const TControl* control)
{
    return control ? static_cast<Native*>(control->Handle()) : nullptr;
}

TControl* ControlOf(HWND hwnd)
{
    return hwnd ? reinterpret_cast<TControl*>(GetPropW(hwnd, L"ConversorControl")) : nullptr;
}

TForm* FormOf(HWND hwnd)
{
    return dynamic_cast<TForm*>(ControlOf(GetAncestor(hwnd, GA_ROOT)));
}

template <class Handler>
void Guarded(Handler&& handler)
{
    if (Application)
        Application->Guard(std::forward<Handler>(handler));
}

class Win32Widgetset;
Win32Widgetset* widgetset = nullptr;

class Win32Widgetset final : public TWidgetset {
public:
    Win32Widgetset();
    ~Win32Widgetset() override;

    std::string ProgramPath() override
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

    std::string LowerCase(std::string_view text) override
    {
        std::wstring wide = Wide(text);
        if (!wide.empty())
            CharLowerBuffW(wide.data(), DWORD(wide.size()));
        return Utf8(wide);
    }

    TWindowState StartState() override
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

    int RunLoop() override;
    void Quit() override { PostQuitMessage(0); }
    void QueueCall(std::function<void()> call) override
    {
        PostMessageW(queue_, kRunQueued, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(call))));
    }

    void ShowErrorBox(const std::string& caption, const std::string& text) override
    {
        // Task-modal: every window of the program takes no input while the
        // box is open. It belongs to the application, not to one of the
        // forms, and so has no taskbar entry of its own.
        MessageBoxW(application_, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }

    void CancelMouseMode() override
    {
        if (HWND capture = GetCapture())
            SendMessageW(capture, WM_CANCELMODE, 0, 0);
    }

    void CreateHandle(TControl& control) override;
    void DestroyHandle(TControl& control) override;
    void FormCreated(TForm& form) override;

    void SetBounds(TControl& control, const TRect& bounds) override;
    void SetText(TControl& control, std::string_view text) override
    {
        if (Native* native = NativeOf(&control); native && native->hwnd)
            SetWindowTextW(native->hwnd, Wide(text).c_str());
    }
    std::string GetText(const TControl& control) override
    {
        const Native* native = NativeOf(&control);
        if (!native || !native->hwnd)
            return control.Caption();
        std::wstring text(std::size_t(GetWindowTextLengthW(native->hwnd)) + 1, L'\0');
        text.resize(std::size_t(GetWindowTextW(native->hwnd, text.data(), int(text.size()))));
        return Utf8(text);
    }
    void SetFont(TControl& control) override;
    TColor ColorToRGB(TColor colour) override
    {
        const COLORREF shown = ToColorRef(colour);
        return TColor::Rgb(GetRValue(shown), GetGValue(shown), GetBValue(shown));
    }
    void SetColor(TControl& control) override
    {
        Native* native = NativeOf(&control);
        if (!native)
            return;
        if (native->brush)
            DeleteObject(native->brush);
        native->brush = CreateSolidBrush(ToColorRef(control.Color()));
        Invalidate(control);
    }
    TSize TextExtent(const TControl& control, std::string_view text) override;
    int PixelsPerInch(const TControl& control) override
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
    void Invalidate(TControl& control) override;
    void SetLabelFor(TControl&, TWinControl&) override {}
    void SetAccessibleName(TControl& control) override
    {
        // What a screen reader says for a window without a text of its own.
        if (Native* native = NativeOf(&control); native && native->hwnd)
            SetWindowTextW(native->hwnd, Wide(control.AccessibleName()).c_str());
    }

    void SetFocus(TWinControl& control, TFocusCause cause) override
    {
        Native* native = NativeOf(&control);
        if (!native || !native->hwnd)
            return;
        // A hidden form gets its focus when it is first activated.
        TForm* form = control.ParentForm();
        if (!form || !IsWindowVisible(NativeOf(form)->hwnd))
            return;
        ::SetFocus(native->hwnd);
        // From the keyboard, an entry box's whole text is selected, so that
        // typing replaces it.
        if (control.Kind() == TControlKind::Edit
            && (cause == TFocusCause::Keyboard || cause == TFocusCause::KeyboardBackward))
            SendMessageW(native->hwnd, EM_SETSEL, 0, -1);
    }
    void SetTabOrder(TForm&, const std::vector<TWinControl*>&) override {}

    void ShowForm(TForm& form, TWindowState state) override;
    void HideForm(TForm& form) override
    {
        ShowWindow(NativeOf(&form)->hwnd, SW_HIDE);
        // The taskbar entry goes when the last form does.
        if (form.IsMainForm() && application_)
            ShowWindow(application_, SW_HIDE);
    }
    void ShowFormInactive(TForm& form) override { ShowWindow(NativeOf(&form)->hwnd, SW_SHOWNA); }
    void BringToFront(TForm& form) override { BringWindowToTop(NativeOf(&form)->hwnd); }
    void ActivateForm(TForm& form) override
    {
        HWND hwnd = NativeOf(&form)->hwnd;
        SetForegroundWindow(hwnd);
        SetActiveWindow(hwnd);
    }
    void CloseForm(TForm& form) override { SendMessageW(NativeOf(&form)->hwnd, WM_CLOSE, 0, 0); }
    void SetWindowState(TForm& form, TWindowState state) override
    {
        // A form is never minimised alone: the program is.
        if (state == TWindowState::wsMinimized) {
            MinimizeApplication();
            return;
        }
        if (form.IsMainForm() && NativeOf(&form)->minimized)
            RestoreApplication();
        ShowWindow(NativeOf(&form)->hwnd, state == TWindowState::wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
    }
    TWindowState WindowState(const TForm& form) override
    {
        const Native* native = NativeOf(&form);
        return native->minimized || IsIconic(native->hwnd) ? TWindowState::wsMinimized
               : IsZoomed(native->hwnd)                   ? TWindowState::wsMaximized
                                                          : TWindowState::wsNormal;
    }
    // The main form counts as shown while the program is minimised.
    bool IsVisible(const TForm& form) override
    {
        const Native* native = NativeOf(&form);
        return IsWindowVisible(native->hwnd) || native->minimized;
    }
    bool IsActive(const TForm& form) override { return GetActiveWindow() == NativeOf(&form)->hwnd; }
    TRect WorkArea(const TForm& form) override
    {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        const POINT place{form.DesignedLeft(), form.DesignedTop()};
        if (!GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return {};
        const RECT& work = monitor.rcWork;
        return {int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)};
    }
    TSize NonClientSize(const TForm& form) override
    {
        HWND hwnd = NativeOf(&form)->hwnd;
        RECT outer{0, 0, 0, 0};
        AdjustWindowRectExForDpi(&outer, DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL),
                                 form.Menu() != nullptr, DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)),
                                 UINT(PixelsPerInch(form)));
        return {int(outer.right - outer.left), int(outer.bottom - outer.top)};
    }
    int ScrollBarSize(const TForm& form) override
    {
        return GetSystemMetricsForDpi(SM_CXVSCROLL, UINT(PixelsPerInch(form)));
    }

    // Called from the window procedures.
    LRESULT ApplicationMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ColourMessage(HDC dc, HWND control);
    void Command(WPARAM wParam, LPARAM lParam);
    void PaintGraphics(HWND parent, HDC dc);
    void PaintGroupBox(HWND hwnd, HDC dc);
    void UpdateScrollBars(TForm& form);
    // A form's outer size on its screen, frame included.
    SIZE OuterSize(TForm& form);
    void Scroll(TForm& form, int bar, WPARAM request);
    void DpiChanged(TForm& form, UINT dpi, const RECT& suggested);

private:
    // A key that the program acts on before the control does: Tab through
    // the form's cycle, Enter and the arrow keys on a button. True when
    // taken.
    bool PreTranslate(const MSG& msg);
    // The application's own window: it carries the program's one taskbar
    // entry, owns every form and hears the system's broadcasts.
    HWND ApplicationWindow();
    void ShowApplicationWindow();
    // Minimising takes every form away and leaves the taskbar entry;
    // restoring brings back the forms as they were.
    void MinimizeApplication();
    void RestoreApplication();
    void TrackFocus();
    HFONT FontOf(const TControl& control) const;
    HBRUSH BackgroundOf(const TControl& control) const;
    COLORREF BackgroundColourOf(const TControl& control) const;

    HINSTANCE instance_;
    HWND queue_ = nullptr;
    HWND application_ = nullptr;
    UINT taskbarCreated_ = 0;
    HWND lastFocus_ = nullptr;
    std::map<UINT, TMenuItem*> menuItems_;
    UINT nextMenuId_ = kFirstMenuId;
};

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return widgetset ? widgetset->ApplicationMessage(hwnd, message, wParam, lParam)
                     : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return widgetset ? widgetset->FormMessage(hwnd, message, wParam, lParam)
                     : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunQueued) {
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        Guarded([&] { (*call)(); });
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A group box: a window of the program's own class that draws its frame
// and caption, fills its inside with its colour, and passes its children's
// notifications on to the form, where the program answers them.
LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        widgetset->Command(wParam, lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return widgetset->ColourMessage(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        return 1;  // painted with the rest in WM_PAINT
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        widgetset->PaintGroupBox(hwnd, dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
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
    widgetset = nullptr;
}

HFONT Win32Widgetset::FontOf(const TControl& control) const
{
    for (const TControl* c = &control; c; c = c->Parent()) {
        const Native* native = NativeOf(c);
        if (!c->ParentFont() && native && native->font)
            return native->font;
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HBRUSH Win32Widgetset::BackgroundOf(const TControl& control) const
{
    for (const TControl* c = &control; c; c = c->Parent()) {
        const Native* native = NativeOf(c);
        if (!c->ParentColor() && native && native->brush)
            return native->brush;
    }
    return GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF Win32Widgetset::BackgroundColourOf(const TControl& control) const
{
    for (const TControl* c = &control; c; c = c->Parent())
        if (!c->ParentColor())
            return ToColorRef(c->Color());
    return GetSysColor(COLOR_BTNFACE);
}

void Win32Widgetset::PaintGroupBox(HWND hwnd, HDC dc)
{
    const TControl* box = ControlOf(hwnd);
    if (!box)
        return;
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, BackgroundOf(*box));
    HGDIOBJ old = SelectObject(dc, FontOf(*box));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The frame runs through the middle of the caption's line.
    RECT frame = area;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::wstring caption = Wide(box->Caption());
    if (!caption.empty()) {
        SetTextColor(dc, ToColorRef(box->TextColor()));
        SetBkColor(dc, BackgroundColourOf(*box));
        SetBkMode(dc, OPAQUE);
        TextOutW(dc, 8, 0, caption.c_str(), int(caption.size()));
    }
    SelectObject(dc, old);
}

void Win32Widgetset::CreateHandle(TControl& control)
{
    auto native = std::make_unique<Native>();
    native->control = &control;
    HWND parent = nullptr;
    if (control.Parent())
        parent = NativeOf(control.Parent())->hwnd;
    native->parent = parent;
    const TRect b = control.BoundsRect();
    const wchar_t* windowClass = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (control.Kind()) {
    case TControlKind::Form: {
        auto& form = static_cast<TForm&>(control);
        // Every form belongs to the application's window: none has a
        // taskbar entry of its own, and each may lie above the others.
        HWND owner = ApplicationWindow();
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
        if (form.BorderStyle() == bsSizeable)
            style |= WS_THICKFRAME;
        if (form.AutoScroll())
            style |= WS_HSCROLL | WS_VSCROLL;
        native->hwnd = CreateWindowExW(0, kFormClass, Wide(form.Caption()).c_str(),
                                       style, form.DesignedLeft(), form.DesignedTop(), 100, 100, owner,
                                       nullptr, instance_, nullptr);
        break;
    }
    case TControlKind::GroupBox:
        windowClass = kGroupBoxClass;
        style |= WS_CLIPCHILDREN;
        exStyle = WS_EX_CONTROLPARENT;
        break;
    case TControlKind::Label:
    case TControlKind::StaticText:
        windowClass = L"STATIC";
        style |= SS_LEFT | SS_NOPREFIX;
        break;
    case TControlKind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
    case TControlKind::Edit:
        windowClass = L"EDIT";
        style |= ES_AUTOHSCROLL | WS_TABSTOP;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case TControlKind::Shape:
    case TControlKind::Image:
        // Painted by the form, beneath its windowed controls.
        break;
    case TControlKind::MainMenu:
        native->menu = CreateMenu();
        break;
    case TControlKind::MenuItem: {
        auto& item = static_cast<TMenuItem&>(control);
        const std::wstring caption = Wide(item.CaptionWithAccessKey());
        if (auto* bar = dynamic_cast<TMainMenu*>(item.ParentMenu())) {
            native->menu = CreatePopupMenu();
            AppendMenuW(NativeOf(bar)->menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(native->menu),
                        caption.c_str());
        } else {
            native->menuId = nextMenuId_++;
            menuItems_[native->menuId] = &item;
            AppendMenuW(NativeOf(item.ParentMenu())->menu, MF_STRING, native->menuId, caption.c_str());
        }
        break;
    }
    }
    if (windowClass) {
        native->hwnd = CreateWindowExW(exStyle, windowClass, L"", style, b.Left, b.Top, b.Width, b.Height,
                                       parent, nullptr, instance_, nullptr);
        // Later controls lie on top of earlier ones.
        SetWindowPos(native->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
        if (control.Kind() == TControlKind::Edit)
            SendMessageW(native->hwnd, EM_SETLIMITTEXT, 0, 0);  // any length of text
    }
    if (native->hwnd)
        SetPropW(native->hwnd, L"ConversorControl", reinterpret_cast<HANDLE>(&control));
    control.SetHandle(native.release());
}

void Win32Widgetset::DestroyHandle(TControl& control)
{
    std::unique_ptr<Native> native(NativeOf(&control));
    control.SetHandle(nullptr);
    if (native->menuId)
        menuItems_.erase(native->menuId);
    if (native->hwnd) {
        RemovePropW(native->hwnd, L"ConversorControl");
        if (control.Kind() != TControlKind::Form || IsWindow(native->hwnd))
            DestroyWindow(native->hwnd);
    }
    // A menu of the bar goes with the bar.
    if (native->menu && control.Kind() == TControlKind::MainMenu && !GetMenu(native->parent))
        DestroyMenu(native->menu);
    if (native->font)
        DeleteObject(native->font);
    if (native->brush)
        DeleteObject(native->brush);
}

void Win32Widgetset::FormCreated(TForm& form)
{
    Native* native = NativeOf(&form);
    HWND hwnd = native->hwnd;
    if (form.Menu())
        SetMenu(hwnd, NativeOf(form.Menu())->menu);
    // Scroll bars for a form that turned out too large for its screen.
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (form.AutoScroll() && !(style & WS_VSCROLL))
        SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_HSCROLL | WS_VSCROLL);
    if (form.AutoScroll()) {
        const TSize extent = form.ControlsExtent();
        native->extent = {extent.Width, extent.Height};
    }
    // At the designed place, moved as little as it takes to lie inside the
    // work area of its screen (a larger scale makes it larger), never off
    // its top left edge.
    SIZE outer = OuterSize(form);
    POINT place{form.DesignedLeft(), form.DesignedTop()};
    MONITORINFO screen{};
    screen.cbSize = sizeof(screen);
    if (GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTONEAREST), &screen)) {
        const RECT& work = screen.rcWork;
        // A form with scroll bars is made no larger than the work area.
        if (form.AutoScroll()) {
            outer.cx = std::min(outer.cx, work.right - work.left);
            outer.cy = std::min(outer.cy, work.bottom - work.top);
        }
        place.x = std::max(std::min(place.x, work.right - outer.cx), work.left);
        place.y = std::max(std::min(place.y, work.bottom - outer.cy), work.top);
    }
    SetWindowPos(hwnd, nullptr, place.x, place.y, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (form.AutoScroll())
        UpdateScrollBars(form);
}

SIZE Win32Widgetset::OuterSize(TForm& form)
{
    HWND hwnd = NativeOf(&form)->hwnd;
    // The frame as the styles give it; the scroll bars lie inside the
    // client area's share.
    const auto frameAround = [&](int width, int height, int dpi) {
        RECT outer{0, 0, width, height};
        AdjustWindowRectExForDpi(&outer, DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL),
                                 form.Menu() != nullptr, DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), UINT(dpi));
        return SIZE{outer.right - outer.left, outer.bottom - outer.top};
    };
    const int dpi = PixelsPerInch(form);
    // Without a designed outer size, the window is as large as its menu
    // bar and client area.
    if (form.OuterWidth() <= 0)
        return frameAround(form.ClientWidth(), form.ClientHeight(), dpi);
    // Sized to the screen's work area, or at the design's resolution: as
    // it stands.
    const TDesignScale& scale = form.DesignScale();
    if (form.FittedToWorkArea() || !scale.Active())
        return {form.OuterWidth(), form.OuterHeight()};
    // A designed outer size holds the frame of a screen of 96 pixels per
    // inch: what lies inside it grows with the layout, and the frame is
    // this screen's.
    const SIZE designFrame = frameAround(0, 0, DesignPixelsPerInch);
    return frameAround(scale.Scale(form.OuterWidth() - designFrame.cx),
                       scale.Scale(form.OuterHeight() - designFrame.cy), dpi);
}

void Win32Widgetset::UpdateScrollBars(TForm& form)
{
    // A bar shows on a side whenever the client area is smaller, that way,
    // than the controls' extent; making the window larger moves nothing.
    Native* native = NativeOf(&form);
    RECT client;
    GetClientRect(native->hwnd, &client);
    const int pages[2] = {client.right, client.bottom};
    const int extents[2] = {int(native->extent.cx), int(native->extent.cy)};
    LONG* positions[2] = {&native->scroll.x, &native->scroll.y};
    const int bars[2] = {SB_HORZ, SB_VERT};
    for (int i = 0; i < 2; ++i) {
        const int largest = std::max(0, extents[i] - pages[i]);
        if (*positions[i] > largest) {
            const int back = int(*positions[i]) - largest;
            ScrollWindowEx(native->hwnd, i == 0 ? back : 0, i == 1 ? back : 0, nullptr, nullptr, nullptr,
                           nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
            *positions[i] = largest;
        }
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, extents[i] - 1, UINT(pages[i]),
                        int(*positions[i]), 0};
        SetScrollInfo(native->hwnd, bars[i], &info, TRUE);
    }
}

void Win32Widgetset::Scroll(TForm& form, int bar, WPARAM request)
{
    Native* native = NativeOf(&form);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(native->hwnd, bar, &info);
    int position = info.nPos;
    const int line = 16;
    switch (LOWORD(request)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax - int(info.nPage) + 1));
    LONG& current = bar == SB_HORZ ? native->scroll.x : native->scroll.y;
    const int delta = int(current) - position;
    if (delta == 0)
        return;
    current = position;
    ScrollWindowEx(native->hwnd, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SetScrollPos(native->hwnd, bar, position, TRUE);
}

void Win32Widgetset::DpiChanged(TForm& form, UINT dpi, const RECT& suggested)
{
    // Moved to a screen of another resolution (the program is aware of
    // each screen's): the layout is read again for it, and the window takes
    // the place the system suggests with the size its layout gives.
    Native* native = NativeOf(&form);
    if (native->scroll.x || native->scroll.y) {
        // The controls are placed in unscrolled terms.
        ScrollWindowEx(native->hwnd, int(native->scroll.x), int(native->scroll.y), nullptr, nullptr, nullptr,
                       nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        native->scroll = {};
    }
    native->dpi = dpi;
    Guarded([&form] { form.ScaleToScreen(); });
    if (form.AutoScroll()) {
        const TSize extent = form.ControlsExtent();
        native->extent = {extent.Width, extent.Height};
    }
    const SIZE outer = OuterSize(form);
    SetWindowPos(native->hwnd, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (form.AutoScroll())
        UpdateScrollBars(form);
    InvalidateRect(native->hwnd, nullptr, TRUE);
}

void Win32Widgetset::SetBounds(TControl& control, const TRect& bounds)
{
    Native* native = NativeOf(&control);
    if (!native || control.Kind() == TControlKind::Form)
        return;
    if (native->hwnd) {
        MoveWindow(native->hwnd, bounds.Left, bounds.Top, bounds.Width, bounds.Height, TRUE);
    } else if (native->parent) {
        InvalidateRect(native->parent, nullptr, TRUE);
    }
}

void Win32Widgetset::SetFont(TControl& control)
{
    Native* native = NativeOf(&control);
    if (!native)
        return;
    const TFont& font = control.Font();
    if (native->font)
        DeleteObject(native->font);
    // A negative height is the characters' height without internal leading.
    native->font = CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
    if (native->hwnd && control.Kind() != TControlKind::Form)
        SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native->font), TRUE);
    // The controls that take the window font follow it.
    if (auto* form = dynamic_cast<TForm*>(&control))
        for (TComponent* component : form->Components())
            if (auto* child = dynamic_cast<TControl*>(component); child && child->ParentFont())
                if (Native* c = NativeOf(child); c && c->hwnd)
                    SendMessageW(c->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*child)), TRUE);
}

TSize Win32Widgetset::TextExtent(const TControl& control, std::string_view text)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, FontOf(control));
    const std::wstring wide = Wide(text);
    SIZE extent{};
    GetTextExtentPoint32W(screen, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return {extent.cx, metrics.tmHeight};
}

void Win32Widgetset::Invalidate(TControl& control)
{
    Native* native = NativeOf(&control);
    if (!native)
        return;
    if (native->hwnd) {
        InvalidateRect(native->hwnd, nullptr, TRUE);
    } else if (native->parent) {
        const TRect b = control.BoundsRect();
        const RECT area{b.Left, b.Top, b.Right(), b.Bottom()};
        InvalidateRect(native->parent, &area, TRUE);
    }
}

void Win32Widgetset::ShowForm(TForm& form, TWindowState state)
{
    Native* native = NativeOf(&form);
    HWND hwnd = native->hwnd;
    if (form.IsMainForm())
        ShowApplicationWindow();
    if (state == TWindowState::wsMinimized) {
        // Started minimised: the taskbar entry alone, the form comes with
        // the first restore.
        if (form.IsMainForm() && !IsWindowVisible(hwnd)) {
            native->minimized = true;
            ShowWindow(application_, SW_SHOWMINNOACTIVE);
        } else {
            MinimizeApplication();
        }
        return;
    }
    if (native->minimized || (application_ && IsIconic(application_)))
        RestoreApplication();
    int show = SW_SHOW;
    if (state == TWindowState::wsMaximized)
        show = SW_SHOWMAXIMIZED;
    else if (IsIconic(hwnd))
        show = SW_RESTORE;
    // A hidden window keeps its place: it opens where it was last shown,
    // the first time at its designed place.
    ShowWindow(hwnd, show);
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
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
    Guarded([main] { main->WindowStateChanged(false, true); });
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
    Guarded([main] { main->WindowStateChanged(true, false); });
}

LRESULT Win32Widgetset::ApplicationMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (message == taskbarCreated_ && message != 0) {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        Guarded([] { Application->RegionalSettingsChanged(); });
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
            Guarded([main] { main->CloseRequested(); });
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
        // The thread keeps the locale it started with unless told again.
        SetThreadLocale(LOCALE_USER_DEFAULT);
        Guarded([] { Application->RegionalSettingsChanged(); });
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

void Win32Widgetset::PaintGraphics(HWND parent, HDC dc)
{
    TForm* form = dynamic_cast<TForm*>(ControlOf(parent));
    if (!form)
        return;
    for (TControl* control : form->Controls()) {
        Native* native = NativeOf(control);
        if (!native || native->hwnd)
            continue;
        TRect b = control->BoundsRect();
        b.Left -= NativeOf(form)->scroll.x;
        b.Top -= NativeOf(form)->scroll.y;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, b.Left, b.Top, b.Right(), b.Bottom());
        Win32Canvas canvas(dc, POINT{b.Left, b.Top});
        Guarded([&] { control->Paint(canvas); });
        RestoreDC(dc, saved);
    }
}

LRESULT Win32Widgetset::ColourMessage(HDC dc, HWND hwnd)
{
    const TControl* control = ControlOf(hwnd);
    if (!control)
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    SetTextColor(dc, ToColorRef(control->TextColor()));
    SetBkColor(dc, BackgroundColourOf(*control));
    return reinterpret_cast<LRESULT>(BackgroundOf(*control));
}

void Win32Widgetset::Command(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0) {
        // A menu item.
        const auto found = menuItems_.find(LOWORD(wParam));
        if (found != menuItems_.end())
            Guarded([item = found->second] { item->Click(); });
        return;
    }
    TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (control && control->Kind() == TControlKind::Button && HIWORD(wParam) == BN_CLICKED)
        Guarded([control] { control->Click(); });
}

LRESULT Win32Widgetset::FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = dynamic_cast<TForm*>(ControlOf(hwnd));
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    Native* native = NativeOf(form);
    switch (message) {
    case WM_CLOSE:
        // The close rule is the form's: nothing is asked.
        Guarded([form] { form->CloseRequested(); });
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            Guarded([form] { form->Activated(); });
            // The focus comes back to the control that last had it.
            if (!HIWORD(wParam))
                if (TWinControl* control = form->ActiveControl())
                    if (Native* c = NativeOf(control); c && c->hwnd)
                        ::SetFocus(c->hwnd);
            return 0;
        }
        break;
    case WM_SIZE:
        // Minimised by another program rather than by its minimise box: the
        // program is minimised instead, once this message is answered.
        if (wParam == SIZE_MINIMIZED && !native->minimized)
            QueueCall([this] { MinimizeApplication(); });
        if (wParam != SIZE_MINIMIZED && form->AutoScroll())
            UpdateScrollBars(*form);
        break;
    case WM_DPICHANGED:
        DpiChanged(*form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (form->AutoScroll()) {
            Scroll(*form, message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam);
            return 0;
        }
        break;
    case WM_COMMAND:
        Command(wParam, lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ColourMessage(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        return 1;  // painted with the rest in WM_PAINT
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        FillRect(dc, &paint.rcPaint, BackgroundOf(*form));
        PaintGraphics(hwnd, dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SYSCOMMAND:
        // A form's minimise box minimises the program.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            MinimizeApplication();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool Win32Widgetset::PreTranslate(const MSG& msg)
{
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN
                       || msg.message == WM_NCLBUTTONDOWN;
    if (msg.message != WM_KEYDOWN && !press)
        return false;
    TControl* control = ControlOf(msg.hwnd);
    TForm* form = FormOf(msg.hwnd);
    if (!form)
        return false;
    if (Application)
        Application->UserInput(form, press ? TApplication::TInput::Press : TApplication::TInput::Key);
    if (press)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (msg.wParam == VK_TAB && !ctrl && !alt) {
        auto* current = dynamic_cast<TWinControl*>(control);
        if (TWinControl* next = form->FindNextControl(current, !shift))
            Guarded([&] { next->SetFocus(shift ? TFocusCause::KeyboardBackward : TFocusCause::Keyboard); });
        return true;
    }
    if (!control || control->Kind() != TControlKind::Button)
        return false;
    TKey key = TKey::Other;
    switch (msg.wParam) {
    case VK_RETURN: key = TKey::Enter; break;
    case VK_LEFT: key = TKey::Left; break;
    case VK_RIGHT: key = TKey::Right; break;
    case VK_UP: key = TKey::Up; break;
    case VK_DOWN: key = TKey::Down; break;
    default: return false;
    }
    const bool repeated = (msg.lParam & (1 << 30)) != 0;
    bool taken = false;
    Guarded([&] { taken = control->KeyDown(key, TShiftState{shift, ctrl, alt}, repeated); });
    return taken;
}

void Win32Widgetset::TrackFocus()
{
    HWND focus = GetFocus();
    if (focus == lastFocus_)
        return;
    lastFocus_ = focus;
    if (auto* control = dynamic_cast<TWinControl*>(ControlOf(focus)))
        control->Enter();
}

int Win32Widgetset::RunLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        TrackFocus();
    }
    return int(msg.wParam);
}

}  // namespace

void UseWin32Widgetset()
{
    SetWidgetset(std::make_unique<Win32Widgetset>());
}
