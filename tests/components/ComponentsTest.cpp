// The components' own rules, the same on every widgetset, checked on a
// widgetset without a screen: the windows as their descriptions make
// them, the tab cycle, the keys of a button, the menu's access keys, the
// error guard, and the close and minimise rules.
#include <gtest/gtest.h>

#include <sstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/ErrorBoxText.h"
#include "components/TextColors.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "components/Utf8.h"
#include "tests/components/FakeWidgetset.h"
#include "tests/components/ProgramWindows.h"
#include "tests/behaviours/BehavioursTable.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

namespace {

class Components : public ::testing::Test {
protected:
    explicit Components(int pixelsPerInch = 96)
    {
        conversor::InitFloatingPoint();
        auto fake = std::make_unique<FakeWidgetset>();
        fake->pixelsPerInch = pixelsPerInch;
        ws = MakeProgramWindows(std::move(fake), application);
    }
    ~Components() override
    {
        application.reset();
        SetWidgetset(nullptr);
    }

    static std::vector<std::string> Names(const std::vector<TWinControl*>& controls)
    {
        std::vector<std::string> names;
        for (const TWinControl* control : controls)
            names.push_back(control->Name());
        return names;
    }

    FakeWidgetset* ws;
    std::unique_ptr<TApplication> application;
};

class ComponentsAt144Dpi : public Components {
protected:
    ComponentsAt144Dpi() : Components(144) {}
};

TEST_F(Components, TitleComesFromTheProgramFile)
{
    EXPECT_EQ(Application->Title(), "Conversor");
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(Components, TabCycleFollowsTabOrderGroupBoxesFirst)
{
    const std::vector<std::string> cycle{"Button1", "Edit1", "Edit2", "Button2", "Edit6",
                                         "Edit3",   "Edit4", "Edit5", "Edit7",   "Edit8"};
    EXPECT_EQ(Names(Form1->TabCycle()), cycle);
    EXPECT_EQ(Names(ws->tabCycle), Names(Form2->TabCycle()));
    EXPECT_EQ(Names(Form2->TabCycle()), std::vector<std::string>{"Button1"});
    // The first control of the cycle has the focus when a form first shows.
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
    EXPECT_EQ(Form2->ActiveControl(), Form2->Button1);
}

TEST_F(Components, ControlsKeepTheirDesignedPlacesAt96Dpi)
{
    EXPECT_FALSE(Form1->DesignScale().Active());
    EXPECT_EQ(Form1->ClientWidth(), 541);
    EXPECT_EQ(Form1->ClientHeight(), 411);
    EXPECT_EQ(ws->Of(Form1->Edit5).bounds, (TRect{280, 184, 169, 21}));
    EXPECT_EQ(ws->Of(Form1->GroupBox2).bounds, (TRect{264, 144, 225, 169}));
    EXPECT_EQ(ws->Of(Form2->Button1).bounds, (TRect{360, 264, 161, 33}));
    // The outer size is the designed one; the client area follows the frame.
    EXPECT_EQ(Form2->OuterWidth(), 625);
    EXPECT_EQ(Form2->OuterHeight(), 370);
}

TEST_F(Components, TextsSizeThemselvesToTheirText)
{
    // A label takes its text's extent; a static text four border widths more.
    const std::string label = "Ingrese Módulo";  // 14 characters in the window font
    EXPECT_EQ(Form1->Label4->Caption(), label);
    EXPECT_EQ(ws->Of(Form1->Label4).bounds, (TRect{16, 24, 14 * 6, 13}));
    EXPECT_EQ(ws->Of(Form1->StaticText1).bounds, (TRect{200, 0, 14 * 6 + 4, 16 + 2 + 4}));
    // A new caption or font resizes it, keeping its left and top.
    Form1->Label4->SetCaption("M");
    EXPECT_EQ(ws->Of(Form1->Label4).bounds, (TRect{16, 24, 6, 13}));
    Form1->Label4->SetFont(TFont{"Arial", 20, true, clGreen});
    EXPECT_EQ(ws->Of(Form1->Label4).bounds, (TRect{16, 24, 6, 22}));
}

TEST_F(Components, LabelsNameTheBoxesTheyHead)
{
    const std::pair<TLabel*, TEdit*> heads[] = {
        {Form1->Label1, Form1->Edit1}, {Form1->Label2, Form1->Edit2}, {Form1->Label3, Form1->Edit3},
        {Form1->Label8, Form1->Edit4}, {Form1->Label4, Form1->Edit5}, {Form1->Label5, Form1->Edit6},
        {Form1->Label6, Form1->Edit7}, {Form1->Label7, Form1->Edit8},
    };
    for (const auto& [label, edit] : heads) {
        EXPECT_EQ(label->FocusControl(), edit) << label->Name();
        EXPECT_EQ(edit->LabelledBy(), label) << label->Name();
    }
    EXPECT_EQ(Form2->Image1->AccessibleName(), "Retrato del autor");
}

TEST_F(ComponentsAt144Dpi, PicturesGrowWithTheLayout)
{
    for (const TImage* image : {Form1->Image1, Form2->Image1}) {
        const int width = image->Picture()->Width();
        const int height = image->Picture()->Height();
        ASSERT_GT(width, 0);
        const TRect drawn = image->DestRect();
        EXPECT_EQ(drawn.Width, MulDiv(width, 19, 13)) << image->Name();
        EXPECT_EQ(drawn.Height, MulDiv(height, 19, 13)) << image->Name();
    }
}

TEST_F(Components, AWindowGrowsToContentThatOutgrowsItsDesignedSize)
{
    // The fake's face runs wider than the design's (6 pixels a character):
    // the author window's texts reach past its designed client width, and
    // it opens wide enough to show them rather than scroll.
    const TSize frame = ws->NonClientSize(*Form2);
    const TSize designed{Form2->OuterWidth() - frame.Width, Form2->OuterHeight() - frame.Height};
    ASSERT_GT(Form2->ControlsExtent().Width, designed.Width);
    EXPECT_EQ(Form2->ClientSizeToShow(frame),
              (TSize{Form2->ControlsExtent().Width, std::max(designed.Height, Form2->ControlsExtent().Height)}));
    // Texts short enough to fit: the designed size.
    for (TControl* control : Form2->Controls())
        if (auto* text = dynamic_cast<TStaticText*>(control))
            text->SetCaption("x");
    ASSERT_LE(Form2->ControlsExtent().Width, designed.Width);
    EXPECT_EQ(Form2->ClientSizeToShow(frame).Width, designed.Width);
    // Without a designed outer size the client area is the designed one.
    EXPECT_EQ(Form1->ClientSizeToShow(ws->NonClientSize(*Form1)), (TSize{541, 411}));
}

TEST_F(Components, PicturesKeepTheirSizeAt96Dpi)
{
    EXPECT_EQ(Form1->Image1->DestRect().Width, Form1->Image1->Picture()->Width());
    EXPECT_EQ(Form1->Image1->DestRect().Height, Form1->Image1->Picture()->Height());
}

TEST_F(ComponentsAt144Dpi, LayoutGrowsWithTheWindowFontsTextHeight)
{
    // 11 pixels at 96 dpi are 17 at 144; the fake's text height goes from
    // 13 to 19, and every edge, own font and the client area with it.
    EXPECT_EQ(Form1->Font().Height, 17);
    EXPECT_EQ(Form1->DesignScale().Numerator(), 19);
    EXPECT_EQ(Form1->DesignScale().Denominator(), 13);
    EXPECT_EQ(ws->Of(Form1->Edit1).bounds, (TRect{23, 58, 247, 31}));
    EXPECT_EQ(Form1->ClientWidth(), 791);
    EXPECT_EQ(Form1->ClientHeight(), 601);
    EXPECT_EQ(Form1->StaticText1->Font().Height, 23);
    EXPECT_EQ(Form1->Label9->Font().Height, 19);
    // The author window keeps its outer size; scroll bars reach the rest.
    EXPECT_EQ(Form2->OuterWidth(), 625);
}

TEST_F(Components, AFormMovedToAScreenOfAnotherResolutionIsLaidOutAsIfMadeThere)
{
    // What a form made at 144 dpi looks like, then the same forms made at
    // 96 and moved there, and back.
    const auto layout = [this](TForm* form) {
        std::vector<std::string> lines{std::to_string(form->ClientWidth()) + "x"
                                       + std::to_string(form->ClientHeight()) + " font "
                                       + std::to_string(form->Font().Height)};
        for (TComponent* component : form->Components())
            if (auto* control = dynamic_cast<TControl*>(component)) {
                const TRect b = ws->Of(control).bounds;
                lines.push_back(control->Name() + " " + std::to_string(b.Left) + " " + std::to_string(b.Top) + " "
                                + std::to_string(b.Width) + " " + std::to_string(b.Height) + " font "
                                + std::to_string(control->Font().Height));
            }
        return lines;
    };
    const std::vector<std::string> at96[] = {layout(Form1), layout(Form2)};
    ws->pixelsPerInch = 144;
    TForm1* made1 = nullptr;
    TForm2* made2 = nullptr;
    Application->CreateForm(made1);
    Application->CreateForm(made2);
    const std::vector<std::string> at144[] = {layout(made1), layout(made2)};
    ASSERT_NE(at96[0], at144[0]);

    Form1->ScaleToScreen();
    Form2->ScaleToScreen();
    EXPECT_EQ(layout(Form1), at144[0]);
    EXPECT_EQ(layout(Form2), at144[1]);
    ws->pixelsPerInch = 96;
    Form1->ScaleToScreen();
    Form2->ScaleToScreen();
    EXPECT_EQ(layout(Form1), at96[0]);
    EXPECT_EQ(layout(Form2), at96[1]);
}

TEST_F(Components, EnterOnAButtonConvertsAndArrowsMoveWithinItsGroup)
{
    EXPECT_TRUE(Form1->Button1->KeyDown(TKey::Enter, {}, false));
    EXPECT_EQ(Form1->Edit3->Text(), "10");
    EXPECT_EQ(Form1->Edit4->Text(), "45");
    // A held Enter, or Enter with a modifier, is the platform's.
    EXPECT_FALSE(Form1->Button1->KeyDown(TKey::Enter, {}, true));
    EXPECT_FALSE(Form1->Button1->KeyDown(TKey::Enter, {.Ctrl = true}, false));
    EXPECT_FALSE(Form1->Button1->KeyDown(TKey::Space, {}, false));
    EXPECT_FALSE(Form1->Button1->KeyDown(TKey::Escape, {}, false));

    struct Move {
        TButton* from;
        TKey key;
        TEdit* to;
        TFocusCause cause;
    };
    const Move moves[] = {
        {Form1->Button1, TKey::Right, Form1->Edit1, TFocusCause::Keyboard},
        {Form1->Button1, TKey::Down, Form1->Edit1, TFocusCause::Keyboard},
        {Form1->Button1, TKey::Left, Form1->Edit2, TFocusCause::KeyboardBackward},
        {Form1->Button1, TKey::Up, Form1->Edit2, TFocusCause::KeyboardBackward},
        // Edit5 lies in GroupBox2's frame but belongs to the window.
        {Form1->Button2, TKey::Right, Form1->Edit6, TFocusCause::Keyboard},
        {Form1->Button2, TKey::Left, Form1->Edit6, TFocusCause::KeyboardBackward},
    };
    for (const Move& move : moves) {
        EXPECT_TRUE(move.from->KeyDown(move.key, {}, false));
        EXPECT_EQ(ws->focused, move.to) << move.from->Name();
        EXPECT_EQ(ws->focusCause, move.cause) << move.from->Name();
        EXPECT_EQ(Form1->ActiveControl(), move.to);
    }
    // The author window's button is alone in its group: nothing moves.
    ws->focused = Form2->Button1;
    EXPECT_TRUE(Form2->Button1->KeyDown(TKey::Right, {}, false));
    EXPECT_EQ(ws->focused, Form2->Button1);
}

TEST_F(Components, MenuGivesItsOwnAccessKeys)
{
    EXPECT_EQ(Form1->Archivo1->CaptionWithAccessKey(), "&Archivo");
    EXPECT_EQ(Form1->Informacin1->CaptionWithAccessKey(), "&Información");
    EXPECT_EQ(Form1->Salir1->CaptionWithAccessKey(), "&Salir");
    EXPECT_EQ(Form1->DatosdelAutordelPrograma1->CaptionWithAccessKey(), "&Datos del Autor del Programa");
    EXPECT_EQ(Form1->Archivo1->Items(), std::vector<TMenuItem*>{Form1->Salir1});
    EXPECT_EQ(Form1->MainMenu1->Items(), (std::vector<TMenuItem*>{Form1->Archivo1, Form1->Informacin1}));
}

TEST_F(Components, MenuItemsRunTheirHandlers)
{
    Form1->Show();
    Form1->DatosdelAutordelPrograma1->Click();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(ws->active, Form2);
    Form1->Salir1->Click();
    EXPECT_TRUE(ws->quit);
}

TEST_F(Components, AnErrorLeavesTheResultsAndReturnsTheFocus)
{
    Form1->Show();
    Form1->Button1->Click();
    const std::string modulo = Form1->Edit3->Text();
    Form1->Edit1->SetText("abc");
    Form1->Button1->SetFocus();
    Application->Guard([] { Form1->Button1->Click(); });
    ASSERT_EQ(ws->boxes.size(), 1u);
    EXPECT_EQ(ws->boxes[0], "Conversor|'abc' is not a valid floating point value.");
    EXPECT_EQ(Form1->Edit3->Text(), modulo);
    // The window that was active has the focus back on the button.
    EXPECT_EQ(ws->active, Form1);
    EXPECT_EQ(ws->focused, Form1->Button1);
    EXPECT_EQ(ws->focusCause, TFocusCause::WindowActivated);
}

TEST_F(Components, GuardReportsThroughTheReporterAndSwallowsAborts)
{
    std::vector<std::string> reports;
    Application->SetErrorReporter(
        [&](const std::string& caption, const std::string& text) { reports.push_back(caption + "|" + text); });
    Application->Guard([] { throw conversor::EZeroDivide(); });
    Application->Guard([] { throw EAbort(); });
    Application->Guard([] { throw std::runtime_error("bad thing"); });
    Application->Guard([] { throw 42; });
    const std::vector<std::string> expected{"Conversor|Floating point division by zero.",
                                            "Conversor|bad thing.", "Conversor|Unknown error."};
    EXPECT_EQ(reports, expected);
    EXPECT_TRUE(ws->boxes.empty());
}

TEST_F(Components, ClosingTheAuthorWindowHidesItAndTheMainWindowTakesOver)
{
    Form1->Show();
    Form2->Show();
    ASSERT_EQ(ws->active, Form2);
    Form2->Button1->Click();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(ws->active, Form1);
    EXPECT_FALSE(ws->quit);
    // Shown again, it is the same window.
    Form1->DatosdelAutordelPrograma1->Click();
    EXPECT_TRUE(Form2->Visible());
    Form1->Close();
    EXPECT_TRUE(ws->quit);
}

TEST_F(Components, MinimisingTheMainWindowTakesTheAuthorWindowAlong)
{
    Form1->Show();
    Form2->Show();
    Application->UserInput(Form2, TApplication::TInput::Press);
    ws->calls.clear();
    ws->SetWindowState(*Form1, TWindowState::wsMinimized);
    EXPECT_FALSE(Form2->Visible());
    ws->SetWindowState(*Form1, TWindowState::wsNormal);
    EXPECT_TRUE(Form2->Visible());
    // Back without taking the activation, which goes to the window the
    // user last worked in.
    const std::vector<std::string> calls{"hide Form2", "show inactive Form2", "raise Form2",
                                         "activate Form2"};
    EXPECT_EQ(ws->calls, calls);

    // The author window minimised alone minimises the whole program; it is
    // hidden while still minimised, and comes back with the main window,
    // no longer minimised.
    ws->calls.clear();
    ws->SetWindowState(*Form2, TWindowState::wsMinimized);
    EXPECT_EQ(ws->WindowState(*Form1), TWindowState::wsMinimized);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(ws->calls.front(), "hide Form2");
    ws->SetWindowState(*Form1, TWindowState::wsNormal);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(ws->WindowState(*Form2), TWindowState::wsNormal);
}

TEST_F(Components, AfterARestoreTheActivationGoesBackOnceButAClickWins)
{
    // The main form is active again after the restore; the window manager
    // then activates the author window: on mapping it (which is handed back)
    // or for a click, which it tells before the click itself.
    for (const auto input : {TApplication::TInput::Key, TApplication::TInput::Press}) {
        Form1->Show();
        Form2->Show();
        Application->UserInput(Form1, TApplication::TInput::Press);
        ws->SetWindowState(*Form1, TWindowState::wsMinimized);
        ws->SetWindowState(*Form1, TWindowState::wsNormal);
        ASSERT_EQ(ws->active, Form1);
        ws->ActivateForm(*Form2);
        EXPECT_EQ(ws->active, Form1);
        ws->calls.clear();
        Application->UserInput(Form2, input);
        if (input == TApplication::TInput::Press) {
            EXPECT_EQ(ws->active, Form2);
            EXPECT_EQ(ws->calls, (std::vector<std::string>{"raise Form2", "activate Form2"}));
        } else {
            // A key typed while the window manager still had the author
            // window active does not take the activation back.
            EXPECT_EQ(ws->active, Form1);
            EXPECT_TRUE(ws->calls.empty());
        }
        // Handed back once only: a later activation stays.
        ws->ActivateForm(*Form2);
        EXPECT_EQ(ws->active, Form2);
    }
}

TEST_F(Components, ActivationGivesTheFocusBackToTheControlThatHadIt)
{
    // The platform only reports activations; the focus is the components'.
    Form1->Show();
    EXPECT_EQ(ws->focused, Form1->ActiveControl()) << "the first of the cycle, before any had it";
    Form1->Edit5->SetFocus(TFocusCause::Keyboard);
    Form2->Show();
    EXPECT_EQ(ws->focused, Form2->ActiveControl());
    ws->ActivateForm(*Form1);
    EXPECT_EQ(ws->focused, Form1->Edit5);
    EXPECT_EQ(ws->focusCause, TFocusCause::WindowActivated);
    EXPECT_FALSE(ws->selectedAll) << "coming back to a window keeps the selection";

    // An activation that came with the user's own focus (a page's focused
    // element activating its window) leaves it there.
    ws->focused = nullptr;
    Form1->Activated(true);
    EXPECT_EQ(ws->focused, nullptr);
    EXPECT_EQ(Application->ActiveForm(), Form1);

    // A minimised window takes no focus; it gets it when restored.
    ws->Of(Form1).state = TWindowState::wsMinimized;
    Form1->Activated();
    EXPECT_EQ(ws->focused, nullptr);
}

TEST_F(Components, OnlyTheKeyboardSelectsAnEntryBoxsWholeText)
{
    struct Case {
        TWinControl* control;
        TFocusCause cause;
        bool selectsAll;
    };
    const Case cases[] = {
        {Form1->Edit1, TFocusCause::Keyboard, true},
        {Form1->Edit1, TFocusCause::KeyboardBackward, true},
        {Form1->Edit1, TFocusCause::WindowActivated, false},
        {Form1->Edit1, TFocusCause::Other, false},
        {Form1->Button1, TFocusCause::Keyboard, false},
        {Form1->GroupBox1, TFocusCause::Keyboard, false},
    };
    Form1->Show();
    for (const Case& c : cases) {
        c.control->SetFocus(c.cause);
        EXPECT_EQ(ws->selectedAll, c.selectsAll) << c.control->Name() << " " << int(c.cause);
    }
}

TEST(ErrorBoxText, IsCutToAScreenAndLongWordsMayBreak)
{
    const std::string zwsp(ErrorBoxWordBreak);
    const std::string a64(64, 'a');
    struct Case {
        std::string message;
        std::string shown;
        bool cut;
    };
    std::string lines21;
    for (int i = 0; i < 21; ++i)
        lines21 += "line\n";
    std::string lines20;  // as shown: twenty lines, the last one cut after
    for (int i = 0; i < 20; ++i)
        lines20 += i ? "\nline" : "line";
    const Case cases[] = {
        {"'abc' is not a valid floating point value.", "'abc' is not a valid floating point value.", false},
        {a64, a64, false},
        {a64 + "b", a64 + zwsp + "b", false},
        {a64 + " " + a64, a64 + " " + a64, false},  // a blank lets the line break
        {a64 + a64 + "c", a64 + zwsp + a64 + zwsp + "c", false},
        // Beyond the basic plane a character counts twice, as in UTF-16,
        // and a break never falls between its two halves.
        {a64 + "\U0001D400", a64 + zwsp + "\U0001D400", false},
        {std::string(63, 'a') + "\U0001D400" + "b", std::string(63, 'a') + "\U0001D400" + zwsp + "b", false},
        {std::string(1000, ' '), std::string(1000, ' '), false},
        {std::string(1001, ' '), std::string(1000, ' ') + "\u2026", true},
        {lines21, lines20 + "\u2026", true},
        {lines20, lines20, false},
    };
    for (const Case& c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(ErrorBoxShownText(c.message, &cut), c.shown) << c.message.substr(0, 80);
        EXPECT_EQ(cut, c.cut) << c.message.substr(0, 80);
    }
    // A message of thousands of characters in one word: no run longer than
    // the limit, and no more than the limit shown.
    const std::string shown = ErrorBoxShownText("'" + std::string(3000, '9') + "' is not a valid floating point value.");
    std::size_t run = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < shown.size(); at += Utf8CharLength(shown, at)) {
        const bool breaks = shown.compare(at, zwsp.size(), zwsp) == 0;
        run = breaks ? 0 : run + 1;
        characters += breaks ? 0 : 1;
        EXPECT_LE(run, std::size_t(ErrorBoxWordLimit));
    }
    EXPECT_EQ(characters, ErrorBoxShownLimit + 1);  // and the ellipsis
}

TEST(GuardedCall, RunsTheHandlerWithOrWithoutAnApplication)
{
    SetWidgetset(std::make_unique<FakeWidgetset>());
    int runs = 0;
    // Before the application exists (and after it is gone) the handler
    // still runs, and an error it throws goes nowhere.
    GuardedCall([&] { ++runs; });
    EXPECT_NO_THROW(GuardedCall([&] {
        ++runs;
        throw std::runtime_error("no box to report in");
    }));
    {
        TApplication application;
        std::vector<std::string> reports;
        Application->SetErrorReporter([&](const std::string&, const std::string& text) { reports.push_back(text); });
        GuardedCall([&] {
            ++runs;
            throw std::runtime_error("reported");
        });
        EXPECT_EQ(reports, std::vector<std::string>{"reported."});
    }
    EXPECT_EQ(runs, 3);
    SetWidgetset(nullptr);
}

// The application deletes the forms it created, the last created first,
// each once, while every form leaves the application's lists as it goes.
std::vector<std::string>* deletedForms = nullptr;

struct RecordedMainForm : TForm1 {
    ~RecordedMainForm() override { deletedForms->push_back("main"); }
};
struct RecordedAuthorForm : TForm2 {
    explicit RecordedAuthorForm() = default;
    ~RecordedAuthorForm() override { deletedForms->push_back("author " + std::to_string(number)); }
    int number = ++count;
    static inline int count = 0;
};

TEST(Application, DeletesItsFormsLastCreatedFirstEachOnce)
{
    conversor::InitFloatingPoint();
    SetWidgetset(std::make_unique<FakeWidgetset>());
    std::vector<std::string> deleted;
    deletedForms = &deleted;
    {
        TApplication application;
        RegisterJPEGImage();
        RecordedMainForm* main = nullptr;
        RecordedAuthorForm* first = nullptr;
        RecordedAuthorForm* second = nullptr;
        RecordedAuthorForm* third = nullptr;
        RecordedAuthorForm::count = 0;
        Application->CreateForm(main);
        Application->CreateForm(first);
        Application->CreateForm(second);
        Application->CreateForm(third);
        // One gone before the application: it is not deleted again.
        delete second;
        EXPECT_EQ(Application->MainForm(), main);
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"author 2", "author 3", "author 1", "main"}));
    deletedForms = nullptr;
    SetWidgetset(nullptr);
}

