/*
 * Gathers what a screen reader is told of one control into a single value, worked out afresh at
 * each call. The role comes first, because the choice of name depends on it; the group comes from
 * the parents or, failing that, from the geometry of the siblings. The result points at the label
 * and group box without owning them, so it must not outlive those controls.
 */
#include "components/Accessibility.h"

#include "components/Controls.h"

namespace {

TAccessibleRole RoleOf(const TControl& control)
{
    switch (control.Kind()) {
    case TControlKind::Form: return TAccessibleRole::Window;
    case TControlKind::GroupBox: return TAccessibleRole::Group;
    case TControlKind::Label: return TAccessibleRole::Label;
    case TControlKind::StaticText: return TAccessibleRole::Text;
    case TControlKind::Button: return TAccessibleRole::Button;
    case TControlKind::Edit: return TAccessibleRole::Entry;
    // A picture says something only where the window gives it words: the
    // warning sign repeats the warning's text and stays silent.
    case TControlKind::Image:
        return control.AccessibleName().empty() ? TAccessibleRole::Decoration : TAccessibleRole::Picture;
    case TControlKind::Shape: return TAccessibleRole::Decoration;
    case TControlKind::MainMenu: return TAccessibleRole::MenuBar;
    case TControlKind::MenuItem: return TAccessibleRole::MenuItem;
    }
    // Reached only by a kind without a case above; as a decoration it takes no name from its
    // caption.
    return TAccessibleRole::Decoration;
}

bool Contains(const TRect& outer, const TRect& inner)
{
    // Touching edges count as inside: an outer box with Left 10 and Width 100 holds an inner one
    // ending at 110.
    return inner.Left >= outer.Left && inner.Top >= outer.Top &&
           inner.Left + inner.Width <= outer.Left + outer.Width &&
           inner.Top + inner.Height <= outer.Top + outer.Height;
}

// The group box a control lies in: one of its parents, else a group box
// beside it whose frame holds it whole.
const TWinControl* GroupOf(const TControl& control)
{
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (parent->Kind() == TControlKind::GroupBox)
            return parent;
    if (control.Kind() == TControlKind::GroupBox || !control.Parent())
        return nullptr;
    // Where several frames hold the control, the first in the parent's list wins. The cast relies
    // on the GroupBox kind being given only to TWinControl objects.
    for (const TControl* sibling : control.Parent()->Controls())
        if (sibling->Kind() == TControlKind::GroupBox && Contains(sibling->BoundsRect(), control.BoundsRect()))
            return static_cast<const TWinControl*>(sibling);
    return nullptr;
}

bool IsInside(const TControl& control, const TWinControl& group)
{
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (parent == &group)
            return true;
    return false;
}

}  // namespace

TAccessibleInfo AccessibleInfo(const TControl& control)
{
    TAccessibleInfo info;
    info.Role = RoleOf(control);
    info.LabelledBy = control.LabelledBy();
    // An entry or decoration with neither its own name nor a label keeps an empty name; its
    // caption is not used.
    if (!control.AccessibleName().empty())
        info.Name = control.AccessibleName();
    else if (info.LabelledBy)
        info.Name = info.LabelledBy->Caption();
    else if (info.Role != TAccessibleRole::Entry && info.Role != TAccessibleRole::Decoration)
        info.Name = control.Caption();
    info.Group = GroupOf(control);
    if (info.Group && !IsInside(control, *info.Group))
        info.Description = info.Group->Caption();
    return info;
}
