// The message loop: each message goes to its window unless the program
// takes a key first (Tab through the form's cycle, Enter and the arrow keys
// on a button); every key and press tells the application where the user
// works, and a change of the focus reaches the components. Calls queued
// for later run from the loop, through a message-only window.
#include <windows.h>

#include <memory>

#include "widgetsets/win32/Win32Native.h"

namespace win32 {

namespace {

using QueuedCall = std::function<void()>;

// Frees the calls still waiting for the queue's window, which is going:
// the system drops their messages with it, and the calls would be lost
// without being deleted.
void DropQueuedCalls(HWND queue)
{
    MSG msg;
    while (PeekMessageW(&msg, queue, kRunQueued, kRunQueued, PM_REMOVE))
        delete reinterpret_cast<QueuedCall*>(msg.lParam);
}

}  // namespace

void Win32Widgetset::QueueCall(std::function<void()> call)
{
    // The message owns the call from the moment it is posted; a post that
    // fails leaves it here, to go.
    auto queued = std::make_unique<QueuedCall>(std::move(call));
    if (PostMessageW(queue_, kRunQueued, 0, reinterpret_cast<LPARAM>(queued.get())))
        queued.release();
}

LRESULT CALLBACK QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRunQueued: {
        std::unique_ptr<QueuedCall> call(reinterpret_cast<QueuedCall*>(lParam));
        GuardedCall([&] { (*call)(); });
        return 0;
    }
    case WM_DESTROY:
        DropQueuedCalls(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

// Every press of a mouse button, on the client area or the frame.
bool IsPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCXBUTTONDOWN: return true;
    default: return false;
    }
}

}  // namespace

bool Win32Widgetset::PreTranslate(const MSG& msg)
{
    // Every key, with Alt (WM_SYSKEYDOWN) too, and every press tells the
    // application where the user works.
    const bool press = IsPress(msg.message);
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && !press)
        return false;
    TControl* control = ControlOf(msg.hwnd);
    TForm* form = FormOf(msg.hwnd);
    if (!form)
        return false;
    if (Application)
        Application->UserInput(form, press ? TApplication::TInput::Press : TApplication::TInput::Key);
    if (msg.message != WM_KEYDOWN)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (msg.wParam == VK_TAB && !ctrl && !alt) {
        auto* current = dynamic_cast<TWinControl*>(control);
        if (TWinControl* next = form->FindNextControl(current, !shift))
            GuardedCall([&] { next->SetFocus(shift ? TFocusCause::KeyboardBackward : TFocusCause::Keyboard); });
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
    GuardedCall([&] { taken = control->KeyDown(key, TShiftState{shift, ctrl, alt}, repeated); });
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

}  // namespace win32
