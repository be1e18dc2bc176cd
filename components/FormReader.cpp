// The one builder of windows: reads a form's description into the form,
// its controls and its menu, on whatever widgetset the program runs on.
#include <algorithm>
#include <functional>
#include <map>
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

    // Where the widgetset re-arranges windows for a small screen, that
    // takes the place of fitting the designed one to it. A window whose
    // designed size is its description's client area (not grown by its
    // content) knows before its controls are read whether it opens
    // arranged for a phone; then they are read straight into that
    // arrangement, never placed and measured as designed, and their texts
    // are first measured in the arrangement's font. The menu comes first
    // there: its bar is part of the designed size.
    const bool rearranges = Widgetset().Rearranges();
    const bool sizeFromDescription = rearranges && outerWidth_ <= 0;
    const TArrangementDescription* opensFor = nullptr;
    if (sizeFromDescription) {
        ReadMenu();
        designedOuter_ = OuterSizeNow();
        opensFor = ArrangementDescription(ArrangementFor(Widgetset().WorkArea(*this)));
        if (opensFor)
            SetFont(ArrangementFont(*opensFor));
    }
    ReadControls(scale_, !opensFor);
    if (!opensFor)
        ContinueLines();
    if (!sizeFromDescription)
        ReadMenu();

    // The first control of the tab cycle has the focus when the window
    // first becomes active.
    const std::vector<TWinControl*> cycle = TabCycle();
    Widgetset().SetTabOrder(*this, cycle);
    if (!cycle.empty())
        cycle.front()->SetFocus(TFocusCause::Other);

    if (!rearranges)
        FitWorkArea();
    if (!sizeFromDescription)
        designedOuter_ = OuterSizeNow();
    // The arrangement gives the boxes their hints and tells screen readers.
    if (!opensFor) {
        GiveKeyboardHints();
        TellScreenReaders();
    }
    Widgetset().FormCreated(*this);
    if (rearranges)
        WorkAreaChanged();
}

TSize TForm::OuterSizeNow() const
{
    const TSize frame = Widgetset().NonClientSize(*this);
    const TSize client = ClientSizeToShow(frame);
    return {client.Width + frame.Width, client.Height + frame.Height};
}

TFont TForm::ArrangementFont(const TArrangementDescription& arrangement) const
{
    TFont font = description_.Font;
    font.Height = scale_.Scale(arrangement.FontHeight);
    return font;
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
    // Where the widgetset re-arranges windows, the designed window at the
    // new scale decides the arrangement again: text grown past the work
    // area (a page's text zoom) takes the phone's, text shrunk back the
    // designed window.
    if (Widgetset().Rearranges()) {
        Arrange(TArrangement::Designed);
        const TSize frame = Widgetset().NonClientSize(*this);
        const TSize client = ClientSizeToShow(frame);
        designedOuter_ = {client.Width + frame.Width, client.Height + frame.Height};
        const TArrangement arrangement = ArrangementFor(Widgetset().WorkArea(*this));
        if (arrangement != TArrangement::Designed)
            Arrange(arrangement);
        return;
    }
    // The same reading as at creation, at the resolution of the screen the
    // form is on now, in the arrangement it has.
    if (const TArrangementDescription* phone = ArrangementDescription(arrangement_)) {
        scale_ = FitWindowFontToScreen(*this, description_.Font);
        PlaceForPhone(*phone);
        return;
    }
    PlaceAsDesigned();
    designedOuter_ = OuterSizeNow();
}

void TForm::PlaceAsDesigned()
{
    // The window font, then every place, size and own font; texts on one
    // line again, as designed.
    const TFormDescription& d = description_;
    scale_ = FitWindowFontToScreen(*this, d.Font);
    clientWidth_ = scale_.Scale(d.ClientWidth);
    clientHeight_ = scale_.Scale(d.ClientHeight);
    for (const TControlDescription& c : d.Controls) {
        if (auto* control = Find<TControl>(c.Name)) {
            PlaceControl(c, *control, scale_);
            if (auto* label = dynamic_cast<TCustomLabel*>(control)) {
                label->SetAlignment(c.Look.Alignment);
                if (label->TextFit() != TTextFit::OneLine)
                    label->SetTextFit(TTextFit::OneLine, 0);
                else
                    label->AdjustSize();
            }
        }
    }
    ContinueLines();
}

