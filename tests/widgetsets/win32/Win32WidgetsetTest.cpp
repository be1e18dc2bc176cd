// The Win32 widgetset's own plumbing, run under Wine without a display:
// only message-only windows, which need no screen. The queue of calls
// for later, the window procedures once the widgetset is gone, and the
// error box's text laid out for the system's message box.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "components/Application.h"
#include "components/ErrorBoxText.h"
#include "components/Widgetset.h"
#include "widgetsets/win32/Win32ErrorBox.h"
#include "widgetsets/win32/Win32Widgetset.h"

namespace {

// The queue's window, found as any program could find it.
HWND QueueWindow()
{
    return FindWindowExW(HWND_MESSAGE, nullptr, L"ConversorQueue", nullptr);
}

class Win32Widgetset : public ::testing::Test {
protected:
    void SetUp() override { UseWin32Widgetset(); }
    void TearDown() override { SetWidgetset(nullptr); }
};

TEST_F(Win32Widgetset, AQueuedCallRunsWithoutAnApplication)
{
    // Before the application is made (and after it is gone) a queued call
    // still runs; an error it throws is dropped, never unwinding through
    // the system's dispatching.
    ASSERT_EQ(Application, nullptr);
    int runs = 0;
    Widgetset().QueueCall([&] { ++runs; });
    Widgetset().QueueCall([&] {
        ++runs;
        throw std::runtime_error("no box to report in");
    });
    Widgetset().QueueCall([&] { ++runs; });
    // Posted after the calls, the quit comes once they are all handled.
    PostQuitMessage(0);
    EXPECT_NO_THROW(Widgetset().RunLoop());
    EXPECT_EQ(runs, 3);
}

TEST_F(Win32Widgetset, QueuedCallsThatNeverRunAreFreed)
{
    struct Case {
        const char* what;
        bool queueWindowGone;  // the post itself fails
    };
    const Case cases[] = {
        {"pending when the widgetset goes", false},
        {"posted to a queue window that is gone", true},
    };
    for (const Case& c : cases) {
        SetWidgetset(nullptr);
        UseWin32Widgetset();
        if (c.queueWindowGone) {
            HWND queue = QueueWindow();
            ASSERT_NE(queue, nullptr);
            ASSERT_TRUE(DestroyWindow(queue));
        }
        // What a call holds is held as long as the call is, and no longer.
        const auto held = std::make_shared<int>(0);
        bool ran = false;
        Widgetset().QueueCall([held, &ran] { ran = true; });
        Widgetset().QueueCall([held, &ran] { ran = true; });
        SetWidgetset(nullptr);
        EXPECT_EQ(held.use_count(), 1) << c.what;
        EXPECT_FALSE(ran) << c.what << ": a call is dropped, not run, when the widgetset goes";
    }
}

TEST_F(Win32Widgetset, WindowProceduresAnswerWithoutTheWidgetset)
{
    // A message that reaches one of the program's windows while the
    // widgetset is being taken down (or after) is answered by the system's
    // default, not taken to a widgetset that is gone.
    SetWidgetset(nullptr);
    const wchar_t* const classes[] = {L"ConversorGroupBox", L"ConversorForm", L"ConversorApplication"};
    for (const wchar_t* windowClass : classes) {
        HWND hwnd = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        // A menu's command (no control), a control's notification.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(100, 0), 0);
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
        SendMessageW(hwnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(hwnd));
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        EXPECT_TRUE(DestroyWindow(hwnd));
    }
}

// A face where every UTF-16 unit is one unit wide, the zero-width space
// none.
int UnitWidth(std::wstring_view text)
{
    int width = 0;
    for (wchar_t c : text)
        width += c == L'\u200B' ? 0 : 1;
    return width;
}

TEST(ErrorBoxLayout, LongWordsBreakWhereALineWouldBeTooWide)
{
    struct Case {
        std::wstring text;
        int maxWidth;
        std::wstring laidOut;
    };
    const Case cases[] = {
        {L"'abc' is not a valid floating point value.", 9, L"'abc' is not a valid floating point value."},
        // Offered breaks that are not needed go.
        {L"aaaa\u200Bbbbb", 10, L"aaaabbbb"},
        {L"aaa\u200Bbbb", 6, L"aaabbb"},
        // Where the next piece would pass the width, the line breaks there.
        {L"aaaa\u200Bbbbb\u200Bcccc", 9, L"aaaabbbb cccc"},
        {L"'aaaa\u200Bbbbb' is", 5, L"'aaaa bbbb' is"},
        // A piece too wide alone, between characters.
        {L"abcdefghij", 4, L"abcd efgh ij"},
        // Blanks and line breaks are the box's own places to break.
        {L"aaa bbb\nccc\tddd", 3, L"aaa bbb\nccc\tddd"},
        // Never between the two halves of a character beyond the basic plane.
        {L"ab\U0001D400c", 3, L"ab \U0001D400c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::BreakLongWords(c.text, c.maxWidth, UnitWidth), c.laidOut)
            << std::string(c.text.begin(), c.text.end());
}

TEST(ErrorBoxLayout, AMessageOfThousandsOfDigitsHasNoLineWiderThanAllowed)
{
    // What the user typed, cut and offered for breaking as every platform
    // shows it; laid out, only blanks are added and the offers are gone.
    const std::string message = "'" + std::string(3000, '9') + "' is not a valid floating point value.";
    const std::string shownUtf8 = ErrorBoxShownText(message);
    std::wstring shown(std::size_t(MultiByteToWideChar(CP_UTF8, 0, shownUtf8.data(), int(shownUtf8.size()), nullptr, 0)),
                       L'\0');
    MultiByteToWideChar(CP_UTF8, 0, shownUtf8.data(), int(shownUtf8.size()), shown.data(), int(shown.size()));
    ASSERT_NE(shown.find(L'\u200B'), std::wstring::npos);
    // Narrower than the offered pieces, about as wide, and wider.
    for (int maxWidth : {40, 64, 100, 333}) {
        const std::wstring laidOut = win32::BreakLongWords(shown, maxWidth, UnitWidth);
        std::wstring kept;
        std::size_t line = 0;
        for (wchar_t c : laidOut) {
            line = c == L' ' ? 0 : line + 1;
            EXPECT_LE(line, std::size_t(maxWidth));
            if (c != L' ')
                kept += c;
        }
        std::wstring offered;
        for (wchar_t c : shown)
            if (c != L'\u200B' && c != L' ')
                offered += c;
        EXPECT_EQ(kept, offered) << maxWidth;
    }
}

}  // namespace
