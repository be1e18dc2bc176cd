#include "widgetsets/web/WebWidgetset.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "components/Widgetset.h"
#include "widgetsets/web/WebCanvas.h"

using emscripten::val;

namespace {

// The page's side of the widgetset (page/widgets.js).
val Page()
{
    return val::global("ConversorWidgets");
}

// A control's element; a form's is its panel, which also holds its client
// area, caption and close box as properties.
val& Element(const TControl& control)
{
    return *static_cast<val*>(control.Handle());
}

std::uintptr_t Address(const TControl& control)
{
    return reinterpret_cast<std::uintptr_t>(&control);
}

template <class C = TControl>
C* FromAddress(std::uintptr_t address)
{
    return dynamic_cast<C*>(reinterpret_cast<TControl*>(address));
}

// Runs a handler of the program inside the components' error guard.
template <class Handler>
void Guarded(Handler&& handler)
{
    if (Application)
        Application->Guard(std::forward<Handler>(handler));
}

// A control's id in the page: its name on the main form, qualified by the
// form's name on another (the author window repeats names of the main
// window's controls, and ids are unique in a page).
std::string ElementId(const TControl& control)
{
    const TForm* form = control.ParentForm();
    if (&control == form || !form || form->IsMainForm())
        return control.Name();
    return form->Name() + "." + control.Name();
}

// The faces the design names, with the ones that stand in for them where
// they are missing: the same proportions, from the systems people browse on.
std::string FontFamily(const std::string& face)
{
    if (face == "Arial")
        return "Arial, 'Liberation Sans', Helvetica, sans-serif";
    return "'Microsoft Sans Serif', Tahoma, 'Liberation Sans', Arial, 'DejaVu Sans', sans-serif";
}

std::string CssFont(const TFont& font)
{
    return std::string(font.Bold ? "bold " : "") + std::to_string(font.Height) + "px " + FontFamily(font.Name);
}

const char* KindName(TControlKind kind)
{
    switch (kind) {
    case TControlKind::GroupBox: return "groupbox";
    case TControlKind::Label: return "label";
    case TControlKind::StaticText: return "statictext";
    case TControlKind::Button: return "button";
    case TControlKind::Edit: return "edit";
    case TControlKind::Shape:
    case TControlKind::Image: return "canvas";
    default: return "";
    }
}

// The colours the page draws the system's colours in: those of a light
// desktop, which the design was made on.
TColor SystemColour(TColor::System system)
{
    switch (system) {
    case TColor::System::BtnFace: return TColor::Rgb(0xF0, 0xF0, 0xF0);
    case TColor::System::InfoBk: return TColor::Rgb(0xFF, 0xFF, 0xE1);
    case TColor::System::WindowText:
    case TColor::System::None: break;
    }
    return TColor::Rgb(0, 0, 0);
}

class WebWidgetset final : public TWidgetset {
public:
    std::string ProgramPath() override { return "conversor"; }
    std::string LowerCase(std::string_view text) override
    {
        return val(std::string(text)).call<std::string>("toLocaleLowerCase");
    }
    TWindowState StartState() override { return TWindowState::wsNormal; }
    // The browser runs the loop; the program's start never enters one.
    int RunLoop() override { return 0; }
    void Quit() override { Page().call<void>("ended"); }
    void QueueCall(std::function<void()> call) override
    {
        auto* queued = new std::function<void()>(std::move(call));
        emscripten_async_call(
            [](void* argument) {
                std::unique_ptr<std::function<void()>> call(static_cast<std::function<void()>*>(argument));
                Guarded(*call);
            },
            queued, 0);
    }
    // The dialog is modal in the page: nothing else takes input until it
    // is closed, and the page gives the focus back then. A page cannot
    // wait, so the call returns at once; nothing after it in the error
    // guard needs the box closed.
    void ShowErrorBox(const std::string& caption, const std::string& text) override
    {
        Page().call<void>("showErrorBox", caption, text);
    }
    void CancelMouseMode() override { Page().call<void>("cancelDrag"); }

    void CreateHandle(TControl& control) override;
    void DestroyHandle(TControl& control) override
    {
        delete static_cast<val*>(control.Handle());
        control.SetHandle(nullptr);
    }
    void FormCreated(TForm& form) override;