TEST_F(Components, TabAndShiftTabWrapAroundTheCycle)
{
    const std::vector<TWinControl*> cycle = Form1->TabCycle();
    ASSERT_GE(cycle.size(), 2u);
    EXPECT_EQ(Form1->FindNextControl(cycle.back(), true), cycle.front());
    EXPECT_EQ(Form1->FindNextControl(cycle.front(), false), cycle.back());
    EXPECT_EQ(Form1->FindNextControl(cycle[0], true), cycle[1]);
    // From outside the cycle (nothing focused yet): its first or its last.
    EXPECT_EQ(Form1->FindNextControl(nullptr, true), cycle.front());
    EXPECT_EQ(Form1->FindNextControl(nullptr, false), cycle.back());
    // Only tab stops: the author window's one button goes round to itself.
    EXPECT_EQ(Form2->FindNextControl(Form2->Button1, true), Form2->Button1);
}

// The table of what users meet on every platform, answered for the
// components' own part: each row names the tests of this program that
// check it, or why the components have no part in it (the platform's
// harnesses check those).
TEST(Behaviours, EveryRowIsAnsweredOnTheFakeWidgetset)
{
    const std::map<std::string, std::vector<std::string>> checks{
        {"focus.activation", {"Components.ActivationGivesTheFocusBackToTheControlThatHadIt"}},
        {"focus.tab_cycle",
         {"Components.TabCycleFollowsTabOrderGroupBoxesFirst", "Components.TabAndShiftTabWrapAroundTheCycle"}},
        {"focus.select_all", {"Components.OnlyTheKeyboardSelectsAnEntryBoxsWholeText"}},
        {"error.fits", {"ErrorBoxText.IsCutToAScreenAndLongWordsMayBreak"}},
        {"error.focus_back", {"Components.AnErrorLeavesTheResultsAndReturnsTheFocus"}},
        {"minimise.together", {"Components.MinimisingTheMainWindowTakesTheAuthorWindowAlong"}},
        {"restore.activation",
         {"Components.MinimisingTheMainWindowTakesTheAuthorWindowAlong",
          "Components.AfterARestoreTheActivationGoesBackOnceButAClickWins"}},
        {"close.author", {"Components.ClosingTheAuthorWindowHidesItAndTheMainWindowTakesOver"}},
        {"window.grows", {"Components.AWindowGrowsToContentThatOutgrowsItsDesignedSize"}},
        {"pictures.scale", {"ComponentsAt144Dpi.PicturesGrowWithTheLayout", "Components.PicturesKeepTheirSizeAt96Dpi"}},
        {"close.main", {"Components.ClosingTheAuthorWindowHidesItAndTheMainWindowTakesOver",
                        "Components.TitleComesFromTheProgramFile"}},
    };
    const std::map<std::string, std::string> notHere{
        {"error.blocks", "the box's modality is the platform's; the components ask for one box per error"},
        {"labels.uncut", "the fake widgetset draws nothing"},
    };
    std::map<std::string, bool> known;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            known[std::string(suite.name()) + "." + suite.GetTestInfo(j)->name()] = true;
    }
    std::istringstream table(BehavioursTable);
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        ++rows;
        const std::string id = line.substr(0, line.find('\t'));
        const auto check = checks.find(id);
        if (check == checks.end()) {
            EXPECT_TRUE(notHere.count(id)) << "no answer for the row " << id;
            continue;
        }
        for (const std::string& name : check->second)
            EXPECT_TRUE(known.count(name)) << id << ": no test " << name;
    }
    EXPECT_GT(rows, 0) << "the table is empty";
}

