// What the page tells the program (page/widgets.js calls these): clicks,
// keys, focus, activation, closing, painting and the entry boxes' texts,
// each handed to the components inside their error guard.
#include <emscripten/bind.h>

#include <string>

#include "widgetsets/web/WebCanvas.h"
#include "widgetsets/web/WebNative.h"

namespace web {
namespace {

TKey KeyOf(const std::string& key)
{
    if (key == "Enter") return TKey::Enter;
    if (key == " ") return TKey::Space;
    if (key == "Escape") return TKey::Escape;
    if (key == "ArrowLeft") return TKey::Left;
    if (key == "ArrowRight") return TKey::Right;
    if (key == "ArrowUp") return TKey::Up;
    if (key == "ArrowDown") return TKey::Down;
    return TKey::Other;
}

void Clicked(std::uintptr_t address)
{
    if (TControl* control = FromAddress(address))
        GuardedCall([control] { control->Click(); });
}

// A key for a control, before the element sees it; true when the control
// took it (the page then keeps the element's own action from running).
bool KeyDown(std::uintptr_t address, std::string key, bool shift, bool ctrl, bool alt, bool repeat)
{
    TControl* control = FromAddress(address);
    if (!control)
        return false;
    const TKey which = KeyOf(key);
    if (which == TKey::Other)
        return false;
    bool taken = false;
    GuardedCall([&] {
        const TShiftState state{shift, ctrl, alt};
        taken = control->KeyDown(which, state, repeat);
        // A key the control leaves is its window's.
        if (TForm* form = control->ParentForm(); !taken && form && form != control)
            taken = form->KeyDown(which, state, repeat);
    });
    // A held Enter presses a button once: the element would press it again
    // on every repeat.
    return taken || (which == TKey::Enter && control->Kind() == TControlKind::Button);
}

void Focused(std::uintptr_t address)
{
    auto* control = FromAddress<TWinControl>(address);
    if (!control)
        return;
    control->Enter();
    if (TForm* form = control->ParentForm())
        Web().FormActivated(*form, true);
}

// The focus went to something of a window that is not a control: its
// panel, or a menu.
void FormActivated(std::uintptr_t address)
{
    if (auto* form = FromAddress<TForm>(address))
        Web().FormActivated(*form, true);
}

// A press on a window's background: the window is activated and its
// control gets the focus back.
void ActivateForm(std::uintptr_t address)
{
    if (auto* form = FromAddress<TForm>(address); form && Web().IsVisible(*form))
        Web().ActivateForm(*form);
}

void FormHidden(std::uintptr_t address)
{
    if (auto* form = FromAddress<TForm>(address))
        Web().FormHidden(*form);
}

void FormInput(std::uintptr_t address, bool press)
{
    if (auto* form = FromAddress<TForm>(address); form && Application)
        Application->UserInput(form, press ? TApplication::TInput::Press : TApplication::TInput::Key);
}

void CloseRequested(std::uintptr_t address)
{
    if (auto* form = FromAddress<TForm>(address))
        GuardedCall([form] { form->CloseRequested(); });
}

// Tab and Shift+Tab follow the form's own cycle, wrapping around.
void TabFrom(std::uintptr_t formAddress, std::uintptr_t controlAddress, bool forward)
{
    auto* form = FromAddress<TForm>(formAddress);
    if (!form)
        return;
    const auto* current = controlAddress ? FromAddress<TWinControl>(controlAddress) : form->ActiveControl();
    if (TWinControl* next = form->FindNextControl(current, forward))
        next->SetFocus(forward ? TFocusCause::Keyboard : TFocusCause::KeyboardBackward);
}

void Paint(std::uintptr_t address, val context, double scale)
{
    if (TControl* control = FromAddress(address)) {
        WebCanvas canvas(context, scale);
        GuardedCall([&] { control->Paint(canvas); });
    }
}

// What an entry box keeps of an insertion: `before` is its text up to the
// caret with the insertion, `after` the rest. Returns the kept text split
// at the new caret.
val SingleLine(val beforeText, val afterText)
{
    const std::string before = Utf8(beforeText);
    const std::string after = Utf8(afterText);
    const TEdit::TSingleLine kept = TEdit::SingleLine(before + after, before.size());
    val parts = val::array();
    parts.call<void>("push", kept.Text.substr(0, kept.Caret));
    parts.call<void>("push", kept.Text.substr(kept.Caret));
    return parts;
}

void RegionalSettingsChanged()
{
    if (Application)
        Application->RegionalSettingsChanged();
}

// The browser's colour scheme switched, light or dark, while the page is
// open.
void SystemColorsChanged()
{
    if (Application)
        GuardedCall([] { Application->SystemColorsChanged(); });
}

// The browser's window resized or the phone turned.
void WorkAreaChanged()
{
    if (Application)
        GuardedCall([] { Application->WorkAreaChanged(); });
}

// The browser draws text at another size than before (the user changed
// its text zoom or minimum font size with the page open): every window is
// laid out again for it.
void TextSizeChanged()
{
    if (Application)
        GuardedCall([] { Application->ScaleToScreen(); });
}

}  // namespace

// Named here rather than in a static initialiser, which the linker would
// leave out with this file: nothing else in the program refers to it.
void BindPageEvents()
{
    emscripten::function("clicked", &Clicked);
    emscripten::function("keyDown", &KeyDown);
    emscripten::function("focused", &Focused);
    emscripten::function("formActivated", &FormActivated);
    emscripten::function("activateForm", &ActivateForm);
    emscripten::function("formHidden", &FormHidden);
    emscripten::function("formInput", &FormInput);
    emscripten::function("closeRequested", &CloseRequested);
    emscripten::function("tabFrom", &TabFrom);
    emscripten::function("paint", &Paint);
    emscripten::function("singleLine", &SingleLine);
    emscripten::function("regionalSettingsChanged", &RegionalSettingsChanged);
    emscripten::function("workAreaChanged", &WorkAreaChanged);
    emscripten::function("systemColorsChanged", &SystemColorsChanged);
    emscripten::function("textSizeChanged", &TextSizeChanged);
}

}  // namespace web
