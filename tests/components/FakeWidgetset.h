// A widgetset without a screen: it keeps what the components tell it and
// measures texts by a fixed rule, so that the components' own rules can
// be checked without any toolkit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "components/Accessibility.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/Utf8.h"

struct FakeControl {
    TRect bounds;
    std::string text;
    bool visible = false;
    TWindowState state = TWindowState::wsNormal;
    // What a screen reader was last told of the control.
    std::optional<TAccessibleInfo> accessible;
    // An entry box's keyboard hints, as last given.
    TEditKeyboard keyboard = TEditKeyboard::Text;
    TEnterKey enterKey = TEnterKey::None;
    // The colours the control was last told to be drawn in again
    // (ColorsChanged), and how often it was asked to paint again.
    std::optional<TColor> background;
    std::optional<TColor> textColour;
    int invalidated = 0;
};

class FakeWidgetset : public TWidgetset {
public:
    // Every character is 6 pixels wide; a line is the font's height plus 2.
    static constexpr int CharWidth = 6;

    int pixelsPerInch = 96;
    std::string programPath = "/usr/bin/CONVERSOR.bin";
    std::map<const TControl*, FakeControl> controls;
    std::vector<TWinControl*> tabCycle;
    TWinControl* focused = nullptr;
    TFocusCause focusCause = TFocusCause::Other;
    bool selectedAll = false;  // the last focus selected the whole text
    TForm* active = nullptr;
    std::vector<std::string> boxes;  // caption and text of each error box
    std::vector<std::string> calls;  // form operations, in order
    bool quit = false;
    // The font of every text measured, with the window it is in.
    struct TMeasured {
        std::string form;
        std::string face;
        int height;
        bool bold;
    };
    std::vector<TMeasured> measured;

    FakeControl& Of(const TControl* control) { return controls[control]; }

    std::string ProgramPath() override { return programPath; }
    std::string LowerCase(std::string_view text) override
    {
        std::string lower(text);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }
    TWindowState StartState() override { return TWindowState::wsNormal; }
    int RunLoop() override { return 0; }
    void Quit() override { quit = true; }
    void QueueCall(std::function<void()> call) override { call(); }
    void ShowErrorBox(const std::string& caption, const std::string& text) override
    {
        boxes.push_back(caption + "|" + text);
        // The box takes the focus while it is open.
        focused = nullptr;
        active = nullptr;
    }
    void CancelMouseMode() override {}

    void CreateHandle(TControl& control) override
    {
        control.SetHandle(&control);
        Of(&control).bounds = control.BoundsRect();
    }
    void DestroyHandle(TControl& control) override { controls.erase(&control); }
    void FormCreated(TForm&) override {}
    void SetBounds(TControl& control, const TRect& bounds) override { Of(&control).bounds = bounds; }
    void SetText(TControl& control, std::string_view text) override { Of(&control).text = text; }
    std::string GetText(const TControl& control) override { return Of(&control).text; }
    void SetFont(TControl&) override {}
    void SetColor(TControl&) override {}
    void ColorsChanged(TControl& control) override
    {
        Of(&control).background = control.BackgroundColor();
        Of(&control).textColour = control.TextColor();
    }
    // The system colours of a light palette, unless a test sets others.
    std::map<TColor::System, TColor> systemColours{{TColor::System::BtnFace, TColor::Rgb(240, 240, 240)},
                                                   {TColor::System::InfoBk, TColor::Rgb(255, 255, 225)},
                                                   {TColor::System::WindowText, clBlack}};
    TColor ColorToRGB(TColor colour) override
    {
        return colour.IsSystem() ? systemColours.at(colour.SystemKind()) : colour;
    }
    bool highContrast = false;
    bool HighContrast() override { return highContrast; }
    TSize TextExtent(const TControl& control, std::string_view text) override
    {
        int characters = 0;
        for (std::size_t at = 0; at < text.size(); at += Utf8CharLength(text, at))
            ++characters;
        const TFont& font = FontOf(control);
        const TForm* form = control.ParentForm();
        measured.push_back({form ? form->Name() : std::string(), font.Name, font.Height, font.Bold});
        return {CharWidth * characters, font.Height + 2};
    }
    int PixelsPerInch(const TControl&) override { return pixelsPerInch; }
    void Invalidate(TControl& control) override
    {
        if (control.HandleAllocated())
            ++Of(&control).invalidated;
    }
    void SetAccessibility(TControl& control) override { Of(&control).accessible = AccessibleInfo(control); }
    void SetFocus(TWinControl& control, TFocusCause cause) override
    {
        focused = &control;
        focusCause = cause;
        selectedAll = control.SelectsAllOnFocus(cause);
        control.Enter();
    }
    void SetTabOrder(TForm&, const std::vector<TWinControl*>& cycle) override { tabCycle = cycle; }

    void ShowForm(TForm& form, TWindowState state) override
    {
        Of(&form).visible = true;
        Of(&form).state = state;
        Activate(form);
    }
    void HideForm(TForm& form) override
    {
        calls.push_back("hide " + form.Name());
        Of(&form).visible = false;
        if (active == &form)
            active = nullptr;
    }
    void ShowFormInactive(TForm& form) override
    {
        calls.push_back("show inactive " + form.Name());
        Of(&form).visible = true;
    }
    void BringToFront(TForm& form) override { calls.push_back("raise " + form.Name()); }
    void ActivateForm(TForm& form) override
    {
        calls.push_back("activate " + form.Name());
        Activate(form);
    }
    void CloseForm(TForm& form) override { form.CloseRequested(); }
    void SetWindowState(TForm& form, TWindowState state) override
    {
        const bool was = Of(&form).state == TWindowState::wsMinimized;
        Of(&form).state = state;
        form.WindowStateChanged(was, state == TWindowState::wsMinimized);
    }
    TWindowState WindowState(const TForm& form) override { return Of(&form).state; }
    bool IsVisible(const TForm& form) override { return Of(&form).visible; }
    bool IsActive(const TForm& form) override { return active == &form; }
    TRect workArea{0, 0, 1280, 1024};
    TRect WorkArea(const TForm&) override { return workArea; }
    // A frame of 4 pixels, a title bar of 20 and a menu bar of 20; in an
    // arrangement for a phone no frame, and bars of 44.
    TSize NonClientSize(const TForm& form) override
    {
        if (form.Arrangement() != TArrangement::Designed)
            return {0, 44 + (form.Menu() ? 44 : 0)};
        return {8, 28 + (form.Menu() ? 20 : 0)};
    }
    int ScrollBarSize(const TForm&) override { return 16; }

    // Off, as on the desktop, unless a test turns it on.
    bool rearranges = false;
    bool Rearranges() override { return rearranges; }
    void FormArranged(TForm& form) override { calls.push_back("arranged " + form.Name()); }
    void SetKeyboardHints(TEdit& box) override
    {
        Of(&box).keyboard = box.Keyboard();
        Of(&box).enterKey = box.EnterKey();
    }

private:
    // The font a control draws with: its own, or its form's.
    static const TFont& FontOf(const TControl& control)
    {
        if (control.ParentFont() && control.ParentForm() && &control != control.ParentForm())
            return control.ParentForm()->Font();
        return control.Font();
    }

    void Activate(TForm& form)
    {
        // The platform only reports the activation: where the focus goes
        // then is the components' rule.
        active = &form;
        form.Activated();
    }
};