void TForm::ContinueLines()
{
    // A text placed just after another on the same line keeps after it
    // however wide the face draws the first: a face wider than the
    // design's would otherwise run the two together.
    const TFormDescription& d = description_;
    for (const TControlDescription& c : d.Controls) {
        if (!c.Look.Continues)
            continue;
        auto* text = Find<TControl>(c.Name);
        auto* before = Find<TControl>(c.Look.Continues);
        const auto described = std::find_if(d.Controls.begin(), d.Controls.end(), [&](const TControlDescription& o) {
            return std::string_view(o.Name) == c.Look.Continues;
        });
        if (!text || !before || described == d.Controls.end())
            throw std::logic_error(std::string("no text ") + c.Look.Continues + " for " + c.Name + " to continue");
        const TRect designed = scale_.Scale(c.Bounds);
        const int gap = designed.Left - scale_.Scale(described->Bounds).Right();
        const int left = std::max(designed.Left, before->BoundsRect().Right() + gap);
        if (left != text->Left())
            text->SetBounds({left, text->Top(), text->Width(), text->Height()});
    }
}

const TArrangementDescription* TForm::ArrangementDescription(TArrangement arrangement) const
{
    switch (arrangement) {
    case TArrangement::PhonePortrait: return description_.PhonePortrait;
    case TArrangement::PhoneLandscape: return description_.PhoneLandscape;
    case TArrangement::Designed: break;
    }
    return nullptr;
}

TArrangement TForm::ArrangementFor(const TRect& area) const
{
    const TArrangementDescription* portrait = description_.PhonePortrait;
    const TArrangementDescription* landscape = description_.PhoneLandscape;
    if (!portrait && !landscape)
        return TArrangement::Designed;
    const bool fitsWidth = designedOuter_.Width <= area.Width;
    const bool fitsHeight = designedOuter_.Height <= area.Height;
    const bool smallScreen = std::min(area.Width, area.Height) < SmallScreenSide;
    // The other windows go with the main one: on a screen that arranges it
    // for a phone, a window that would fit as designed would still come
    // with a desktop's small texts and targets.
    const TForm* main = Application ? Application->MainForm() : nullptr;
    const bool withMain = main && main != this && main->ArrangementFor(area) != TArrangement::Designed;
    if (fitsWidth && (fitsHeight || !smallScreen) && !withMain)
        return TArrangement::Designed;
    if (landscape && area.Width > area.Height && area.Width >= scale_.Scale(landscape->MinWidth))
        return TArrangement::PhoneLandscape;
    return portrait ? TArrangement::PhonePortrait : TArrangement::Designed;
}

void TForm::WorkAreaChanged()
{
    if (!Widgetset().Rearranges())
        return;
    const TArrangement arrangement = ArrangementFor(Widgetset().WorkArea(*this));
    // An arrangement for a phone follows every change of the width; the
    // designed one has nothing to follow.
    if (arrangement != arrangement_ || arrangement != TArrangement::Designed)
        Arrange(arrangement);
}

void TForm::Arrange(TArrangement arrangement)
{
    const TArrangementDescription* phone = ArrangementDescription(arrangement);
    arrangement_ = phone ? arrangement : TArrangement::Designed;
    if (phone) {
        PlaceForPhone(*phone);
    } else {
        outerWidth_ = description_.Width;
        outerHeight_ = description_.Height;
        autoScroll_ = description_.AutoScroll;
        fittedToWorkArea_ = false;
        PlaceAsDesigned();
    }
    GiveKeyboardHints();
    TellScreenReaders();
    Widgetset().FormArranged(*this);
}

