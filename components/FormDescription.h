// A window as data: its properties, its controls and its menu, all at the
// design resolution of 96 pixels per inch, read by one builder
// (FormReader.cpp) on every platform. Each window of the program is one
// such description (windows/Form1Description.cpp, Form2Description.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "components/Controls.h"

// bsSizeable: a sizing frame; bsSingle: a fixed border that cannot be
// dragged to another size but still maximises.
enum TFormBorderStyle { bsSizeable, bsSingle };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TControlClass { GroupBox, Label, StaticText, Button, Edit, Shape, Image };

// What a control has of its own beyond place, order and text; anything
// left out keeps the class's default.
struct TControlLook {
    // A background colour of its own (ParentColor off).
    std::optional<TColor> Color = {};
    // A font of its own (ParentFont off); its height is scaled with the layout.
    std::optional<TFont> Font = {};
    // A label or static text: how its text lies in its box.
    TAlignment Alignment = taLeftJustify;
    // A label: the control it heads, which screen readers name after it.
    const char* Heads = nullptr;
    // The handler of a click, by its name in the window's class.
    const char* OnClick = nullptr;
    // An image: the stored picture file it shows, and whether the
    // picture's background colour is left undrawn.
    const char* Picture = nullptr;
    bool Transparent = false;
    // A shape: its fill, and whether it has an outline.
    TColor BrushColor = clWhite;
    bool PenVisible = true;
    // What a screen reader says for a control without a text of its own.
    const char* AccessibleName = nullptr;
};

struct TControlDescription {
    const char* Name;
    TControlClass Class;
    // The control it lies in, or "" for the window itself.
    const char* Parent;
    // Left, top, width, height in the parent's client area; a label's and
    // a static text's size follows its text.
    TRect Bounds;
    // Its place in the parent's tab order, or -1 for a control without one
    // (shapes, labels, images). Whether Tab stops there is the class's
    // rule: buttons and entry boxes only.
    int TabOrder;
    // The caption, or an entry box's text.
    std::string Text;
    TControlLook Look = {};
};

struct TMenuItemDescription {
    const char* Name;
    // As stored: access keys are given by the menu (Menus.h).
    std::string Caption;
    const char* OnClick = nullptr;
    std::vector<TMenuItemDescription> Items = {};
};

struct TFormDescription {
    const char* Name;
    std::string Caption;
    // The outer top-left corner on the screen, frame included.
    int Left;
    int Top;
    // The client area (below the menu bar), or 0 when the outer size is
    // given instead and the client area follows from the frame.
    int ClientWidth;
    int ClientHeight;
    int Width;
    int Height;
    TFormBorderStyle BorderStyle;
    bool AutoScroll;
    // The window font; every control without a font of its own uses it.
    TFont Font;
    // In their order of creation: later ones lie on top of earlier ones.
    std::vector<TControlDescription> Controls;
    const char* MenuName = nullptr;
    std::vector<TMenuItemDescription> Menu = {};
};
