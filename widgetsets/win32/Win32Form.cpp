// Forms on the Windows API: a top-level window owned by the application's
// window, shown, hidden and sized at its designed place, scrolled where it
// has automatic scroll bars, laid out again on a screen of another
// resolution; and the form's window procedure, which reports to the
// components what the user did to the window.
#include <windows.h>

#include <algorithm>

#include "widgetsets/win32/Win32Native.h"

namespace win32 {

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return widgetset ? widgetset->FormMessage(hwnd, message, wParam, lParam)
                     : DefWindowProcW(hwnd, message, wParam, lParam);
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
    // Sized to the screen's work area: as it stands.
    if (form.FittedToWorkArea())
        return {form.OuterWidth(), form.OuterHeight()};
    // A designed outer size holds the frame of a screen of 96 pixels per
    // inch: what lies inside it grows with the layout, and with content
    // that outgrows it; the frame is this screen's. Without one, the
    // window is as large as its menu bar and client area.
    const SIZE designFrame = frameAround(0, 0, DesignPixelsPerInch);
    const TSize client = form.ClientSizeToShow({int(designFrame.cx), int(designFrame.cy)});
    return frameAround(client.Width, client.Height, PixelsPerInch(form));
}

void Win32Widgetset::UpdateScrollBars(TForm& form)
{
    // A bar shows on a side whenever the client area is smaller, that way,
    // than the controls' extent; making the window larger moves nothing.
    // The client area is measured without the bars: each bar is needed
    // only if the content does not fit without it, and one takes room
    // from the other side. (Measured with both bars shown, a window whose
    // content just fits would keep both.)
    Native* native = NativeOf(&form);
    RECT client;
    GetClientRect(native->hwnd, &client);
    const LONG_PTR style = GetWindowLongPtrW(native->hwnd, GWL_STYLE);
    const UINT dpi = UINT(PixelsPerInch(form));
    const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
    const int fullWidth = int(client.right) + (style & WS_VSCROLL ? barWidth : 0);
    const int fullHeight = int(client.bottom) + (style & WS_HSCROLL ? barHeight : 0);
    const int extents[2] = {int(native->extent.cx), int(native->extent.cy)};
    bool wide = extents[0] > fullWidth;
    bool tall = extents[1] > fullHeight;
    tall = tall || (wide && extents[1] > fullHeight - barHeight);
    wide = wide || (tall && extents[0] > fullWidth - barWidth);
    const int pages[2] = {std::max(0, fullWidth - (tall ? barWidth : 0)),
                          std::max(0, fullHeight - (wide ? barHeight : 0))};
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
    GuardedCall([&form] { form.ScaleToScreen(); });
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

void Win32Widgetset::ShowForm(TForm& form, TWindowState state)
{
    Native* native = NativeOf(&form);
    HWND hwnd = native->hwnd;
    if (form.IsMainForm())
        ShowApplicationWindow();
    if (state == TWindowState::wsMinimized) {
        if (!form.IsMainForm()) {
            // Reported from WM_SIZE; the components decide what follows.
            ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
        } else if (!IsWindowVisible(hwnd)) {
            // Started minimised: the taskbar entry alone, the form comes
            // with the first restore.
            native->minimized = true;
            ShowWindow(application_, SW_SHOWMINNOACTIVE);
        } else {
            MinimizeApplication();
        }
        return;
    }
    // A form shown while the program is minimised brings the program back.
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

void Win32Widgetset::HideForm(TForm& form)
{
    ShowWindow(NativeOf(&form)->hwnd, SW_HIDE);
    // The taskbar entry goes when the last form does.
    if (form.IsMainForm() && application_)
        ShowWindow(application_, SW_HIDE);
    if (Application)
        Application->FormHidden(&form);
}

void Win32Widgetset::ShowFormInactive(TForm& form)
{
    ShowWindow(NativeOf(&form)->hwnd, SW_SHOWNA);
}

void Win32Widgetset::BringToFront(TForm& form)
{
    // Raised only: BringWindowToTop would also activate it, and which form
    // is active is the components' to say (ActivateForm).
    SetWindowPos(NativeOf(&form)->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Widgetset::ActivateForm(TForm& form)
{
    HWND hwnd = NativeOf(&form)->hwnd;
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
}

void Win32Widgetset::CloseForm(TForm& form)
{
    SendMessageW(NativeOf(&form)->hwnd, WM_CLOSE, 0, 0);
}

void Win32Widgetset::SetWindowState(TForm& form, TWindowState state)
{
    Native* native = NativeOf(&form);
    HWND hwnd = native->hwnd;
    if (form.IsMainForm()) {
        // The main form minimised is the program minimised, which on
        // Windows is its taskbar window's state: the main form goes and
        // the taskbar window is minimised (MinimizeApplication).
        if (state == TWindowState::wsMinimized) {
            MinimizeApplication();
            return;
        }
        RestoreApplication();
    } else if (state == TWindowState::wsMinimized) {
        // Reported from WM_SIZE, as when the user minimises it.
        ShowWindow(hwnd, IsWindowVisible(hwnd) ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
        return;
    }
    // Normal or maximised without taking the activation, which is the
    // components' to give (ActivateForm). A hidden form is shown.
    if (state == TWindowState::wsMaximized)
        ShowWindow(hwnd, IsZoomed(hwnd) ? SW_SHOWNA : SW_MAXIMIZE);
    else if (IsIconic(hwnd) || IsZoomed(hwnd))
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

TWindowState Win32Widgetset::WindowState(const TForm& form)
{
    const Native* native = NativeOf(&form);
    return native->minimized || IsIconic(native->hwnd) ? TWindowState::wsMinimized
           : IsZoomed(native->hwnd)                   ? TWindowState::wsMaximized
                                                      : TWindowState::wsNormal;
}

// The main form counts as shown while the program is minimised.
bool Win32Widgetset::IsVisible(const TForm& form)
{
    const Native* native = NativeOf(&form);
    return IsWindowVisible(native->hwnd) || (form.IsMainForm() && native->minimized);
}

bool Win32Widgetset::IsActive(const TForm& form)
{
    return GetActiveWindow() == NativeOf(&form)->hwnd;
}

TRect Win32Widgetset::WorkArea(const TForm& form)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const POINT place{form.DesignedLeft(), form.DesignedTop()};
    if (!GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return {};
    const RECT& work = monitor.rcWork;
    return {int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)};
}

TSize Win32Widgetset::NonClientSize(const TForm& form)
{
    HWND hwnd = NativeOf(&form)->hwnd;
    RECT outer{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&outer, DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL),
                             form.Menu() != nullptr, DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)),
                             UINT(PixelsPerInch(form)));
    return {int(outer.right - outer.left), int(outer.bottom - outer.top)};
}

int Win32Widgetset::ScrollBarSize(const TForm& form)
{
    return GetSystemMetricsForDpi(SM_CXVSCROLL, UINT(PixelsPerInch(form)));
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
        GuardedCall([form] { form->CloseRequested(); });
        return 0;
    case WM_ACTIVATE:
        // Reported only: the components give the focus back (TForm::
        // Activated), and the system's default, the focus on the form
        // itself, is not wanted.
        if (LOWORD(wParam) != WA_INACTIVE) {
            GuardedCall([form] { form->Activated(); });
            return 0;
        }
        break;
    case WM_SIZE:
        if (form->IsMainForm()) {
            // Minimised by another program rather than by its minimise
            // box: the program is minimised its own way (its taskbar
            // window), once this message is answered.
            if (wParam == SIZE_MINIMIZED && !native->minimized)
                QueueCall([this] { MinimizeApplication(); });
        } else if (const bool minimized = wParam == SIZE_MINIMIZED; minimized != native->minimized) {
            // Another form's state is reported; the components decide.
            native->minimized = minimized;
            GuardedCall([form, minimized] { form->WindowStateChanged(!minimized, minimized); });
        }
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
        // The main form's minimise box: the program's way (see
        // SetWindowState). Another form is minimised by the system, and
        // WM_SIZE reports it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && form->IsMainForm()) {
            SetWindowState(*form, TWindowState::wsMinimized);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