void TForm::PlaceForPhone(const TArrangementDescription& arrangement)
{
    const TFormDescription& d = description_;
    const auto scaled = [this](int pixels) { return scale_.Scale(pixels); };
    SetFont(ArrangementFont(arrangement));
    const TRect area = Widgetset().WorkArea(*this);
    const TSize frame = Widgetset().NonClientSize(*this);
    clientWidth_ = std::max(scaled(arrangement.MinWidth), area.Width - frame.Width);
    outerWidth_ = 0;
    outerHeight_ = 0;
    fittedToWorkArea_ = false;

    const auto find = [this](const char* name) {
        auto* control = Find<TControl>(name);
        if (!control)
            throw std::logic_error(std::string("an arrangement names no control of the window: ") + name);
        return control;
    };
    // Each control's box in the form's client area, and the heights still
    // to find: those that reach down to controls placed after them.
    std::map<const TControl*, TRect> placed;
    std::map<const TControl*, const TPlaceDescription*> open;
    std::function<int(const TControl*)> bottomOf = [&](const TControl* control) {
        const auto at = placed.find(control);
        if (at == placed.end())
            throw std::logic_error("an arrangement places " + control->Name() + " after a control it leads");
        if (const auto pending = open.find(control); pending != open.end()) {
            const TPlaceDescription& place = *pending->second;
            open.erase(pending);
            int bottom = at->second.Top;
            if (place.Through) {
                bottom = bottomOf(find(place.Through));
            } else if (const auto* holder = dynamic_cast<const TWinControl*>(control)) {
                for (const TControl* child : holder->Controls())
                    bottom = std::max(bottom, bottomOf(child));
            }
            at->second.Height = bottom + scaled(place.Padding) - at->second.Top;
        }
        return at->second.Bottom();
    };

    for (const TPlaceDescription& place : arrangement.Places) {
        TControl* control = find(place.Name);
        const TWinControl* parent = control->Parent();
        if (parent != this && !placed.contains(parent))
            throw std::logic_error("an arrangement places " + control->Name() + " before its parent");
        const TRect box = parent == this ? TRect{0, 0, clientWidth_, 0} : placed.at(parent);
        const int left = MulDiv(box.Width, place.Left.Percent, 100) + scaled(place.Left.Pixels);
        const int right = MulDiv(box.Width, place.Right.Percent, 100) + scaled(place.Right.Pixels);
        const int top = place.Below ? bottomOf(find(place.Below)) - box.Top + scaled(place.Gap) : scaled(place.Gap);
        // Own fonts at the arrangement's height; the others follow the
        // window's.
        const auto described = std::find_if(d.Controls.begin(), d.Controls.end(), [&](const TControlDescription& c) {
            return std::string_view(c.Name) == place.Name;
        });
        if (described != d.Controls.end() && described->Look.Font) {
            TFont own = *described->Look.Font;
            own.Height = scaled(place.FontHeight ? place.FontHeight : own.Height);
            control->SetFont(own);
        } else if (place.FontHeight) {
            throw std::logic_error("an arrangement gives " + control->Name() + " a font it does not have");
        }
        control->SetBounds({left, top, right - left, scaled(place.Height)});
        if (auto* text = dynamic_cast<TCustomLabel*>(control)) {
            text->SetAlignment(place.Alignment);
            text->SetTextFit(place.Fit, right - left);
        } else if (place.Height == 0) {
            open[control] = &place;
        }
        placed[control] = {box.Left + left, box.Top + top, right - left, control->Height()};
    }
    for (const TControlDescription& c : d.Controls)
        if (!placed.contains(find(c.Name)))
            throw std::logic_error(std::string("an arrangement has no place for ") + c.Name);

    // The heights found last, and the client area down to the lowest
    // control.
    int bottom = 0;
    for (const auto& [control, box] : placed) {
        const int controlBottom = bottomOf(control);
        const TRect parent = control->Parent() == this ? TRect{} : placed.at(control->Parent());
        const TRect at{box.Left - parent.Left, box.Top - parent.Top, box.Width, box.Height};
        if (at != control->BoundsRect())
            const_cast<TControl*>(control)->SetBounds(at);
        if (control->Parent() == this)
            bottom = std::max(bottom, controlBottom);
    }
    clientHeight_ = bottom + scaled(arrangement.BottomMargin);
    // A sheet covers the screen whatever it holds.
    if (IsSheet())
        clientHeight_ = std::max(clientHeight_, area.Height - frame.Height);
}

