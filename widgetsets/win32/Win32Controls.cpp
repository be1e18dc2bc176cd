// The controls on the Windows API: making and destroying each component's
// native window or menu, their places, fonts and colours, the group box
// (a window class of the program's own), and the painting of what has no
// window (the shape and the image) on the form beneath its controls.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "components/ExtCtrls.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "widgetsets/win32/Win32Canvas.h"
#include "widgetsets/win32/Win32Native.h"

namespace win32 {

HFONT Win32Widgetset::FontOf(const TControl& control) const
{
    for (const TControl* c = &control; c; c = c->Parent()) {
        const Native* native = NativeOf(c);
        if (!c->ParentFont() && native && native->font)
            return native->font;
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The colour behind a control is the components' (its own, a parent's, or
// the system's in high contrast); one brush is kept for each colour drawn.
HBRUSH Win32Widgetset::BackgroundOf(const TControl& control)
{
    const COLORREF colour = BackgroundColourOf(control);
    HBRUSH& brush = brushes_[colour];
    if (!brush)
        brush = CreateSolidBrush(colour);
    return brush;
}

COLORREF Win32Widgetset::BackgroundColourOf(const TControl& control) const
{
    return ToColorRef(control.BackgroundColor());
}

// A group box: a window of the program's own class that draws its frame
// and caption, fills its inside with its colour, and passes its children's
// notifications on to the form, where the program answers them.
LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before the widgetset is made and after it is gone, the system's
    // answers, as in the other window procedures.
    if (!widgetset)
        return DefWindowProcW(hwnd, message, wParam, lParam);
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

namespace {

const TCustomLabel* TransparentLabel(HWND hwnd)
{
    const auto* label = dynamic_cast<const TCustomLabel*>(ControlOf(hwnd));
    return label && label->Transparent() ? label : nullptr;
}

bool MovesOrSizes(LPARAM windowPos)
{
    const UINT flags = reinterpret_cast<const WINDOWPOS*>(windowPos)->flags;
    return (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
}

// A window's rectangle in its parent's client area.
RECT InParent(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// A label or static text: the system's static control, except that one
// drawn transparently paints itself (PaintTransparentLabel), so that it
// never covers the letters of a label beneath it.
LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, LabelProc, id);
    if (!widgetset || !TransparentLabel(hwnd))
        return DefSubclassProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painted with the rest in WM_PAINT
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        widgetset->PaintTransparentLabel(hwnd, dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        // What it shows belongs to its place, not to it: moved or sized,
        // it is painted anew rather than its pixels carried along, and so
        // are the labels around where it was and where it goes.
        if (MovesOrSizes(lParam)) {
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOCOPYBITS;
            widgetset->RedrawLabelArea(*ControlOf(hwnd));
        }
        return DefSubclassProc(hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        if (MovesOrSizes(lParam))
            widgetset->RedrawLabelArea(*ControlOf(hwnd));
        return DefSubclassProc(hwnd, message, wParam, lParam);
    default:
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

void Win32Widgetset::PaintTransparentLabel(HWND hwnd, HDC dc)
{
    const TCustomLabel* label = TransparentLabel(hwnd);
    HWND parent = GetParent(hwnd);
    if (!label || !label->Parent())
        return;
    const RECT own = InParent(hwnd);
    // Beneath: the parent's background and, on a form, the shape and the
    // image, in the parent's coordinates.
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, -own.left, -own.top, nullptr);
    if (ControlOf(parent) && ControlOf(parent)->Kind() == TControlKind::GroupBox) {
        PaintGroupBox(parent, dc);
    } else if (const TControl* form = ControlOf(parent)) {
        RECT client;
        GetClientRect(parent, &client);
        FillRect(dc, &client, BackgroundOf(*form));
        PaintGraphics(parent, dc);
    }
    RestoreDC(dc, saved);
    // The texts as the static control draws them (SS_LEFT, SS_NOPREFIX),
    // without their boxes.
    for (const TControl* sibling : label->Parent()->Controls()) {
        const auto* text = dynamic_cast<const TCustomLabel*>(sibling);
        const Native* native = NativeOf(sibling);
        if (!text || !text->Transparent() || !native || !native->hwnd || !IsWindowVisible(native->hwnd))
            continue;
        RECT box = InParent(native->hwnd);
        RECT overlap;
        if (!IntersectRect(&overlap, &box, &own))
            continue;
        OffsetRect(&box, -own.left, -own.top);
        std::wstring caption(std::size_t(GetWindowTextLengthW(native->hwnd)) + 1, L'\0');
        caption.resize(std::size_t(GetWindowTextW(native->hwnd, caption.data(), int(caption.size()))));
        HGDIOBJ old = SelectObject(dc, FontOf(*text));
        SetTextColor(dc, ToColorRef(text->TextColor()));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, caption.c_str(), int(caption.size()), &box,
                  DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
    }
}

void Win32Widgetset::RedrawLabelArea(const TControl& control)
{
    const Native* native = NativeOf(&control);
    const auto* label = dynamic_cast<const TCustomLabel*>(&control);
    if (!native || !native->hwnd || !label || !label->Transparent())
        return;
    const RECT area = InParent(native->hwnd);
    RedrawWindow(GetParent(native->hwnd), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
        if (control.Kind() == TControlKind::Label || control.Kind() == TControlKind::StaticText)
            SetWindowSubclass(native->hwnd, LabelProc, 0, 0);
    }
    if (native->hwnd)
        SetPropW(native->hwnd, kControlProperty, reinterpret_cast<HANDLE>(&control));
    control.SetHandle(native.release());
}

void Win32Widgetset::DestroyHandle(TControl& control)
{
    std::unique_ptr<Native> native(NativeOf(&control));
    control.SetHandle(nullptr);
    if (native->menuId)
        menuItems_.erase(native->menuId);
    if (native->hwnd) {
        RemovePropW(native->hwnd, kControlProperty);
        if (control.Kind() != TControlKind::Form || IsWindow(native->hwnd))
            DestroyWindow(native->hwnd);
    }
    // A menu of the bar goes with the bar.
    if (native->menu && control.Kind() == TControlKind::MainMenu && !GetMenu(native->parent))
        DestroyMenu(native->menu);
    if (native->font)
        DeleteObject(native->font);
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

TColor Win32Widgetset::ColorToRGB(TColor colour)
{
    const COLORREF shown = ToColorRef(colour);
    return TColor::Rgb(GetRValue(shown), GetGValue(shown), GetBValue(shown));
}

void Win32Widgetset::SetColor(TControl& control)
{
    Invalidate(control);
}

void Win32Widgetset::ColorsChanged(TControl& control)
{
    Invalidate(control);
}

bool Win32Widgetset::HighContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
           && (contrast.dwFlags & HCF_HIGHCONTRASTON);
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
        GuardedCall([&] { control->Paint(canvas); });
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
            GuardedCall([item = found->second] { item->Click(); });
        return;
    }
    TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (control && control->Kind() == TControlKind::Button && HIWORD(wParam) == BN_CLICKED)
        GuardedCall([control] { control->Click(); });
}

}  // namespace win32
