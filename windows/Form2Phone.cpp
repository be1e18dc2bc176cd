// The author window arranged for a phone, at 96 pixels per inch: the same
// controls as Form2Description.cpp, as a sheet over the whole screen.
// Upright, the portrait, the name and the button that closes the window
// head one column of the card's lines in the order they are read, each
// caption of a contact beside its value; turned, the portrait, the name
// and the button stand in a column at the left of the card's lines. The
// button is in view when the window opens, as the focus is on it. Texts
// are 16 pixels high or more, the name 20.
#include "windows/Unit2.h"

namespace {

using enum TTextFit;

constexpr TEdge Start{0, 16};
constexpr TEdge End{100, -16};
// A contact's caption, and its value beside it.
constexpr TEdge CaptionEnd{0, 104};
constexpr TEdge ValueStart{0, 112};

constexpr int Button = 48;

}  // namespace

const TArrangementDescription Form2PhonePortrait{
    .MinWidth = 320,
    .FontHeight = 16,
    .BottomMargin = 24,
    .Places = {
        // name           left         right        below           gap  height font  through  padding fit  alignment
        {"Image1",        {50, -64},   {50, 65},    nullptr,        16,  129},
        {"StaticText1",   Start,       End,         "Image1",       12,  0,     20,   nullptr, 0, WordWrap, taCenter},
        {"Button1",       Start,       End,         "StaticText1",  16,  Button},
        {"StaticText2",   Start,       End,         "Button1",      16,  0,     16},
        {"StaticText8",   Start,       End,         "StaticText2",  4,   0,     16},
        {"StaticText3",   Start,       End,         "StaticText8",  4,   0,     16},
        {"StaticText7",   Start,       End,         "StaticText3",  12,  0,     16},
        {"StaticText6",   Start,       End,         "StaticText7",  4,   0,     16},
        {"StaticText5",   Start,       End,         "StaticText6",  4,   0,     16},
        {"StaticText4",   Start,       End,         "StaticText5",  4,   0,     16},
        // The rule of dashes, as far as the width goes.
        {"StaticText9",   Start,       End,         "StaticText4",  8,   0,     0,    nullptr, 0, CutToWidth},
        {"StaticText10",  Start,       CaptionEnd,  "StaticText9",  8,   0,     16},
        {"StaticText12",  ValueStart,  End,         "StaticText9",  8,   0},
        {"StaticText13",  Start,       CaptionEnd,  "StaticText12", 8,   0,     16},
        {"StaticText11",  ValueStart,  End,         "StaticText12", 8,   0},
        {"StaticText14",  Start,       CaptionEnd,  "StaticText11", 8,   0,     16},
        {"StaticText15",  ValueStart,  End,         "StaticText11", 8,   0},
        {"StaticText16",  Start,       End,         "StaticText15", 16,  0},
    },
};

namespace {

// Turned: the column of the portrait, the name and the button, and the
// card's lines beside it.
constexpr TEdge AsideEnd{0, 236};
constexpr TEdge CardStart{0, 252};
constexpr TEdge CardValueStart{0, 348};
constexpr TEdge CardCaptionEnd{0, 340};

}  // namespace

const TArrangementDescription Form2PhoneLandscape{
    .MinWidth = 560,
    .FontHeight = 16,
    .BottomMargin = 24,
    .Places = {
        // name           left            right           below           gap  height font  through  padding fit  alignment
        {"Image1",        {0, 62},        {0, 191},       nullptr,        16,  129},
        {"StaticText1",   Start,          AsideEnd,       "Image1",       12,  0,     20,   nullptr, 0, WordWrap, taCenter},
        {"Button1",       Start,          AsideEnd,       "StaticText1",  16,  Button},
        {"StaticText2",   CardStart,      End,            nullptr,        16,  0,     16},
        {"StaticText8",   CardStart,      End,            "StaticText2",  4,   0,     16},
        {"StaticText3",   CardStart,      End,            "StaticText8",  4,   0,     16},
        {"StaticText7",   CardStart,      End,            "StaticText3",  12,  0,     16},
        {"StaticText6",   CardStart,      End,            "StaticText7",  4,   0,     16},
        {"StaticText5",   CardStart,      End,            "StaticText6",  4,   0,     16},
        {"StaticText4",   CardStart,      End,            "StaticText5",  4,   0,     16},
        {"StaticText9",   CardStart,      End,            "StaticText4",  8,   0,     0,    nullptr, 0, CutToWidth},
        {"StaticText10",  CardStart,      CardCaptionEnd, "StaticText9",  8,   0,     16},
        {"StaticText12",  CardValueStart, End,            "StaticText9",  8,   0},
        {"StaticText13",  CardStart,      CardCaptionEnd, "StaticText12", 8,   0,     16},
        {"StaticText11",  CardValueStart, End,            "StaticText12", 8,   0},
        {"StaticText14",  CardStart,      CardCaptionEnd, "StaticText11", 8,   0,     16},
        {"StaticText15",  CardValueStart, End,            "StaticText11", 8,   0},
        {"StaticText16",  CardStart,      End,            "StaticText15", 16,  0},
    },
};