bool TForm::IsSheet() const
{
    return arrangement_ != TArrangement::Designed && !IsMainForm();
}

void TForm::GiveKeyboardHints()
{
    for (TComponent* component : Components())
        if (auto* box = dynamic_cast<TEdit*>(component))
            Widgetset().SetKeyboardHints(*box);
}

namespace {

// A control's box in its form's client area.
TRect InForm(const TControl& control)
{
    TRect box = control.BoundsRect();
    for (const TWinControl* parent = control.Parent(); parent && parent->Parent(); parent = parent->Parent()) {
        box.Left += parent->Left();
        box.Top += parent->Top();
    }
    return box;
}

bool Holds(const TRect& outer, const TRect& inner)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right() <= outer.Right()
           && inner.Bottom() <= outer.Bottom();
}

}  // namespace

TGroupBox* TForm::GroupOf(const TEdit& box) const
{
    if (auto* group = dynamic_cast<TGroupBox*>(box.Parent()))
        return group;
    if (box.Parent() != this)
        return nullptr;
    // A box of the window's own that lies in a group's frame, as Edit5 in
    // GroupBox2's, is that group's to whoever sees it.
    const TRect at = InForm(box);
    for (TControl* control : Controls())
        if (auto* group = dynamic_cast<TGroupBox*>(control); group && Holds(InForm(*group), at))
            return group;
    return nullptr;
}

TForm::TEnterMove TForm::EnterMove(const TEdit& box) const
{
    if (arrangement_ == TArrangement::Designed)
        return {TEnterKey::None, nullptr};
    TGroupBox* group = GroupOf(box);
    if (!group)
        return {TEnterKey::None, nullptr};
    std::vector<const TEdit*> boxes;
    for (TComponent* component : Components())
        if (auto* other = dynamic_cast<const TEdit*>(component); other && GroupOf(*other) == group)
            boxes.push_back(other);
    std::stable_sort(boxes.begin(), boxes.end(), [](const TEdit* a, const TEdit* b) {
        const TRect ra = InForm(*a);
        const TRect rb = InForm(*b);
        return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
    });
    const auto at = std::find(boxes.begin(), boxes.end(), &box);
    if (at + 1 < boxes.end())
        return {TEnterKey::Next, const_cast<TEdit*>(*(at + 1))};
    for (TControl* control : group->Controls())
        if (auto* button = dynamic_cast<TButton*>(control))
            return {TEnterKey::Go, button};
    return {TEnterKey::None, nullptr};
}

bool TForm::KeyDown(TKey key, TShiftState shift, bool autoRepeat)
{
    if (key == TKey::Escape && shift.None() && !autoRepeat && IsSheet() && Visible()) {
        Close();
        return true;
    }
    return false;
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

void TForm::ReadControls(const TDesignScale& scale, bool placeAsDesigned)
{
    // Children of one parent stack in their order of creation, later ones
    // on top.
    for (const TControlDescription& d : description_.Controls) {
        TControl* control = CreateControl(d.Class, *this, d.Name, ParentNamed(d.Parent));
        const TControlLook& look = d.Look;
        auto* label = dynamic_cast<TCustomLabel*>(control);
        if (label)
            label->SetAlignment(look.Alignment);
        if (placeAsDesigned)
            PlaceControl(d, *control, scale);
        if (look.Color)
            control->SetColor(*look.Color);
        if (auto* winControl = dynamic_cast<TWinControl*>(control))
            winControl->SetTabOrder(d.TabOrder);
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            edit->SetKeyboard(look.Keyboard);
            edit->SetText(d.Text);
        } else if (!d.Text.empty())
            control->SetCaption(d.Text);
        if (label && placeAsDesigned)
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

void TForm::TellScreenReaders()
{
    // What each control is follows from its class, its texts, its label
    // and the group whose frame it lies in, so it is told once the
    // controls have their places.
    Widgetset().SetAccessibility(*this);
    for (const TControlDescription& d : description_.Controls)
        Widgetset().SetAccessibility(*Find<TControl>(d.Name));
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
