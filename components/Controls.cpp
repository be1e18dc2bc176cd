/*
 * Keeps two separate trees: the owner decides who deletes a component, while the parent decides
 * whose font and colours a control inherits and where it comes in the tab order. Setters store the
 * new value first and pass it to the widgetset only once a native handle exists, so properties can
 * be set before that. Inherited fonts and colours are looked up through the parents at each call,
 * never cached. Focus changes are reported to the form at the top of the parent chain.
 */
#include "components/Controls.h"

#include <algorithm>

#include "components/Forms.h"
#include "components/TextColors.h"

TComponent::TComponent(TComponent* owner, std::string name) : owner_(owner), name_(std::move(name))
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents()
{
    // Deletes the newest first and reads the list again each time, so a component whose destructor
    // deletes others of the same owner does no harm.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // The component leaves the list in its own destructor.
        delete last;
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    // Looks only at components owned directly, not at what they own in turn; the match is
    // case-sensitive, and the earliest created wins among equal names.
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [name](const TComponent* c) { return c->Name() == name; });
    return found == components_.end() ? nullptr : *found;
}

TControl::TControl(TControlKind kind, TComponent* owner, std::string name, TWinControl* parent)
    : TComponent(owner, std::move(name)), kind_(kind), parent_(parent)
{
    if (parent_)
        parent_->controls_.push_back(this);
}

TControl::~TControl()
{
    // A control may be destroyed after the widgetset is gone, and then there is nothing left to
    // destroy the handle with.
    if (handle_ && HasWidgetset())
        Widgetset().DestroyHandle(*this);
    if (parent_)
        std::erase(parent_->controls_, this);
}

void TControl::CreateHandle()
{
    Widgetset().CreateHandle(*this);
}

TForm* TControl::ParentForm() const
{
    // A form without a parent finds itself; the result is null when the topmost control is not a
    // form.
    const TControl* control = this;
    while (control->parent_)
        control = control->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(const TRect& bounds)
{
    bounds_ = bounds;
    if (handle_)
        Widgetset().SetBounds(*this, bounds_);
}

void TControl::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (handle_)
        Widgetset().SetText(*this, caption_);
    // Runs with or without a handle, when the new caption is already stored.
    TextChanged();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    // Ends the inheritance: from here on TextFont stops at this control, for itself and for
    // children that follow it.
    parentFont_ = false;
    if (handle_)
        Widgetset().SetFont(*this);
    FontChanged();
}

const TFont& TControl::TextFont() const
{
    const TControl* control = this;
    // The topmost control's font is used even if it is marked as inheriting, since there is no
    // parent left to ask.
    while (control->ParentFont() && control->Parent())
        control = control->Parent();
    return control->Font();
}

TColor TControl::BackgroundColor() const
{
    // In high contrast every face is the system's; its themes give boxes
    // and buttons one colour.
    if (Widgetset().HighContrast())
        return Widgetset().ColorToRGB(clBtnFace);
    const TControl* control = this;
    while (control->ParentColor() && control->Parent())
        control = control->Parent();
    return Widgetset().ColorToRGB(control->Color());
}

TColor TControl::TextColor() const
{
    if (Widgetset().HighContrast())
        return Widgetset().ColorToRGB(clWindowText);
    const TColor colour = TextFont().Color;
    // Whether the colour is a system one is asked of the font's original value, not of the RGB
    // made from it.
    return ReadableTextColor(Widgetset().ColorToRGB(colour), BackgroundColor(), colour.IsSystem());
}

void TControl::SetColor(TColor colour)
{
    color_ = colour;
    parentColor_ = false;
    if (handle_)
        Widgetset().SetColor(*this);
}

void TControl::SetAccessibleName(std::string name)
{
    accessibleName_ = std::move(name);
    // The native control exists from the constructor on: it is told too.
    if (handle_)
        Widgetset().SetAccessibility(*this);
}

void TControl::SystemColorsChanged()
{
    if (handle_)
        Widgetset().ColorsChanged(*this);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

bool TControl::KeyDown(TKey, TShiftState, bool)
{
    return false;
}

void TControl::Paint(TCanvas&) {}

TWinControl::TWinControl(TControlKind kind, TComponent* owner, std::string name,
                         TWinControl* parent, bool tabStop)
    : TControl(kind, owner, std::move(name), parent), tabStop_(tabStop)
{
}

namespace {

// The window's own controls in tab order; those without one keep their
// order of creation after them.
std::vector<TWinControl*> ChildrenInTabOrder(const TWinControl& parent)
{
    std::vector<TWinControl*> children;
    for (TControl* control : parent.Controls())
        if (auto* child = dynamic_cast<TWinControl*>(control))
            children.push_back(child);
    std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
        // As unsigned, a tab order of -1 becomes the largest value and sorts last: 2, -1, 0 come
        // out as 0, 2, -1.
        const unsigned ao = static_cast<unsigned>(a->TabOrder());
        const unsigned bo = static_cast<unsigned>(b->TabOrder());
        return ao < bo;
    });
    return children;
}

}  // namespace

void TWinControl::TabOrderList(std::vector<TWinControl*>& list) const
{
    // Goes depth first, so a child's own controls come before its next sibling. A child that is no
    // tab stop is left out, but its descendants are still visited. The list is added to, not
    // cleared.
    for (TWinControl* child : ChildrenInTabOrder(*this)) {
        if (child->TabStop())
            list.push_back(child);
        child->TabOrderList(list);
    }
}

bool TWinControl::SelectsAllOnFocus(TFocusCause) const
{
    return false;
}

TWinControl* TWinControl::FindNextInGroup(const TWinControl* from, bool forward) const
{
    std::vector<TWinControl*> group;
    for (TWinControl* child : ChildrenInTabOrder(*this))
        if (child->TabStop())
            group.push_back(child);
    const auto at = std::find(group.begin(), group.end(), from);
    if (at == group.end() || group.size() < 2)
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(at - group.begin());
    // Wraps at both ends: among three, forward from 2 gives 3 % 3 = 0, and back from 0 gives (0 +
    // 3 - 1) % 3 = 2. The size is added before subtracting because the index is unsigned.
    return group[forward ? (i + 1) % group.size() : (i + group.size() - 1) % group.size()];
}

void TWinControl::SystemColorsChanged()
{
    TControl::SystemColorsChanged();
    // Parents first: a child's colours may be its parent's.
    for (TControl* child : controls_)
        child->SystemColorsChanged();
}

void TWinControl::SetFocus(TFocusCause cause)
{
    // The form learns of the new control before the widgetset is asked to move the focus.
    if (TForm* form = ParentForm())
        form->ControlEntered(this);
    Widgetset().SetFocus(*this, cause);
}

void TWinControl::Enter()
{
    // Records the control with the form as SetFocus does, but asks nothing of the widgetset.
    if (TForm* form = ParentForm())
        form->ControlEntered(this);
}
