// The widgetset of a web page: what each of the components' calls does to
// the page's elements. What the page reports comes in through
// WebPageEvents.cpp.
#include "widgetsets/web/WebWidgetset.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "widgetsets/web/WebCanvas.h"
#include "widgetsets/web/WebNative.h"

namespace web {

// The author window repeats names of the main window's controls, and ids
// are unique in a page.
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

std::string ElementFont(const TFont& font)
{
    // The page's text zoom as a factor (1 without one); a browser's minimum
    // font size needs nothing: the program's fonts are at least that high
    // where it asks for one (PixelsPerInch).
    const double zoom = Page().call<double>("textZoom");
    std::string height = std::to_string(font.Height);
    if (zoom > 0 && zoom != 1.0) {
        char scaled[32];
        std::snprintf(scaled, sizeof scaled, "%.3f", font.Height / zoom);
        height = scaled;
    }
    return std::string(font.Bold ? "bold " : "") + height + "px " + FontFamily(font.Name);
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
// desktop, which the design was made on, or, where the browser asks for a
// dark scheme, a dark face and band with light text (style.css draws the
// frames, captions and menus to match).
TColor SystemColour(TColor::System system, bool dark)
{
    switch (system) {
    case TColor::System::BtnFace: return dark ? TColor::Rgb(0x2B, 0x2B, 0x2B) : TColor::Rgb(0xF0, 0xF0, 0xF0);
    case TColor::System::InfoBk: return dark ? TColor::Rgb(0x3A, 0x38, 0x26) : TColor::Rgb(0xFF, 0xFF, 0xE1);
    case TColor::System::WindowText: return dark ? TColor::Rgb(0xF3, 0xF3, 0xF3) : TColor::Rgb(0, 0, 0);
    case TColor::System::None: break;
    }
    return TColor::Rgb(0, 0, 0);
}

WebWidgetset& Web()
{
    return static_cast<WebWidgetset&>(Widgetset());
}

void WebWidgetset::FormActivated(TForm& form, bool focusGiven)
{
    const bool wasActive = IsActive(form);
    if (!wasActive)
        Page().call<void>("setActive", Element(form));
    // A focus moving within the active window is no activation.
    if (!wasActive || !focusGiven)
        form.Activated(focusGiven);
}

void WebWidgetset::FormHidden(TForm& form)
{
    if (Application)
        Application->FormHidden(&form);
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
    control.SetHandle(new val(element));
    // Drawn in the colours the components give from the start: the page's
    // styles know nothing of the system's colours.
    SetColor(control);
    // A form has its caption before its window is made.
    if (control.Kind() == TControlKind::Form)
        SetText(control, control.Caption());
}

void WebWidgetset::FormCreated(TForm& form)
{
    // The browser's faces are not the design's and may run wider; a page
    // has room for the whole window (where the screen is too narrow for
    // it, the form arranges itself for a phone), so the window grows to its
    // content and nothing needs scrolling.
    const TSize client = form.ClientSizeToShow(NonClientSize(form));
    Page().call<void>("formCreated", Element(form), client.Width, client.Height);
}

void WebWidgetset::FormArranged(TForm& form)
{
    const char* name = "designed";
    switch (form.Arrangement()) {
    case TArrangement::PhonePortrait: name = "portrait"; break;
    case TArrangement::PhoneLandscape: name = "landscape"; break;
    case TArrangement::Designed: break;
    }
    const TSize client = form.ClientSizeToShow(NonClientSize(form));
    Page().call<void>("arrange", Element(form), std::string(name), form.IsSheet(), client.Width, client.Height);
}

void WebWidgetset::SetKeyboardHints(TEdit& box)
{
    const char* enter = "";
    switch (box.EnterKey()) {
    case TEnterKey::Next: enter = "next"; break;
    case TEnterKey::Go: enter = "go"; break;
    case TEnterKey::None: break;
    }
    Page().call<void>("keyboardHints", Element(box),
                      std::string(box.Keyboard() == TEditKeyboard::Decimal ? "decimal" : "text"), std::string(enter));
}

}  // namespace web

void UseWebWidgetset()
{
    web::BindPageEvents();
    SetWidgetset(std::make_unique<web::WebWidgetset>());
}
