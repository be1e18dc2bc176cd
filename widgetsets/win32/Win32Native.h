// The Win32 widgetset's parts shared by its files: what it keeps of each
// component (Native), the text conversions between UTF-8 and the wide
// functions' UTF-16, the window classes it registers, and the widgetset
// class, whose methods the files share out along the lines of their names.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "components/Application.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/Widgetset.h"

namespace win32 {

inline constexpr const wchar_t* kApplicationClass = L"ConversorApplication";
inline constexpr const wchar_t* kFormClass = L"ConversorForm";
inline constexpr const wchar_t* kQueueClass = L"ConversorQueue";
inline constexpr const wchar_t* kGroupBoxClass = L"ConversorGroupBox";
// The window property that leads from a window to its component.
inline constexpr const wchar_t* kControlProperty = L"ConversorControl";
// A queued call: its lParam is the heap std::function the queue owns.
inline constexpr UINT kRunQueued = WM_APP + 1;
inline constexpr UINT kFirstMenuId = 100;

std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

// What the widgetset keeps of a component: a window for the windowed
// controls, none for the shape and the image, which the form paints
// beneath its windowed controls, in their order of creation.
struct Native {
    TControl* control = nullptr;
    HWND hwnd = nullptr;    // none for what the form paints itself
    HWND parent = nullptr;  // the window that holds or paints it
    HMENU menu = nullptr;   // a menu bar or a menu of the bar
    UINT menuId = 0;        // a menu item's command
    HFONT font = nullptr;   // a font of its own
    UINT dpi = 0;            // a form's resolution since the system moved it
                             // to a screen of another (0: as made)
    bool minimized = false;  // a form's last known state; for the main
                             // form, the program's
    // A form with automatic scroll bars: the controls' extent, and how far
    // the client area is scrolled.
    SIZE extent{};
    POINT scroll{};
};

inline Native* NativeOf(const TControl* control)
{
    return control ? static_cast<Native*>(control->Handle()) : nullptr;
}

inline TControl* ControlOf(HWND hwnd)
{
    return hwnd ? reinterpret_cast<TControl*>(GetPropW(hwnd, kControlProperty)) : nullptr;
}

inline TForm* FormOf(HWND hwnd)
{
    return dynamic_cast<TForm*>(ControlOf(GetAncestor(hwnd, GA_ROOT)));
}

class Win32Widgetset final : public TWidgetset {
public:
    Win32Widgetset();
    ~Win32Widgetset() override;

    // The program and its start (Win32Widgetset.cpp).
    std::string ProgramPath() override;
    std::string LowerCase(std::string_view text) override;
    TWindowState StartState() override;

    // The loop and the queue (Win32MessageLoop.cpp).
    int RunLoop() override;
    void Quit() override { PostQuitMessage(0); }
    void QueueCall(std::function<void()> call) override;

    // The system's message box (Win32ErrorBox.cpp).
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

    // Small translations (Win32Widgetset.cpp).
    void CancelMouseMode() override;
    void SetText(TControl& control, std::string_view text) override;
    std::string GetText(const TControl& control) override;
    int PixelsPerInch(const TControl& control) override;
    void SetAccessibility(TControl& control) override;
    void SetFocus(TWinControl& control, TFocusCause cause) override;
    void SetTabOrder(TForm&, const std::vector<TWinControl*>&) override {}

    // Controls (Win32Controls.cpp).
    void CreateHandle(TControl& control) override;
    void DestroyHandle(TControl& control) override;
    void SetBounds(TControl& control, const TRect& bounds) override;
    void SetFont(TControl& control) override;
    TColor ColorToRGB(TColor colour) override;
    void SetColor(TControl& control) override;
    void ColorsChanged(TControl& control) override;
    bool HighContrast() override;
    TSize TextExtent(const TControl& control, std::string_view text) override;
    void Invalidate(TControl& control) override;

    // Forms (Win32Form.cpp).
    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form, TWindowState state) override;
    void HideForm(TForm& form) override;
    void ShowFormInactive(TForm& form) override;
    void BringToFront(TForm& form) override;
    void ActivateForm(TForm& form) override;
    void CloseForm(TForm& form) override;
    void SetWindowState(TForm& form, TWindowState state) override;
    TWindowState WindowState(const TForm& form) override;
    bool IsVisible(const TForm& form) override;
    bool IsActive(const TForm& form) override;
    TRect WorkArea(const TForm& form) override;
    TSize NonClientSize(const TForm& form) override;
    int ScrollBarSize(const TForm& form) override;

    // Called from the window procedures.
    LRESULT ApplicationMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ColourMessage(HDC dc, HWND control);
    void Command(WPARAM wParam, LPARAM lParam);
    void PaintGraphics(HWND parent, HDC dc);
    void PaintGroupBox(HWND hwnd, HDC dc);
    // A label drawn transparently (TCustomLabel::Transparent): what its
    // parent paints beneath it, then the texts of the transparent labels
    // that reach into it, the earlier first, its own among them.
    void PaintTransparentLabel(HWND hwnd, HDC dc);
    // Asks for a transparent label's area to be painted again, with the
    // labels beneath or above it that show through.
    void RedrawLabelArea(const TControl& control);

private:
    // Forms: the scroll bars of a form with automatic ones, its outer
    // size on its screen (frame included), a scroll request, and a move
    // to a screen of another resolution.
    void UpdateScrollBars(TForm& form);
    SIZE OuterSize(TForm& form);
    void Scroll(TForm& form, int bar, WPARAM request);
    void DpiChanged(TForm& form, UINT dpi, const RECT& suggested);

    // A key that the program acts on before the control does: Tab through
    // the form's cycle, Enter and the arrow keys on a button. True when
    // taken.
    bool PreTranslate(const MSG& msg);
    void TrackFocus();

    // The application's own window: it carries the program's one taskbar
    // entry, owns every form and hears the system's broadcasts.
    HWND ApplicationWindow();
    void ShowApplicationWindow();
    // Minimising takes every form away and leaves the taskbar entry;
    // restoring brings back the forms as they were.
    void MinimizeApplication();
    void RestoreApplication();

    HFONT FontOf(const TControl& control) const;
    HBRUSH BackgroundOf(const TControl& control);
    COLORREF BackgroundColourOf(const TControl& control) const;

    HINSTANCE instance_;
    HWND queue_ = nullptr;
    HWND application_ = nullptr;
    UINT taskbarCreated_ = 0;
    HWND lastFocus_ = nullptr;
    std::map<UINT, TMenuItem*> menuItems_;
    std::map<COLORREF, HBRUSH> brushes_;
    UINT nextMenuId_ = kFirstMenuId;
};

// The one widgetset while it lives, for the window procedures.
extern Win32Widgetset* widgetset;

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);

}  // namespace win32
