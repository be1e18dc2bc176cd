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

// The keyboard an entry box asks for where the screen brings its own (a
// phone's): letters, or the keypad for signed decimal numbers.
enum class TEditKeyboard { Text, Decimal };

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
    // A text that goes on with the line of the text named here: it keeps
    // at least its designed distance from that text's end, however much
    // wider than the design's the face draws the other.
    const char* Continues = nullptr;
    // An entry box: the keyboard it asks for.
    TEditKeyboard Keyboard = TEditKeyboard::Text;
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

// ---- Arrangements for small screens ----------------------------------
//
// A window may come with other arrangements of the same controls for a
// screen its designed one does not fit (a phone upright or turned): each
// control gets another place, size and font height, and the places follow
// the screen's width. The form chooses among them (Forms.h), on a widgetset
// that offers it.

// An edge at a share of the parent's client width, in hundredths, plus
// pixels: {0, 8} is 8 pixels from the left, {100, -8} 8 from the right,
// {50, 4} 4 right of the middle.
struct TEdge {
    int Percent;
    int Pixels;
};

// How a text fills the width of its place: on one line, as designed;
// broken into lines at its blanks (a word wider than the place where it
// must); or cut at the place's end (a rule drawn with dashes).
enum class TTextFit { OneLine, WordWrap, CutToWidth };

struct TPlaceDescription {
    const char* Name;
    TEdge Left;
    TEdge Right;
    // The top: `Gap` pixels below the bottom of the control named `Below`
    // (any control of the window placed before this one, in whatever
    // parent), or `Gap` pixels from the parent's top when none is named.
    const char* Below;
    int Gap;
    // The height in pixels. 0: a text's lines; a group box or a shape
    // reaches down to `Through` (a group box: by default its lowest own
    // control) and `Padding` pixels beyond.
    int Height;
    // A control with a font of its own: that font's height here (0: the
    // designed one). The others take the arrangement's window font.
    int FontHeight = 0;
    const char* Through = nullptr;
    int Padding = 0;
    // A text: how it fills the width, and how it lies in it.
    TTextFit Fit = TTextFit::WordWrap;
    TAlignment Alignment = taLeftJustify;
};

struct TArrangementDescription {
    // The narrowest client area it is laid out for; on a wider one every
    // edge moves by its share.
    int MinWidth;
    // The window font's height.
    int FontHeight;
    // Room left below the lowest control.
    int BottomMargin;
    // Every control of the window, each once; a parent before the
    // controls it holds, and a control before any placed below it.
    std::vector<TPlaceDescription> Places;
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
    // For a screen the designed window does not fit: upright (one column)
    // and turned (wider than tall); none keeps the designed window.
    const TArrangementDescription* PhonePortrait = nullptr;
    const TArrangementDescription* PhoneLandscape = nullptr;
};