TEST(EntryBox, KeepsOneLineOfAnInsertedText)
{
    struct Case {
        const char* text;  // after the insertion, which ends at the caret
        std::size_t caret;
        TEdit::TSingleLine kept;
    };
    const Case cases[] = {
        {"3", 1, {"3", 1}},
        {"3\n", 2, {"3", 1}},
        {"3\r\n4", 4, {"3", 1}},
        {"125\n634", 5, {"12534", 3}},  // "5\n6" pasted between 12 and 34
        {"12\n3", 4, {"12", 2}},
        {"\xc3\x81\n\xc3\x81", 5, {"\xc3\x81", 2}},
        {"7\n8", 0, {"7", 0}},           // a whole text given at once
        {"1\r2\n3", 5, {"1", 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEdit::SingleLine(c.text, c.caret), c.kept) << c.text;
}

TEST(TextColors, ContrastAsWcagCountsIt)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clYellow, clYellow), 1.0);
    EXPECT_NEAR(ContrastRatio(clTeal, TColor::Rgb(239, 239, 239)), 4.15, 0.01);
    EXPECT_NEAR(ContrastRatio(clGreen, TColor::Rgb(255, 255, 220)), 5.04, 0.01);
}

TEST(TextColors, ATextReadsOnItsBackgroundAndTheLightDesignStays)
{
    const TColor darkFace = TColor::Rgb(0x42, 0x42, 0x45);  // qt6ct's "darker"
    const TColor darkBand = TColor::Rgb(0x3f, 0x3f, 0x36);
    struct Case {
        const char* what;
        TColor text, background;
        bool system;
        TColor shown;  // clWhite here: lighter, of the same hue, just readable
    };
    const Case cases[] = {
        {"black system text on a yellow box", clBlack, clYellow, true, clBlack},
        {"a dark palette's white text on a yellow box", clWhite, clYellow, true, clBlack},
        {"a light grey text on a cyan box", TColor::Rgb(0xe0, 0xe0, 0xe0), clAqua, true, clBlack},
        {"white system text on a dark face", clWhite, darkFace, true, clWhite},
        {"green on the light band", clGreen, TColor::Rgb(255, 255, 220), false, clGreen},
        {"teal on the default face, darker as designed", clTeal, TColor::Rgb(239, 239, 239), false, clTeal},
        {"green on a dark band", clGreen, darkBand, false, clWhite},
        {"teal on a dark face", clTeal, darkFace, false, clWhite},
    };
    for (const Case& c : cases) {
        const TColor shown = ReadableTextColor(c.text, c.background, c.system);
        if (c.shown != clWhite || c.system) {
            EXPECT_EQ(shown, c.shown) << c.what;
            continue;
        }
        EXPECT_GE(ContrastRatio(shown, c.background), ReadableContrast) << c.what;
        EXPECT_LT(ContrastRatio(shown, c.background), ReadableContrast + 0.1) << c.what;
        // Mixed with white, the hue stays: the channels keep their order.
        EXPECT_LT(shown.Red(), shown.Green()) << c.what;
        EXPECT_EQ(c.text.Red() == c.text.Blue(), shown.Red() == shown.Blue()) << c.what;
        EXPECT_EQ(c.text.Green() == c.text.Blue(), shown.Green() == shown.Blue()) << c.what;
    }
}