    void SetBounds(TControl& control, const TRect& bounds) override
    {
        if (control.Kind() == TControlKind::Form || control.Kind() == TControlKind::MenuItem
            || control.Kind() == TControlKind::MainMenu)
            return;
        Page().call<void>("setBounds", Element(control), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        if (control.Kind() == TControlKind::Shape || control.Kind() == TControlKind::Image)
            Invalidate(control);
    }

    void SetText(TControl& control, std::string_view text) override
    {
        val& element = Element(control);
        const std::string shown(text);
        switch (control.Kind()) {
        case TControlKind::Form:
        case TControlKind::GroupBox: element["captionText"].set("textContent", shown); break;
        case TControlKind::Label:
        case TControlKind::StaticText: {
            const TAlignment alignment = static_cast<TCustomLabel&>(control).Alignment();
            element["style"].set("textAlign", alignment == taRightJustify ? "right"
                                               : alignment == taCenter    ? "center"
                                                                          : "left");
            element.set("textContent", shown);
            break;
        }
        case TControlKind::Button: element.set("textContent", shown); break;
        case TControlKind::Edit: element.set("value", shown); break;
        default: break;
        }
    }

    std::string GetText(const TControl& control) override
    {
        if (control.Kind() == TControlKind::Edit)
            return Element(control)["value"].as<std::string>();
        return control.Caption();
    }

    void SetFont(TControl& control) override
    {
        if (!control.HandleAllocated() || control.Kind() == TControlKind::MenuItem
            || control.Kind() == TControlKind::MainMenu)
            return;
        val style = Element(control)["style"];
        style.set("font", CssFont(control.Font()));
        ApplyTextColour(control);
    }

    void SetColor(TControl& control) override
    {
        if (!control.HandleAllocated())
            return;
        val& element = Element(control);
        const std::string colour = CssColour(control.Color());
        if (control.Kind() == TControlKind::Form) {
            element["style"].set("backgroundColor", colour);
        } else if (const auto* text = dynamic_cast<const TCustomLabel*>(&control)) {
            element["style"].set("backgroundColor", text->Transparent() ? std::string("transparent") : colour);
        } else if (control.Kind() != TControlKind::Shape && control.Kind() != TControlKind::Image) {
            element["style"].set("backgroundColor", colour);
        }
        ApplyTextColour(control);
    }

    TColor ColorToRGB(TColor colour) override
    {
        return colour.IsSystem() ? SystemColour(colour.SystemKind()) : colour;
    }

    TSize TextExtent(const TControl& control, std::string_view text) override
    {
        const val extent = Page().call<val>("measure", CssFont(control.Font()), std::string(text));
        return {extent[0].as<int>(), extent[1].as<int>()};
    }

    // The page lays out in CSS pixels, 96 to the inch whatever the screen:
    // the browser maps them onto the device's pixels.
    int PixelsPerInch(const TControl&) override { return DesignPixelsPerInch; }

    void Invalidate(TControl& control) override
    {
        if (control.HandleAllocated())
            Page().call<void>("invalidate", Element(control));
    }

    void SetLabelFor(TControl& label, TWinControl& control) override
    {
        Element(label).set("htmlFor", ElementId(control));
    }

    void SetAccessibleName(TControl& control) override
    {
        if (!control.HandleAllocated())
            return;
        val& element = Element(control);
        if (control.AccessibleName().empty()) {
            element.call<void>("removeAttribute", std::string("aria-label"));
            return;
        }
        element.call<void>("setAttribute", std::string("aria-label"), control.AccessibleName());
        if (control.Kind() == TControlKind::Image || control.Kind() == TControlKind::Shape)
            element.call<void>("setAttribute", std::string("role"), std::string("img"));
    }

    void SetFocus(TWinControl& control, TFocusCause cause) override
    {
        if (!control.HandleAllocated())
            return;
        // Reached by the keyboard, an entry box offers its whole text for
        // typing over, as on the desktop.
        const bool selectAll = control.Kind() == TControlKind::Edit
                               && (cause == TFocusCause::Keyboard || cause == TFocusCause::KeyboardBackward);
        Page().call<void>("focus", Element(control), selectAll);
    }

    // The page follows the form's cycle itself (tabFrom below): the order
    // of the elements does not matter.
    void SetTabOrder(TForm&, const std::vector<TWinControl*>&) override {}

    void ShowForm(TForm& form, TWindowState) override
    {
        // A page has no minimised or maximised windows: a form is shown as
        // it is.
        Page().call<void>("showForm", Element(form), form.DesignedLeft(), form.DesignedTop());
        ActivateForm(form);
    }
    void HideForm(TForm& form) override { Page().call<void>("hideForm", Element(form)); }
    void ShowFormInactive(TForm& form) override
    {
        Page().call<void>("showForm", Element(form), form.DesignedLeft(), form.DesignedTop());
    }
    void BringToFront(TForm& form) override { Page().call<void>("raise", Element(form)); }
    void ActivateForm(TForm& form) override
    {
        Page().call<void>("raise", Element(form));
        // The focus goes back to the control that last had it, else to the
        // first of the form's tab cycle.
        TWinControl* focus = form.ActiveControl();
        if (!focus)
            focus = form.FindNextControl(nullptr, true);
        if (focus)
            SetFocus(*focus, TFocusCause::WindowActivated);
        else
            Page().call<void>("focus", Element(form), false);
        FormActivated(form);
    }
    void CloseForm(TForm& form) override { form.CloseRequested(); }
    void SetWindowState(TForm&, TWindowState) override {}
    TWindowState WindowState(const TForm&) override { return TWindowState::wsNormal; }
    bool IsVisible(const TForm& form) override
    {
        return form.HandleAllocated() && !Element(form)["hidden"].as<bool>();
    }
    bool IsActive(const TForm& form) override { return activeForm_ == &form && IsVisible(form); }
    // The page scales a window that does not fit the browser's width
    // instead of cutting it: the room is never too small.
    TRect WorkArea(const TForm&) override { return {0, 0, 1 << 14, 1 << 14}; }
    TSize NonClientSize(const TForm& form) override
    {
        const val frame = Page()["frame"];
        const int border = frame["border"].as<int>();
        const int height = 2 * border + frame["caption"].as<int>() + (form.Menu() ? frame["menu"].as<int>() : 0);
        return {2 * border, height};
    }
    int ScrollBarSize(const TForm&) override { return Page()["frame"]["scrollBar"].as<int>(); }

    // What the page reports.
    void FormActivated(TForm& form)
    {
        if (activeForm_ == &form)
            return;
        activeForm_ = &form;
        Page().call<void>("setActive", Element(form));
        form.Activated();
    }

    void FormHidden(TForm& form)
    {
        if (activeForm_ == &form)
            activeForm_ = nullptr;
    }

private:
    void ApplyTextColour(TControl& control)
    {
        const TControlKind kind = control.Kind();
        if (kind == TControlKind::Edit || kind == TControlKind::Label || kind == TControlKind::StaticText
            || kind == TControlKind::Form || kind == TControlKind::GroupBox || kind == TControlKind::Button)
            Element(control)["style"].set("color", CssColour(control.TextColor()));
    }

    TForm* activeForm_ = nullptr;
};

WebWidgetset& Web()
{
    return static_cast<WebWidgetset&>(Widgetset());
}

void WebWidgetset::CreateHandle(TControl& control)
{
    val page = Page();
    val element = val::undefined();
    switch (control.Kind()) {
    case TControlKind::Form: {
        auto& form = static_cast<TForm&>(control);
        element = page.call<val>("makeForm", control.Name(), form.AutoScroll(), form.BorderStyle() == bsSizeable);
        break;
    }
    case TControlKind::MainMenu:
        element = page.call<val>("makeMenuBar", Element(*control.ParentForm()), control.Name());
        break;
    case TControlKind::MenuItem: {
        auto& item = static_cast<TMenuItem&>(control);
        element = page.call<val>("makeMenuItem", Element(*item.ParentMenu()), ElementId(control),
                                 item.CaptionWithAccessKey());
        break;
    }
    default: {
        const val container = Element(*control.Parent())["client"];
        element = page.call<val>("makeControl", std::string(KindName(control.Kind())), ElementId(control),
                                 container.isUndefined() ? Element(*control.Parent()) : container);
        const TRect& bounds = control.BoundsRect();
        page.call<void>("setBounds", element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        break;
    }
    }
    element.set("conversor", Address(control));
    if (!control.AccessibleName().empty())
        element.call<void>("setAttribute", std::string("aria-label"), control.AccessibleName());
    control.SetHandle(new val(element));
    // A form has its caption before its window is made.
    if (control.Kind() == TControlKind::Form)
        SetText(control, control.Caption());
}

void WebWidgetset::FormCreated(TForm& form)
{
    // Without a designed outer size the client area is as designed. With
    // one, it is what the frame leaves of it, grown to the controls'
    // extent: the browser's faces are not the design's and may run wider,
    // and a page has room for the whole window (scaled, where the screen
    // is narrow), so nothing needs scrolling.
    const TSize frame = NonClientSize(form);
    int width = form.ClientWidth();
    int height = form.ClientHeight();
    if (form.OuterWidth() > 0) {
        const TSize extent = form.ScrollExtent();
        width = std::max(form.OuterWidth() - frame.Width, extent.Width);
        height = std::max(form.OuterHeight() - frame.Height, extent.Height);
    }
    Page().call<void>("formCreated", Element(form), width, height);
}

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

// ---- What the page tells the program ----------------------------------

void Clicked(std::uintptr_t address)
{
    if (TControl* control = FromAddress(address))
        Guarded([control] { control->Click(); });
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
    Guarded([&] { taken = control->KeyDown(which, TShiftState{shift, ctrl, alt}, repeat); });
    // A held Enter presses a button once: the element would press it again
    // on every repeat.
    return taken || (which == TKey::Enter && control->Kind() == TControlKind::Button);
}

void Focused(std::uintptr_t address)
{
    auto* control = FromAddress<TWinControl>(address);
    if (!control)
        return;
    if (TForm* form = control->ParentForm())
        Web().FormActivated(*form);
    control->Enter();
}

void FormActivated(std::uintptr_t address)
{
    if (auto* form = FromAddress<TForm>(address))
        Web().FormActivated(*form);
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
        Guarded([form] { form->CloseRequested(); });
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
        Guarded([&] { control->Paint(canvas); });
    }
}

// What an entry box keeps of an insertion: `before` is its text up to the
// caret with the insertion, `after` the rest. Returns the kept text split
// at the new caret.
val SingleLine(std::string before, std::string after)
{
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

EMSCRIPTEN_BINDINGS(conversor_page)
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
}

}  // namespace

void UseWebWidgetset()
{
    SetWidgetset(std::make_unique<WebWidgetset>());
}
