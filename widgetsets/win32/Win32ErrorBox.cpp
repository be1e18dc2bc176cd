// The error box: the system's message box, with the stop icon and one OK
// button, captioned with the application title. Modal over every window of
// the program, and never wider than the screen's work area, whatever the
// user typed.
#include "widgetsets/win32/Win32ErrorBox.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "components/ErrorBoxText.h"
#include "widgetsets/win32/Win32Native.h"

namespace win32 {

namespace {

constexpr wchar_t kWordBreak = L'\u200B';

// Where the message box's own wrapping may break a line: at blanks of
// the Latin kind and at line breaks, nowhere else.
bool BreaksLine(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

std::wstring Joined(const std::wstring& line, std::wstring_view piece)
{
    std::wstring joined = line;
    joined += piece;
    return joined;
}

// The message box's font, as the system lays the box out with it.
HFONT MessageFont(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi))
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The text laid out for a box on the screen `owner` is on: long words
// broken where a line would make the box wider than the work area, less
// what the box adds around its text (the stop icon, the margins beside it
// and the frame), counted generously, as each system draws them a little
// differently.
std::wstring LaidOut(const std::string& text, HWND owner)
{
    const std::wstring shown = Wide(ErrorBoxShownText(text));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return shown;
    const UINT dpi = GetDpiForSystem();
    HFONT font = MessageFont(dpi);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // A dialog's margin of 8 units, in the box's font.
    const int margin = MulDiv(8, int(metrics.tmAveCharWidth), 4);
    const int around = GetSystemMetricsForDpi(SM_CXICON, dpi) + 4 * margin
                       + 2 * (GetSystemMetricsForDpi(SM_CXFIXEDFRAME, dpi)
                              + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi));
    const int maxWidth = int(monitor.rcWork.right - monitor.rcWork.left) - around;
    const std::wstring laidOut = BreakLongWords(shown, std::max(maxWidth, 1), [dc](std::wstring_view piece) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, piece.data(), int(piece.size()), &extent);
        return int(extent.cx);
    });
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (font)
        DeleteObject(font);
    return laidOut;
}

// The program's windows but one, disabled while a box is open.
struct Disabled {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM data)
{
    auto* disabled = reinterpret_cast<Disabled*>(data);
    // EnableWindow answers whether the window was disabled already.
    if (hwnd != disabled->except && !EnableWindow(hwnd, FALSE))
        disabled->windows.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::wstring BreakLongWords(std::wstring_view text, int maxWidth,
                            const std::function<int(std::wstring_view)>& widthOf)
{
    std::wstring out;
    std::wstring line;  // the word so far on the line it is on
    std::size_t at = 0;
    while (at < text.size()) {
        if (BreaksLine(text[at])) {
            out += text[at++];
            line.clear();
            continue;
        }
        if (text[at] == kWordBreak) {
            ++at;
            continue;
        }
        // The next piece: up to the next place where the word may break.
        std::size_t end = at;
        while (end < text.size() && !BreaksLine(text[end]) && text[end] != kWordBreak)
            ++end;
        const std::wstring_view piece = text.substr(at, end - at);
        at = end;
        if (!line.empty() && widthOf(Joined(line, piece)) > maxWidth) {
            out += L' ';
            line.clear();
        }
        if (widthOf(Joined(line, piece)) <= maxWidth) {
            out += piece;
            line += piece;
            continue;
        }
        // Too wide alone: broken between characters, never inside a pair
        // of surrogates.
        for (std::size_t i = 0; i < piece.size();) {
            const std::size_t length = IS_HIGH_SURROGATE(piece[i]) && i + 1 < piece.size() ? 2 : 1;
            const std::wstring_view character = piece.substr(i, length);
            if (!line.empty() && widthOf(Joined(line, character)) > maxWidth) {
                out += L' ';
                line.clear();
            }
            out += character;
            line += character;
            i += length;
        }
    }
    return out;
}

void Win32Widgetset::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // The box lies over the window the user is in, which owns it: it has
    // no taskbar entry of its own and stays above that window. (Without a
    // form active, the application's window owns it.)
    HWND active = GetActiveWindow();
    HWND owner = active && FormOf(active) ? active : ApplicationWindow();
    const std::wstring shown = LaidOut(text, owner);
    // The box disables its owner only, and the forms are windows of their
    // own, not the owner's children: the others are disabled here, so
    // that no window of the program takes input until the box is closed.
    // The box enables its owner again before it goes, which then takes
    // the activation back; the others after.
    Disabled disabled{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    MessageBoxW(owner, shown.c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
    for (HWND hwnd : disabled.windows)
        EnableWindow(hwnd, TRUE);
}

}  // namespace win32