TEST_F(Components, ControlsTakeTheirTextColourFromTheirFontAndTheirBackground)
{
    // The main window's boxes and texts on a dark palette, as the widgetset
    // would resolve its system colours.
    ws->systemColours = {{TColor::System::BtnFace, TColor::Rgb(0x42, 0x42, 0x45)},
                         {TColor::System::InfoBk, TColor::Rgb(0x3f, 0x3f, 0x36)},
                         {TColor::System::WindowText, clWhite}};
    EXPECT_EQ(Form1->Edit1->BackgroundColor(), clYellow);
    EXPECT_EQ(Form1->Edit1->TextColor(), clBlack);
    EXPECT_EQ(Form1->Edit7->TextColor(), clBlack);
    // A label in a group box lies on the box's face.
    EXPECT_EQ(Form1->Label1->BackgroundColor(), TColor::Rgb(0x42, 0x42, 0x45));
    EXPECT_EQ(Form1->Label1->TextColor(), clWhite);
    for (const TControl* text : {static_cast<TControl*>(Form1->Label9), static_cast<TControl*>(Form1->StaticText4)})
        EXPECT_GE(ContrastRatio(text->TextColor(), text->BackgroundColor()), ReadableContrast) << text->Name();

    // On the light palette the design's colours are drawn as they are.
    ws->systemColours = {{TColor::System::BtnFace, TColor::Rgb(240, 240, 240)},
                         {TColor::System::InfoBk, TColor::Rgb(255, 255, 225)},
                         {TColor::System::WindowText, clBlack}};
    EXPECT_EQ(Form1->Edit1->TextColor(), clBlack);
    EXPECT_EQ(Form1->Label9->TextColor(), clGreen);
    EXPECT_EQ(Form1->StaticText4->TextColor(), clTeal);
}

