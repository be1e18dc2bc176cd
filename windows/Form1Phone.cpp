// The main window arranged for a phone, at 96 pixels per inch: the same
// controls as Form1Description.cpp, placed down the screen's width. Every
// box and button is at least 44 pixels each way and every text 16 pixels
// high or more, for a finger and for a browser that would otherwise zoom
// in on a box it finds too small to read.
//
// Upright, one column: the greeting, the warning band with its sign, then
// each group box followed by the results its button writes, so that they
// show beside the button that was pressed. Turned, the greeting and the
// band across, and the two groups side by side, each above its results.
// Edit5 lies in GroupBox2's frame as in the designed window.
#include "windows/Unit1.h"

namespace {

using enum TTextFit;

// The window's width less a margin each side; the two halves of it, turned;
// and the same inside a group box's frame.
constexpr TEdge Start{0, 12};
constexpr TEdge End{100, -12};
constexpr TEdge LeftEnd{50, -6};
constexpr TEdge RightStart{50, 6};
constexpr TEdge InStart{0, 16};
constexpr TEdge InEnd{100, -16};
// The band's sign, and the warning's texts beside it.
constexpr TEdge SignStart{0, 12};
constexpr TEdge SignEnd{0, 53};
constexpr TEdge WarningStart{0, 65};

constexpr int Box = 44;     // an entry box's height
constexpr int Button = 48;  // a button's

}  // namespace

const TArrangementDescription Form1PhonePortrait{
    .MinWidth = 320,
    .FontHeight = 16,
    .BottomMargin = 24,
    .Places = {
        // name          left          right      below          gap  height font  through    padding fit  alignment
        {"StaticText1",  Start,        End,       nullptr,       12,  0,     22,   nullptr,   0, WordWrap, taCenter},
        {"StaticText2",  Start,        End,       "StaticText1", 8,   0},
        {"StaticText3",  Start,        End,       "StaticText2", 4,   0},
        {"StaticText4",  Start,        End,       "StaticText3", 0,   0,     16},
        // The band reaches below the warning's last line.
        {"Shape1",       {0, 0},       {100, 0},  "StaticText4", 12,  0,     0,    "Label10", 10},
        {"Image1",       SignStart,    SignEnd,   "StaticText4", 22,  41},
        {"Label9",       WarningStart, End,       "StaticText4", 22,  0,     16},
        {"Label10",      WarningStart, End,       "Label9",      4,   0,     16},
        {"GroupBox1",    Start,        End,       "Shape1",      16,  0,     0,    nullptr,   16},
        {"Label1",       InStart,      InEnd,     nullptr,       32,  0},
        {"Edit1",        InStart,      InEnd,     "Label1",      4,   Box},
        {"Label2",       InStart,      InEnd,     "Edit1",       12,  0},
        {"Edit2",        InStart,      InEnd,     "Label2",      4,   Box},
        {"Button1",      InStart,      InEnd,     "Edit2",       16,  Button},
        {"Label3",       Start,        End,       "GroupBox1",   16,  0},
        {"Edit3",        Start,        End,       "Label3",      4,   Box},
        {"Label8",       Start,        End,       "Edit3",       12,  0},
        {"Edit4",        Start,        End,       "Label8",      4,   Box},
        {"GroupBox2",    Start,        End,       "Edit4",       24,  0,     0,    nullptr,   16},
        {"Label4",       InStart,      InEnd,     nullptr,       32,  0},
        // The window's own box, in the group's frame where its first box is.
        {"Edit5",        {0, 28},      {100, -28}, "Label4",     4,   Box},
        {"Label5",       InStart,      InEnd,     "Edit5",       12,  0},
        {"Edit6",        InStart,      InEnd,     "Label5",      4,   Box},
        {"Button2",      InStart,      InEnd,     "Edit6",       16,  Button},
        {"Label6",       Start,        End,       "GroupBox2",   16,  0},
        {"Edit7",        Start,        End,       "Label6",      4,   Box},
        {"Label7",       Start,        End,       "Edit7",       12,  0},
        {"Edit8",        Start,        End,       "Label7",      4,   Box},
    },
};

const TArrangementDescription Form1PhoneLandscape{
    .MinWidth = 560,
    .FontHeight = 16,
    .BottomMargin = 24,
    .Places = {
        // name          left          right      below          gap  height font  through    padding fit  alignment
        {"StaticText1",  Start,        End,       nullptr,       8,   0,     22,   nullptr,   0, WordWrap, taCenter},
        {"StaticText2",  Start,        End,       "StaticText1", 4,   0},
        {"StaticText3",  Start,        End,       "StaticText2", 2,   0},
        {"StaticText4",  Start,        End,       "StaticText3", 0,   0,     16},
        {"Shape1",       {0, 0},       {100, 0},  "StaticText4", 8,   0,     0,    "Label10", 8},
        {"Image1",       SignStart,    SignEnd,   "StaticText4", 16,  41},
        {"Label9",       WarningStart, End,       "StaticText4", 16,  0,     16},
        {"Label10",      WarningStart, End,       "Label9",      2,   0,     16},
        {"GroupBox1",    Start,        LeftEnd,   "Shape1",      12,  0,     0,    nullptr,   16},
        {"Label1",       InStart,      InEnd,     nullptr,       32,  0},
        {"Edit1",        InStart,      InEnd,     "Label1",      4,   Box},
        {"Label2",       InStart,      InEnd,     "Edit1",       12,  0},
        {"Edit2",        InStart,      InEnd,     "Label2",      4,   Box},
        {"Button1",      InStart,      InEnd,     "Edit2",       16,  Button},
        {"Label3",       Start,        LeftEnd,   "GroupBox1",   16,  0},
        {"Edit3",        Start,        LeftEnd,   "Label3",      4,   Box},
        {"Label8",       Start,        LeftEnd,   "Edit3",       12,  0},
        {"Edit4",        Start,        LeftEnd,   "Label8",      4,   Box},
        {"GroupBox2",    RightStart,   End,       "Shape1",      12,  0,     0,    nullptr,   16},
        {"Label4",       InStart,      InEnd,     nullptr,       32,  0},
        {"Edit5",        {50, 22},     {100, -28}, "Label4",     4,   Box},
        {"Label5",       InStart,      InEnd,     "Edit5",       12,  0},
        {"Edit6",        InStart,      InEnd,     "Label5",      4,   Box},
        {"Button2",      InStart,      InEnd,     "Edit6",       16,  Button},
        {"Label6",       RightStart,   End,       "GroupBox2",   16,  0},
        {"Edit7",        RightStart,   End,       "Label6",      4,   Box},
        {"Label7",       RightStart,   End,       "Edit7",       12,  0},
        {"Edit8",        RightStart,   End,       "Label7",      4,   Box},
    },
};
