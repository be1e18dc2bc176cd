// The web widgetset's parts shared by its files: the page's side
// (page/widgets.js), each control's element, and the widgetset itself.
#pragma once

#include <emscripten.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/Accessibility.h"
#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "components/Widgetset.h"

namespace web {

using emscripten::val;

// The page's side of the widgetset (page/widgets.js).
inline val Page()
{
    return val::global("ConversorWidgets");
}

// A control's element; a form's is its panel, which also holds its client
// area, caption and close box as properties.
inline val& Element(const TControl& control)
{
    return *static_cast<val*>(control.Handle());
}

inline std::uintptr_t Address(const TControl& control)
{
    return reinterpret_cast<std::uintptr_t>(&control);
}

template <class C = TControl>
inline C* FromAddress(std::uintptr_t address)
{
    return dynamic_cast<C*>(reinterpret_cast<TControl*>(address));
}

// A control's id in the page: its name on the main form, qualified by the
// form's name on another.
std::string ElementId(const TControl& control);
// A font as the program gives it, in the pixels its text is drawn in: as
// the canvas measures it, and as an element's style, which the browser's
// text zoom enlarges again, asks for it (ElementFont: smaller by that zoom).
std::string CssFont(const TFont& font);
std::string ElementFont(const TFont& font);
const char* KindName(TControlKind kind);
TColor SystemColour(TColor::System system, bool dark);

// A text of the page as the program reads it, in UTF-8: a JavaScript
// string may hold a lone surrogate (typed, pasted, set by a script), which
// becomes U+FFFD, as the system's own conversions of UTF-16 do.
inline std::string Utf8(const val& text)
{
    return Page().call<std::string>("wellFormed", text);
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
                GuardedCall(*call);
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
        // A text's lines as high as the program measured them (TextExtent),
        // not the page's own line height, which runs a pixel taller in
        // some faces and adds up over a wrapped text's lines. As a factor
        // of the font: the browser's text zoom grows both alike.
        if (control.Kind() == TControlKind::Label || control.Kind() == TControlKind::StaticText) {
            const int height = control.TextFont().Height;
            if (height > 0) {
                const double lineHeight = double(TextExtent(control, "0").Height) / height;
                Element(control)["style"].set("lineHeight", std::to_string(lineHeight));
            }
        }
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
            return Utf8(Element(control)["value"]);
        return control.Caption();
    }

    void SetFont(TControl& control) override
    {
        if (!control.HandleAllocated() || control.Kind() == TControlKind::MenuItem
            || control.Kind() == TControlKind::MainMenu)
            return;
        val style = Element(control)["style"];
        style.set("font", ElementFont(control.Font()));
        ApplyTextColour(control);
    }

    void SetColor(TControl& control) override
    {
        if (control.HandleAllocated())
            ApplyColours(control);
    }
    void ColorsChanged(TControl& control) override
    {
        if (control.HandleAllocated())
            ApplyColours(control);
    }

    // The system's colours of the page's colour scheme now, light or dark
    // (the page's darkScheme).
    TColor ColorToRGB(TColor colour) override
    {
        return colour.IsSystem() ? SystemColour(colour.SystemKind(), Page().call<bool>("darkScheme")) : colour;
    }

    TSize TextExtent(const TControl& control, std::string_view text) override
    {
        // In the font the page draws it in: a control without one of its
        // own takes its window's from the page's styles.
        return Extent(control.TextFont(), text);
    }

    // The page lays out in CSS pixels, 96 to the inch whatever the screen:
    // the browser maps them onto the device's pixels. Its text, though, the
    // browser may draw larger than the page asks (the user's text zoom, or
    // a minimum font size above the design's): the control's font, at the
    // height the design gives it, drawn that much larger is what a screen
    // of as many more pixels per inch would draw.
    int PixelsPerInch(const TControl& control) override
    {
        const TFont& font = control.Font();
        if (font.Height <= 0)
            return DesignPixelsPerInch;
        const double factor = Page().call<double>("drawnSize", font.Height) / font.Height;
        const int asDrawn = static_cast<int>(std::lround(DesignPixelsPerInch * factor));
        if (asDrawn <= DesignPixelsPerInch)
            return DesignPixelsPerInch;
        // The layout grows by the ratio of the window font's text heights
        // at the two resolutions, whole pixels each, which may fall short
        // of the browser's factor (13 to 25 for twice the text): the
        // resolution is the first from there at which it does not, so that
        // no text of the program's is drawn smaller than the browser would.
        const double designHeight = Extent(font, "0").Height;
        TFont grown = font;
        for (int pixelsPerInch = asDrawn; pixelsPerInch < asDrawn + DesignPixelsPerInch / 4; ++pixelsPerInch) {
            grown.Height = WindowFontHeight(font.Height, pixelsPerInch);
            if (Extent(grown, "0").Height >= designHeight * factor - 0.01)
                return pixelsPerInch;
        }
        return asDrawn;
    }

    void Invalidate(TControl& control) override
    {
        if (control.HandleAllocated())
            Page().call<void>("invalidate", Element(control));
    }

