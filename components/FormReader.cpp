// The one builder of windows: reads a form's description into the form,
// its controls and its menu, on whatever widgetset the program runs on.
#include <algorithm>
#include <stdexcept>

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"

namespace {

// The window font's character height in pixels at 96 pixels per inch.
TDesignScale FitWindowFontToScreen(TForm& form, TFont font)
{
    // The text height is measured on the fonts as the window gets them:
    // the platform may draw a face by another one.
    form.SetFont(font);
    const int pixelsPerInch = Widgetset().PixelsPerInch(form);
    if (pixelsPerInch == DesignPixelsPerInch)
        return {};
    const int designTextHeight = Widgetset().TextExtent(form, "0").Height;
    font.Height = WindowFontHeight(font.Height, pixelsPerInch);
    form.SetFont(font);
    const int screenTextHeight = Widgetset().TextExtent(form, "0").Height;
    return {screenTextHeight, designTextHeight};
}

TControl* CreateControl(TControlClass kind, TForm& owner, const char* name, TWinControl* parent)
{
    switch (kind) {
    case TControlClass::GroupBox: return new TGroupBox(&owner, name, parent);
    case TControlClass::Label: return new TLabel(&owner, name, parent);
    case TControlClass::StaticText: return new TStaticText(&owner, name, parent);
    case TControlClass::Button: return new TButton(&owner, name, parent);
    case TControlClass::Edit: return new TEdit(&owner, name, parent);
    case TControlClass::Shape: return new TShape(&owner, name, parent);
    case TControlClass::Image: return new TImage(&owner, name, parent);
    }
    throw std::logic_error("unknown control class");
}

}  // namespace

void TForm::ReadDescription()
{
    const TFormDescription& d = description_;
    SetCaption(d.Caption);
    designedLeft_ = d.Left;
    designedTop_ = d.Top;
    borderStyle_ = d.BorderStyle;
    autoScroll_ = d.AutoScroll;
    outerWidth_ = d.Width;
    outerHeight_ = d.Height;
    CreateHandle();

    // The window font grows with the screen's resolution; the layout
    // follows when the text height changes with it.
    scale_ = FitWindowFontToScreen(*this, d.Font);
    clientWidth_ = scale_.Scale(d.ClientWidth);
    clientHeight_ = scale_.Scale(d.ClientHeight);

    ReadControls(scale_);
    ReadMenu();

    // The first control of the tab cycle has the focus when the window
    // first becomes active.
    const std::vector<TWinControl*> cycle = TabCycle();
    Widgetset().SetTabOrder(*this, cycle);
    if (!cycle.empty())
        cycle.front()->SetFocus(TFocusCause::Other);

    FitWorkArea();
    Widgetset().FormCreated(*this);
}

void TForm::PlaceControl(const TControlDescription& d, TControl& control, const TDesignScale& scale)
{
    TRect bounds = scale.Scale(d.Bounds);
    // A text keeps its left and top and takes its size from its text.
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    if (label) {
        bounds.Width = 0;
        bounds.Height = 0;
    }
    control.SetBounds(bounds);
    if (d.Look.Font) {
        TFont font = *d.Look.Font;
        font.Height = scale.Scale(font.Height);
        control.SetFont(font);
    }
}

void TForm::ScaleToScreen()
{
    // The same reading as at creation, at the resolution of the screen the
    // form is on now: the window font, then every place, size and own font.
    const TFormDescription& d = description_;
    scale_ = FitWindowFontToScreen(*this, d.Font);
    clientWidth_ = scale_.Scale(d.ClientWidth);
    clientHeight_ = scale_.Scale(d.ClientHeight);
    for (const TControlDescription& c : d.Controls) {
        if (auto* control = Find<TControl>(c.Name)) {
            PlaceControl(c, *control, scale_);
            if (auto* label = dynamic_cast<TCustomLabel*>(control))
                label->AdjustSize();
        }
    }
}