// What a painted control draws: the colours of its fills and outlines.
class ColoursCanvas : public TCanvas {
public:
    std::vector<TColor> used;
    void FillRect(const TRect&, TColor colour) override { used.push_back(colour); }
    void Rectangle(const TRect&, TColor pen, TColor brush) override
    {
        used.push_back(pen);
        used.push_back(brush);
    }
    void Draw(const TRect&, const TRawImage&) override {}
};

TEST_F(Components, HighContrastGivesEveryControlTheSystemsColoursAndTakesThemBack)
{
    // Windows' high contrast, black: the yellow and cyan boxes, the band,
    // the green warning and the teal address give way to the system's
    // face and text, and come back when it is turned off.
    const TColor face = clBlack;
    const TColor text = clWhite;
    ws->systemColours = {{TColor::System::BtnFace, face},
                         {TColor::System::InfoBk, clBlack},
                         {TColor::System::WindowText, text}};
    ws->highContrast = true;
    Application->SystemColorsChanged();
    for (TControl* control : std::initializer_list<TControl*>{
             Form1, Form1->Edit1, Form1->Edit8, Form1->Label1, Form1->Label9, Form1->StaticText4, Form1->Button1,
             Form1->GroupBox1, Form2->StaticText1}) {
        EXPECT_EQ(ws->Of(control).background, face) << control->Name();
        EXPECT_EQ(ws->Of(control).textColour, text) << control->Name();
    }
    ColoursCanvas band;
    Form1->Shape1->Paint(band);
    for (TColor colour : band.used)
        EXPECT_EQ(ws->ColorToRGB(colour), face);

    ws->highContrast = false;
    ws->systemColours = {{TColor::System::BtnFace, TColor::Rgb(240, 240, 240)},
                         {TColor::System::InfoBk, TColor::Rgb(255, 255, 225)},
                         {TColor::System::WindowText, clBlack}};
    Application->SystemColorsChanged();
    EXPECT_EQ(ws->Of(Form1->Edit1).background, clYellow);
    EXPECT_EQ(ws->Of(Form1->Edit8).background, clAqua);
    EXPECT_EQ(ws->Of(Form1->Label9).textColour, clGreen);
    EXPECT_EQ(ws->Of(Form1->StaticText4).textColour, clTeal);
    ColoursCanvas designed;
    Form1->Shape1->Paint(designed);
    ASSERT_FALSE(designed.used.empty());
    EXPECT_EQ(ws->ColorToRGB(designed.used.back()), TColor::Rgb(255, 255, 225));
}

