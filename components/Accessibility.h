// What a screen reader learns of each control, stated once here for every
// platform from what the window descriptions say: its role, its name, a
// description, the label that names it and the group it is read in. A
// widgetset only gives this in its platform's terms (Qt's accessible roles
// and relations, the page's ARIA, a window's text under Windows).
#pragma once

#include <string>

class TControl;
class TWinControl;

enum class TAccessibleRole {
    Window,      // a form, named by its caption
    Group,       // a group box, named by its caption
    Label,       // a label's text; it may name an entry box
    Text,        // a static text
    Button,      // a push button, named by its caption
    Entry,       // an entry box (the result boxes too: they stay editable)
    Picture,     // an image with a text alternative, read as a picture
    Decoration,  // a shape, or an image that a text beside it already says
    MenuBar,
    MenuItem,
};

struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::Decoration;
    // What is said for the control: its own accessible name, else the
    // caption of the label that heads it, else its caption.
    std::string Name;
    // Said after the name: the caption of the group a control is read in
    // when the control lies in the group's frame without being inside the
    // group box (the modulus box, which belongs to the window).
    std::string Description;
    const TControl* LabelledBy = nullptr;
    // The group box the control belongs to, or null for the window's own.
    const TWinControl* Group = nullptr;
};

TAccessibleInfo AccessibleInfo(const TControl& control);