    // The page's elements carry their roles and names themselves (a
    // section headed by its caption, a fieldset by its legend, a button
    // and a label by their text, an input by its label): a picture gets
    // its role and text alternative, a decoration is hidden, and a box
    // read in a group it does not lie in is described by that group.
    void SetAccessibility(TControl& control) override
    {
        if (!control.HandleAllocated())
            return;
        const TAccessibleInfo info = AccessibleInfo(control);
        val& element = Element(control);
        switch (info.Role) {
        case TAccessibleRole::Picture:
            element.call<void>("setAttribute", std::string("role"), std::string("img"));
            element.call<void>("setAttribute", std::string("aria-label"), info.Name);
            break;
        case TAccessibleRole::Decoration:
            element.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
            break;
        default: break;
        }
        if (info.LabelledBy)
            Element(*info.LabelledBy).set("htmlFor", ElementId(control));
        if (!info.Description.empty())
            element.call<void>("setAttribute", std::string("aria-description"), info.Description);
    }

    void SetFocus(TWinControl& control, TFocusCause cause) override
    {
        if (control.HandleAllocated())
            Page().call<void>("focus", Element(control), control.SelectsAllOnFocus(cause));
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
        FormActivated(form, false);
    }
    void CloseForm(TForm& form) override { form.CloseRequested(); }
    void SetWindowState(TForm&, TWindowState) override {}
    TWindowState WindowState(const TForm&) override { return TWindowState::wsNormal; }
    bool IsVisible(const TForm& form) override
    {
        return form.HandleAllocated() && !Element(form)["hidden"].as<bool>();
    }
    bool IsActive(const TForm& form) override
    {
        return Application && Application->ActiveForm() == &form && IsVisible(form);
    }
    // The part of the page the browser shows, in CSS pixels: the forms
    // take the arrangement it calls for, and again whenever it changes
    // (the page's bound workAreaChanged).
    TRect WorkArea(const TForm&) override
    {
        const val area = Page().call<val>("workArea");
        return {0, 0, area[0].as<int>(), area[1].as<int>()};
    }
    TSize NonClientSize(const TForm& form) override
    {
        const val frame = Frame(form);
        const int border = frame["border"].as<int>();
        const int height = 2 * border + frame["caption"].as<int>() + (form.Menu() ? frame["menu"].as<int>() : 0);
        return {2 * border, height};
    }
    int ScrollBarSize(const TForm& form) override { return Frame(form)["scrollBar"].as<int>(); }

    bool Rearranges() override { return true; }
    void FormArranged(TForm& form) override;
    void SetKeyboardHints(TEdit& box) override;

    // What the page reports: the form is the active one now (the page
    // marks it; `focusGiven`: by a focus the user put in it), or it was
    // hidden.
    void FormActivated(TForm& form, bool focusGiven);
    void FormHidden(TForm& form);

private:
    // A text's extent in a font as the program gives it. The same texts
    // are measured again and again while a window is laid out (a wrapped
    // text word by word), and a measurement costs a call into the page and
    // the canvas's font parsing: each is asked of the page once.
    TSize Extent(const TFont& font, std::string_view text)
    {
        std::string key = CssFont(font);
        key += '\n';
        key += text;
        const auto known = extents_.find(key);
        if (known != extents_.end())
            return known->second;
        const val extent = Page().call<val>("measure", CssFont(font), std::string(text));
        const TSize size{extent[0].as<int>(), extent[1].as<int>()};
        extents_.emplace(std::move(key), size);
        return size;
    }

    // Text extents by font and text (TextExtent). A font the page's styles
    // name is one of the system's faces, which a page cannot change.
    std::unordered_map<std::string, TSize> extents_;

    // What the page draws around a form's client area in its arrangement.
    static val Frame(const TForm& form)
    {
        return Page()["frames"][form.Arrangement() == TArrangement::Designed ? "designed" : "phone"];
    }

    // The colours the control is drawn in, as the components resolve them:
    // the face of a window, a group box, a button or an entry box (its own
    // colour or the one it lies on), a text's own colour unless it lets
    // what lies beneath show, and every text's colour. The page's styles
    // give none of these.
    void ApplyColours(TControl& control)
    {
        val style = Element(control)["style"];
        switch (control.Kind()) {
        case TControlKind::Form:
        case TControlKind::GroupBox:
        case TControlKind::Button:
        case TControlKind::Edit: style.set("backgroundColor", CssColour(control.BackgroundColor())); break;
        case TControlKind::Label:
        case TControlKind::StaticText:
            style.set("backgroundColor", static_cast<const TCustomLabel&>(control).Transparent()
                                             ? std::string("transparent")
                                             : CssColour(control.BackgroundColor()));
            break;
        default: return;
        }
        ApplyTextColour(control);
    }

    void ApplyTextColour(TControl& control)
    {
        const TControlKind kind = control.Kind();
        if (kind == TControlKind::Edit || kind == TControlKind::Label || kind == TControlKind::StaticText
            || kind == TControlKind::Form || kind == TControlKind::GroupBox || kind == TControlKind::Button)
            Element(control)["style"].set("color", CssColour(control.TextColor()));
    }
};

// The widgetset the program runs on, as the web one.
WebWidgetset& Web();

// Makes the functions the page calls (clicked, keyDown, focused...) known
// to it (WebPageEvents.cpp).
void BindPageEvents();

}  // namespace web
