// The Win32 widgetset's own plumbing, run under Wine without a display:
// only message-only windows, which need no screen. The queue of calls
// for later, and the window procedures once the widgetset is gone.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>

#include "components/Application.h"
#include "components/Widgetset.h"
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

}  // namespace