TEST_F(Components, ChangedSystemColoursReachEveryControlOfEveryForm)
{
    // The palette turns dark while the main window is open and the author
    // window hidden (a page's colour scheme switched), then light again.
    const TColor darkFace = TColor::Rgb(0x2b, 0x2b, 0x2b);
    const TColor darkBand = TColor::Rgb(0x3a, 0x38, 0x26);
    const std::map<TColor::System, TColor> dark{{TColor::System::BtnFace, darkFace},
                                                {TColor::System::InfoBk, darkBand},
                                                {TColor::System::WindowText, TColor::Rgb(0xf3, 0xf3, 0xf3)}};
    const std::map<TColor::System, TColor> light = ws->systemColours;
    Form1->Show();
    ASSERT_FALSE(Form2->Visible());
    const std::vector<TForm*> forms{Form1, Form2};

    // Menus are drawn in the platform's own colours, not the windows'.
    const auto controlsOf = [](TForm* form) {
        std::vector<TControl*> controls{form};
        for (TComponent* component : form->Components())
            if (auto* control = dynamic_cast<TControl*>(component);
                control && control->Kind() != TControlKind::MainMenu && control->Kind() != TControlKind::MenuItem)
                controls.push_back(control);
        return controls;
    };
    const auto painted = [](const TControl* control) {
        return control->Kind() == TControlKind::Shape || control->Kind() == TControlKind::Image;
    };
    for (const auto& palette : {dark, light}) {
        std::map<const TControl*, int> paintsBefore;
        for (TForm* form : forms)
            for (TControl* control : controlsOf(form)) {
                ws->Of(control).background.reset();
                ws->Of(control).textColour.reset();
                paintsBefore[control] = ws->Of(control).invalidated;
            }
        ws->systemColours = palette;
        Application->SystemColorsChanged();
        for (TForm* form : forms) {
            for (TControl* control : controlsOf(form)) {
                const FakeControl& drawn = ws->Of(control);
                const std::string name = form->Name() + "." + control->Name();
                if (painted(control)) {
                    EXPECT_GT(drawn.invalidated, paintsBefore[control]) << name << " not painted again";
                    continue;
                }
                ASSERT_TRUE(drawn.background && drawn.textColour) << name << " not told";
                EXPECT_EQ(*drawn.background, control->BackgroundColor()) << name;
                EXPECT_EQ(*drawn.textColour, control->TextColor()) << name;
            }
        }
    }

    // Dark: the boxes keep their colours and draw their digits in black,
    // the texts on the face and the band are light enough to read.
    ws->systemColours = dark;
    Application->SystemColorsChanged();
    const std::pair<TControl*, TColor> boxes[] = {{Form1->Edit1, clYellow}, {Form1->Edit8, clAqua}};
    for (const auto& [box, colour] : boxes) {
        EXPECT_EQ(*ws->Of(box).background, colour) << box->Name();
        EXPECT_EQ(*ws->Of(box).textColour, clBlack) << box->Name();
    }
    for (TControl* text : std::initializer_list<TControl*>{Form1, Form1->Label1, Form1->Label9, Form1->StaticText4,
                                                           Form1->Button1, Form1->GroupBox2, Form2->StaticText1})
        EXPECT_GE(ContrastRatio(*ws->Of(text).textColour, *ws->Of(text).background), ReadableContrast)
            << text->Name();
    EXPECT_EQ(*ws->Of(Form1->Label9).background, darkBand);
    EXPECT_EQ(*ws->Of(Form1->GroupBox2).background, darkFace);

    // Light again: the design's colours as they were.
    ws->systemColours = light;
    Application->SystemColorsChanged();
    EXPECT_EQ(*ws->Of(Form1->Label9).textColour, clGreen);
    EXPECT_EQ(*ws->Of(Form1->StaticText4).textColour, clTeal);
    EXPECT_EQ(*ws->Of(Form1->Label1).textColour, clBlack);
    EXPECT_EQ(*ws->Of(Form1->Edit1).textColour, clBlack);
}