void TForm::FitWorkArea()
{
    // A window that scales with a screen too small for it (200 % on a
    // laptop's 1366 x 768) would leave controls where no one can reach
    // them. It takes the work area's size instead, and scroll bars, as the
    // author window does when it is made smaller than its controls. (Qt's
    // scale factor is one for the whole program and fixed before any window
    // is made; see docs/hidpi.md.)
    if (autoScroll_)
        return;
    const TRect area = Widgetset().WorkArea(*this);
    if (area.Empty())
        return;
    const TSize extra = Widgetset().NonClientSize(*this);
    const int width = clientWidth_ + extra.Width;
    const int height = clientHeight_ + extra.Height;
    // A scroll bar on one side takes room from the other.
    const int bar = Widgetset().ScrollBarSize(*this);
    bool tall = height > area.Height;
    bool wide = width > area.Width;
    tall = tall || (wide && height + bar > area.Height);
    wide = wide || (tall && width + bar > area.Width);
    if (!tall && !wide)
        return;
    autoScroll_ = true;
    fittedToWorkArea_ = true;
    outerWidth_ = std::min(width + (tall ? bar : 0), area.Width);
    outerHeight_ = std::min(height + (wide ? bar : 0), area.Height);
}

TWinControl* TForm::ParentNamed(const char* name)
{
    if (!name || !*name)
        return this;
    auto* parent = dynamic_cast<TWinControl*>(FindComponent(name));
    if (!parent)
        throw std::logic_error(std::string("no parent control ") + name);
    return parent;
}

void TForm::ReadControls(const TDesignScale& scale)
{
    // Children of one parent stack in their order of creation, later ones
    // on top.
    for (const TControlDescription& d : description_.Controls) {
        TControl* control = CreateControl(d.Class, *this, d.Name, ParentNamed(d.Parent));
        const TControlLook& look = d.Look;
        auto* label = dynamic_cast<TCustomLabel*>(control);
        if (label)
            label->SetAlignment(look.Alignment);
        PlaceControl(d, *control, scale);
        if (look.Color)
            control->SetColor(*look.Color);
        if (auto* winControl = dynamic_cast<TWinControl*>(control))
            winControl->SetTabOrder(d.TabOrder);
        if (auto* edit = dynamic_cast<TEdit*>(control))
            edit->SetText(d.Text);
        else if (!d.Text.empty())
            control->SetCaption(d.Text);
        if (label)
            label->AdjustSize();
        if (auto* shape = dynamic_cast<TShape*>(control)) {
            shape->SetBrushColor(look.BrushColor);
            shape->SetPenVisible(look.PenVisible);
        }
        if (auto* image = dynamic_cast<TImage*>(control)) {
            // Only the header is read here; a photograph is decoded when it
            // is first painted.
            if (look.Picture)
                image->Picture()->LoadFromStored(look.Picture);
            image->SetTransparent(look.Transparent);
        }
        if (look.AccessibleName)
            control->SetAccessibleName(look.AccessibleName);
    }
    // A label that heads a control names it to screen readers.
    for (const TControlDescription& d : description_.Controls)
        if (d.Look.Heads)
            if (auto* label = Find<TLabel>(d.Name))
                label->SetFocusControl(Find<TWinControl>(d.Look.Heads));
}

namespace {

void ReadMenuItems(TForm& form, TControl* parent, const std::vector<TMenuItemDescription>& items)
{
    for (const TMenuItemDescription& d : items) {
        auto* item = new TMenuItem(&form, d.Name, parent, d.Caption);
        ReadMenuItems(form, item, d.Items);
    }
}

}  // namespace

void TForm::ReadMenu()
{
    if (!description_.MenuName)
        return;
    menu_ = new TMainMenu(this, description_.MenuName, this);
    ReadMenuItems(*this, menu_, description_.Menu);
    menu_->AssignAccessKeys();
}