TEST(SmallScreen, AWindowLargerThanTheWorkAreaTakesItAndScrolls)
{
    conversor::InitFloatingPoint();
    struct Case {
        TRect workArea;
        bool scrolls;
        TSize outer;  // of the main window, when it scrolls
    };
    // The fake's frame, title bar and menu bar add 8 x 48 to the client
    // area of 541 x 411, and a scroll bar 16.
    const Case cases[] = {
        {{0, 0, 1280, 1024}, false, {}},
        {{0, 0, 549, 459}, false, {}},
        {{0, 0, 565, 458}, true, {565, 458}},  // room for the vertical bar
        {{0, 0, 560, 458}, true, {560, 458}},  // not: both bars
        {{0, 0, 683, 384}, true, {565, 384}},  // 200 % on 1366 x 768
        {{0, 24, 500, 300}, true, {500, 300}},
    };
    for (const Case& c : cases) {
        auto fake = std::make_unique<FakeWidgetset>();
        fake->workArea = c.workArea;
        SetWidgetset(std::move(fake));
        {
            TApplication application;
            RegisterJPEGImage();
            Application->CreateForm(Form1);
            Application->CreateForm(Form2);
            EXPECT_EQ(Form1->AutoScroll(), c.scrolls) << c.workArea.Height;
            if (c.scrolls) {
                EXPECT_EQ(Form1->OuterWidth(), c.outer.Width);
                EXPECT_EQ(Form1->OuterHeight(), c.outer.Height);
                // The whole client area scrolls, beyond the controls' extent.
                EXPECT_EQ(Form1->ScrollExtent(), (TSize{541, 411}));
            }
            // The author window scrolls anyway, at its designed outer size.
            EXPECT_TRUE(Form2->AutoScroll());
            EXPECT_EQ(Form2->OuterWidth(), 625);
            EXPECT_EQ(Form2->OuterHeight(), 370);
        }
        SetWidgetset(nullptr);
    }
}

}  // namespace
