// The windows arranged for a phone, on a widgetset without a screen that
// re-arranges as the page does: which arrangement a work area calls for,
// the arrangements' places (every control, nothing overlapping, sizes for
// a finger), turning the phone without losing texts or the focus, Enter
// through a group's boxes, the author window as a sheet, and the texts'
// own rules (lines broken to a width, a text continuing another's line).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "tests/components/FakeWidgetset.h"
#include "tests/components/ProgramWindows.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

namespace {

using enum TArrangement;

const TRect PhoneUpright{0, 0, 360, 740};
const TRect PhoneTurned{0, 0, 740, 360};
const TRect Desktop{0, 0, 1280, 900};

class Arrangements : public ::testing::Test {
protected:
    Arrangements() { conversor::InitFloatingPoint(); }
    ~Arrangements() override
    {
        application.reset();
        SetWidgetset(nullptr);
    }

    // The two windows made on a screen of the given work area.
    void Make(const TRect& area, bool rearranges = true)
    {
        application.reset();
        auto fake = std::make_unique<FakeWidgetset>();
        fake->rearranges = rearranges;
        fake->workArea = area;
        ws = MakeProgramWindows(std::move(fake), application);
    }

    // The page's viewport turned or resized.
    void Turn(const TRect& area)
    {
        ws->workArea = area;
        Application->WorkAreaChanged();
    }

    static std::vector<std::string> Names(const std::vector<TWinControl*>& controls)
    {
        std::vector<std::string> names;
        for (const TWinControl* control : controls)
            names.push_back(control->Name());
        return names;
    }

    // Every control's place, size and text as the widgetset has them.
    std::map<std::string, std::string> Layout(const TForm* form)
    {
        std::map<std::string, std::string> layout;
        for (TComponent* component : form->Components())
            if (auto* control = dynamic_cast<TControl*>(component)) {
                const TRect& b = ws->Of(control).bounds;
                layout[control->Name()] = std::to_string(b.Left) + "," + std::to_string(b.Top) + " "
                                          + std::to_string(b.Width) + "x" + std::to_string(b.Height) + " "
                                          + ws->Of(control).text;
            }
        return layout;
    }

    FakeWidgetset* ws = nullptr;
    std::unique_ptr<TApplication> application;
};

TEST_F(Arrangements, TheWorkAreaChoosesTheArrangement)
{
    // The fake's frame and menu bar make the main window 549 x 459 as
    // designed.
    struct Case {
        TRect area;
        TArrangement main;
        TArrangement author;
    };
    const Case cases[] = {
        {PhoneUpright, PhonePortrait, PhonePortrait},
        {{0, 0, 412, 915}, PhonePortrait, PhonePortrait},
        {PhoneTurned, PhoneLandscape, PhoneLandscape},
        {{0, 0, 915, 412}, PhoneLandscape, PhoneLandscape},
        // A tablet keeps the designed windows, upright or turned (the
        // fake's wide face makes the author window 784 pixels wide).
        {{0, 0, 768, 1024}, Designed, PhonePortrait},
        {{0, 0, 800, 1024}, Designed, Designed},
        {{0, 0, 1024, 768}, Designed, Designed},
        {Desktop, Designed, Designed},
        // The author window alone too wide: arranged alone.
        {{0, 0, 549, 459}, Designed, PhonePortrait},
        // A pixel too narrow: upright, whatever the height.
        {{0, 0, 548, 1000}, PhonePortrait, PhonePortrait},
        // Too low on a large screen: the page scrolls the designed window.
        {{0, 0, 1024, 500}, Designed, Designed},
        // Too low on a small one: turned, and the author window with the
        // main one, though it would fit.
        {{0, 0, 1280, 450}, PhoneLandscape, PhoneLandscape},
        // Wider than tall but without room for two columns: upright.
        {{0, 0, 540, 420}, PhonePortrait, PhonePortrait},
    };
    Make(Desktop);
    ASSERT_EQ(Form1->DesignedOuterSize(), (TSize{549, 459}));
    ASSERT_EQ(Form2->DesignedOuterSize().Width, 784);
    ASSERT_LE(Form2->DesignedOuterSize().Height, 412);
    for (const Case& c : cases) {
        EXPECT_EQ(Form1->ArrangementFor(c.area), c.main) << c.area.Width << " x " << c.area.Height;
        EXPECT_EQ(Form2->ArrangementFor(c.area), c.author) << c.area.Width << " x " << c.area.Height;
        // Made there, the windows open in it; turned to it, they take it.
        Make(c.area);
        EXPECT_EQ(Form1->Arrangement(), c.main) << c.area.Width << " x " << c.area.Height;
        EXPECT_EQ(Form2->Arrangement(), c.author) << c.area.Width << " x " << c.area.Height;
        Turn(PhoneUpright);
        Turn(c.area);
        EXPECT_EQ(Form1->Arrangement(), c.main) << c.area.Width << " x " << c.area.Height;
        EXPECT_EQ(Form2->Arrangement(), c.author) << c.area.Width << " x " << c.area.Height;
    }
}

TEST_F(Arrangements, AMainWindowMadeOnAPhoneIsReadStraightIntoItsArrangement)
{
    // Its designed size is its description's, so the arrangement is chosen
    // before the controls are read: no text of it is measured in the
    // designed window font, and it ends as one made on the desktop and
    // then turned to the phone, with the same hints on its boxes.
    const auto designedFont = [](const FakeWidgetset::TMeasured& m) {
        return m.form == "Form1" && m.face == "MS Sans Serif" && m.height == 11 && !m.bold;
    };
    for (const TRect& area : {PhoneUpright, PhoneTurned, TRect{0, 0, 1280, 450}}) {
        Make(Desktop);
        Turn(area);
        const auto turned = Layout(Form1);
        const TEnterKey enter = ws->Of(Form1->Edit1).enterKey;
        Make(area);
        EXPECT_EQ(Layout(Form1), turned) << area.Width << " x " << area.Height;
        EXPECT_EQ(ws->Of(Form1->Edit1).enterKey, enter);
        EXPECT_EQ(Form1->DesignedOuterSize(), (TSize{549, 459}));
        EXPECT_EQ(std::count_if(ws->measured.begin(), ws->measured.end(), designedFont), 0)
            << area.Width << " x " << area.Height;
    }
    // Made where it fits, it is measured as designed, as on the desktop.
    Make(Desktop);
    EXPECT_GT(std::count_if(ws->measured.begin(), ws->measured.end(), designedFont), 0);
}

TEST_F(Arrangements, AWidgetsetThatDoesNotRearrangeKeepsTheDesignedWindows)
{
    // The desktop widgetsets: a screen too small is fitted with scroll bars
    // (SmallScreen.AWindowLargerThanTheWorkAreaTakesItAndScrolls), never
    // re-arranged.
    Make(PhoneUpright, false);
    Turn(PhoneTurned);
    EXPECT_EQ(Form1->Arrangement(), Designed);
    EXPECT_EQ(Form2->Arrangement(), Designed);
    EXPECT_TRUE(Form1->FittedToWorkArea());
    EXPECT_EQ(std::count_if(ws->calls.begin(), ws->calls.end(),
                            [](const std::string& call) { return call.starts_with("arranged"); }),
              0);
    EXPECT_EQ(ws->Of(Form1->Edit1).enterKey, TEnterKey::None);
}

TEST_F(Arrangements, EachArrangementPlacesEveryControlOnce)
{
    for (const TFormDescription* form : {&Form1Description, &Form2Description}) {
        std::multiset<std::string> described;
        for (const TControlDescription& control : form->Controls)
            described.insert(control.Name);
        for (const TArrangementDescription* arrangement : {form->PhonePortrait, form->PhoneLandscape}) {
            ASSERT_NE(arrangement, nullptr) << form->Name;
            std::multiset<std::string> placed;
            for (const TPlaceDescription& place : arrangement->Places)
                placed.insert(place.Name);
            EXPECT_EQ(placed, described) << form->Name;
        }
    }
}

// Overlaps the design means in every arrangement: the warning band lies
// under its texts and its sign, and Edit5 in GroupBox2's frame.
bool DesignedOverlap(const std::string& a, const std::string& b)
{
    static const std::set<std::pair<std::string, std::string>> designed{
        {"Shape1", "Label9"}, {"Shape1", "Label10"}, {"Shape1", "Image1"}, {"GroupBox2", "Edit5"}};
    return designed.contains({a, b}) || designed.contains({b, a});
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TEST_F(Arrangements, PhoneArrangementsFitTheWidthAFingerAndTheEyeWithoutOverlaps)
{
    struct Case {
        TRect area;
        TArrangement arrangement;
    };
    const Case cases[] = {
        {{0, 0, 320, 640}, PhonePortrait}, {PhoneUpright, PhonePortrait}, {{0, 0, 412, 915}, PhonePortrait},
        {{0, 0, 540, 960}, PhonePortrait}, {{0, 0, 600, 400}, PhoneLandscape}, {PhoneTurned, PhoneLandscape},
        {{0, 0, 915, 412}, PhoneLandscape},
    };
    for (const Case& c : cases) {
        Make(c.area);
        for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2)}) {
            const std::string where = form->Name() + " at " + std::to_string(c.area.Width) + " x "
                                      + std::to_string(c.area.Height);
            ASSERT_EQ(form->Arrangement(), c.arrangement) << where;
            // The window fills the width, and nothing reaches past it.
            EXPECT_EQ(form->ClientWidth(), c.area.Width) << where;
            EXPECT_GE(form->Font().Height, 16) << where;
            std::vector<const TWinControl*> parents{form};
            for (TComponent* component : form->Components())
                if (auto* group = dynamic_cast<TGroupBox*>(component))
                    parents.push_back(group);
            for (const TWinControl* parent : parents) {
                const int width = parent == form ? form->ClientWidth() : parent->Width();
                const int height = parent == form ? form->ClientHeight() : parent->Height();
                const std::vector<TControl*>& children = parent->Controls();
                for (const TControl* child : children) {
                    const TRect at = ws->Of(child).bounds;
                    EXPECT_EQ(at, child->BoundsRect()) << where << ": " << child->Name();
                    EXPECT_GE(at.Left, 0) << where << ": " << child->Name();
                    EXPECT_GE(at.Top, 0) << where << ": " << child->Name();
                    EXPECT_LE(at.Right(), width) << where << ": " << child->Name();
                    EXPECT_LE(at.Bottom(), height) << where << ": " << child->Name();
                    if (dynamic_cast<const TEdit*>(child) || dynamic_cast<const TButton*>(child)) {
                        EXPECT_GE(at.Width, 44) << where << ": " << child->Name();
                        EXPECT_GE(at.Height, 44) << where << ": " << child->Name();
                    }
                    if (!child->ParentFont())
                        EXPECT_GE(child->Font().Height, 16) << where << ": " << child->Name();
                    if (auto* text = dynamic_cast<const TCustomLabel*>(child))
                        EXPECT_NE(text->TextFit(), TTextFit::OneLine) << where << ": " << child->Name();
                    for (const TControl* other : children)
                        if (other < child && !DesignedOverlap(child->Name(), other->Name()))
                            EXPECT_FALSE(Overlap(at, ws->Of(other).bounds))
                                << where << ": " << child->Name() << " and " << other->Name();
                }
            }
        }
        // The designed overlaps hold: the band under its texts, Edit5
        // within GroupBox2's frame, above the group's second label.
        const TRect band = Form1->Shape1->BoundsRect();
        for (const TControl* onBand : {static_cast<TControl*>(Form1->Label9), static_cast<TControl*>(Form1->Label10),
                                       static_cast<TControl*>(Form1->Image1)}) {
            const TRect at = onBand->BoundsRect();
            EXPECT_TRUE(at.Top >= band.Top && at.Bottom() <= band.Bottom()) << onBand->Name();
        }
        const TRect group = Form1->GroupBox2->BoundsRect();
        const TRect edit5 = Form1->Edit5->BoundsRect();
        EXPECT_TRUE(edit5.Left > group.Left && edit5.Right() < group.Right() && edit5.Top > group.Top
                    && edit5.Bottom() < group.Top + Form1->Label5->Top());
    }
}

TEST_F(Arrangements, TurningThePhoneKeepsTextsFocusAndTabOrder)
{
    Make(PhoneUpright);
    const std::vector<std::string> cycle = Names(Form1->TabCycle());
    Form1->Show();
    Form1->Edit1->SetText("3");
    Form1->Edit6->SetText("12,5");
    Form1->Edit6->SetFocus(TFocusCause::Other);
    const auto upright = Layout(Form1);

    for (const TRect& area : {PhoneTurned, Desktop, PhoneUpright}) {
        Turn(area);
        EXPECT_EQ(Form1->Edit1->Text(), "3");
        EXPECT_EQ(Form1->Edit6->Text(), "12,5");
        EXPECT_EQ(Form1->Edit5->Text(), "10");
        EXPECT_EQ(ws->focused, Form1->Edit6) << area.Width;
        EXPECT_EQ(Form1->ActiveControl(), Form1->Edit6) << area.Width;
        EXPECT_EQ(Names(Form1->TabCycle()), cycle) << area.Width;
        if (area.Width == Desktop.Width) {
            // The designed window as it was made: places, window font,
            // client area, texts on one line.
            EXPECT_EQ(Form1->Arrangement(), Designed);
            EXPECT_EQ(ws->Of(Form1->Edit5).bounds, (TRect{280, 184, 169, 21}));
            EXPECT_EQ(ws->Of(Form1->GroupBox2).bounds, (TRect{264, 144, 225, 169}));
            EXPECT_EQ(ws->Of(Form1->Label4).bounds, (TRect{16, 24, 14 * 6, 13}));
            EXPECT_EQ(ws->Of(Form1->Label9).text, Form1->Label9->Caption());
            EXPECT_EQ(Form1->Label9->Font().Height, 13);
            EXPECT_EQ(Form1->Font().Height, 11);
            EXPECT_EQ(Form1->ClientWidth(), 541);
            EXPECT_EQ(Form1->ClientHeight(), 411);
            EXPECT_EQ(Form2->OuterWidth(), 625);
        }
    }
    // Back upright, the controls are where they were.
    EXPECT_EQ(Layout(Form1), upright);
}

TEST_F(Arrangements, TextDrawnLargerReadsTheLayoutAgainAndMayArrangeForAPhone)
{
    // A page's text zoom reaches the components as the screen's text
    // drawn larger (the fake's pixels per inch): every form scales its
    // designed window by it and takes the arrangement that size calls for
    // in the same work area; back at the design's size, the windows are
    // as they were made. A browser's window 1100 pixels wide.
    Make({0, 0, 1100, 900});
    Form1->Edit1->SetText("3");
    const auto designed1 = Layout(Form1);
    const auto designed2 = Layout(Form2);
    const TSize outer1 = Form1->DesignedOuterSize();
    struct Step {
        int pixelsPerInch;
        TArrangement main;
        TArrangement author;
    };
    const Step steps[] = {
        // Nearly twice the text: the main window still fits the width, the
        // author window no longer does; it has room for two columns.
        {192, Designed, PhoneLandscape},
        // Three times: neither, and the screen has no room for two columns
        // of that text.
        {288, PhonePortrait, PhonePortrait},
        {96, Designed, Designed},
    };
    for (const Step& step : steps) {
        ws->pixelsPerInch = step.pixelsPerInch;
        ws->calls.clear();
        Application->ScaleToScreen();
        const std::string where = std::to_string(step.pixelsPerInch) + " pixels per inch";
        EXPECT_EQ(Form1->Arrangement(), step.main) << where;
        EXPECT_EQ(Form2->Arrangement(), step.author) << where;
        // Each window is placed again and the widgetset told so.
        EXPECT_NE(std::find(ws->calls.begin(), ws->calls.end(), "arranged Form1"), ws->calls.end()) << where;
        EXPECT_NE(std::find(ws->calls.begin(), ws->calls.end(), "arranged Form2"), ws->calls.end()) << where;
        EXPECT_EQ(Form1->Edit1->Text(), "3") << where;
        if (step.pixelsPerInch == 192) {
            // The fake's text of an 11 pixel font is 13 high, of 22 24.
            EXPECT_EQ(Form1->Font().Height, 22);
            EXPECT_EQ(Form1->ClientWidth(), MulDiv(541, 24, 13));
            EXPECT_GT(Form1->DesignedOuterSize().Width, 2 * outer1.Width * 9 / 10);
            EXPECT_TRUE(Form2->IsSheet());
        }
        // The phone's texts grow with the rest.
        if (step.main != Designed)
            EXPECT_EQ(Form1->Font().Height, MulDiv(16, 35, 13)) << where;
    }
    EXPECT_EQ(Layout(Form1), designed1);
    EXPECT_EQ(Layout(Form2), designed2);
    EXPECT_EQ(Form1->DesignedOuterSize(), outer1);
    EXPECT_EQ(Form1->Font().Height, 11);
}

TEST_F(Arrangements, AWiderPhoneStretchesTheColumn)
{
    Make(PhoneUpright);
    const TRect narrow = Form1->Edit1->BoundsRect();
    const TRect narrowGroup = Form1->GroupBox1->BoundsRect();
    Turn({0, 0, 412, 915});
    EXPECT_EQ(Form1->Edit1->BoundsRect().Width, narrow.Width + 52);
    EXPECT_EQ(Form1->GroupBox1->BoundsRect().Width, narrowGroup.Width + 52);
    EXPECT_EQ(Form1->Edit1->BoundsRect().Left, narrow.Left);
}

TEST_F(Arrangements, EnterLeadsThroughAGroupsBoxesToItsButtonOnAPhone)
{
    Make(PhoneUpright);
    Form1->Show();
    struct Step {
        TEdit* box;
        TEnterKey key;
        TWinControl* focused;  // after Enter, or the result box it writes
        const char* result;
    };
    const Step steps[] = {
        {Form1->Edit1, TEnterKey::Next, Form1->Edit2, nullptr},
        {Form1->Edit2, TEnterKey::Go, Form1->Edit3, "10"},
        // Edit5 lies in GroupBox2's frame: it leads to the group's box.
        {Form1->Edit5, TEnterKey::Next, Form1->Edit6, nullptr},
        {Form1->Edit6, TEnterKey::Go, Form1->Edit7, "7,07106781186548"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.box->EnterKey(), step.key) << step.box->Name();
        EXPECT_EQ(ws->Of(step.box).enterKey, step.key) << step.box->Name();
        step.box->SetFocus();
        EXPECT_TRUE(step.box->KeyDown(TKey::Enter, {}, false)) << step.box->Name();
        if (step.result) {
            EXPECT_EQ(static_cast<TEdit*>(step.focused)->Text(), step.result) << step.box->Name();
            EXPECT_EQ(ws->focused, step.box) << "a conversion moved the focus";
        } else {
            EXPECT_EQ(ws->focused, step.focused) << step.box->Name();
            EXPECT_TRUE(ws->selectedAll) << "Enter, as Tab, offers the next box's text for typing over";
        }
    }
    // A held Enter, or with a modifier, and Enter in a result box, are the
    // box's own.
    Form1->Edit3->SetText("");
    EXPECT_FALSE(Form1->Edit2->KeyDown(TKey::Enter, {}, true));
    EXPECT_FALSE(Form1->Edit2->KeyDown(TKey::Enter, {.Shift = true}, false));
    EXPECT_EQ(Form1->Edit3->Text(), "");
    for (TEdit* result : {Form1->Edit3, Form1->Edit4, Form1->Edit7, Form1->Edit8}) {
        EXPECT_EQ(ws->Of(result).enterKey, TEnterKey::None) << result->Name();
        EXPECT_FALSE(result->KeyDown(TKey::Enter, {}, false)) << result->Name();
    }
    // Every box asks for the decimal keypad, in every arrangement.
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"})
        EXPECT_EQ(ws->Of(dynamic_cast<TControl*>(Form1->FindComponent(name))).keyboard, TEditKeyboard::Decimal) << name;

    // On the desktop Enter in a box does nothing, as the designed window
    // has it, and no key is labelled otherwise.
    Turn(Desktop);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}) {
        auto* box = dynamic_cast<TEdit*>(Form1->FindComponent(name));
        EXPECT_EQ(ws->Of(box).enterKey, TEnterKey::None) << name;
        EXPECT_EQ(ws->Of(box).keyboard, TEditKeyboard::Decimal) << name;
        EXPECT_FALSE(box->KeyDown(TKey::Enter, {}, false)) << name;
    }
    EXPECT_EQ(Form1->Edit3->Text(), "");
}

TEST_F(Arrangements, TheAuthorWindowOnAPhoneIsASheetEscapeCloses)
{
    Make(PhoneUpright);
    EXPECT_FALSE(Form1->IsSheet());
    EXPECT_TRUE(Form2->IsSheet());
    // A sheet covers the screen below its caption bar.
    EXPECT_GE(Form2->ClientHeight(), PhoneUpright.Height - 44);
    Form1->Show();
    Form1->Edit7->SetFocus();
    Form2->Show();
    EXPECT_FALSE(Form1->KeyDown(TKey::Escape, {}, false));
    EXPECT_FALSE(Form2->KeyDown(TKey::Escape, {.Ctrl = true}, false));
    EXPECT_TRUE(Form2->KeyDown(TKey::Escape, {}, false));
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(ws->active, Form1);
    EXPECT_EQ(ws->focused, Form1->Edit7);

    // On the desktop Escape leaves the author window open.
    Turn(Desktop);
    EXPECT_FALSE(Form2->IsSheet());
    Form2->Show();
    EXPECT_FALSE(Form2->KeyDown(TKey::Escape, {}, false));
    EXPECT_TRUE(Form2->Visible());
}

TEST_F(Arrangements, ATextContinuingAnothersLineKeepsAfterIt)
{
    // The fake's face is wider than the design's: StaticText3 reaches past
    // the designed start of StaticText4, which keeps its designed 3 pixels
    // after it.
    Make(Desktop);
    const TRect before = Form1->StaticText3->BoundsRect();
    ASSERT_GT(before.Right() + 3, 344);
    EXPECT_EQ(Form1->StaticText4->Left(), before.Right() + 3);
    EXPECT_EQ(ws->Of(Form1->StaticText4).bounds.Left, before.Right() + 3);
    EXPECT_EQ(Form1->StaticText4->Top(), 40);
    // Shorter than designed, the text keeps its designed place.
    Form1->StaticText3->SetCaption("Espero");
    Form1->ScaleToScreen();
    EXPECT_EQ(Form1->StaticText4->Left(), 344);
}

// A line's width as the fake widgetset measures it.
int FakeWidth(std::string_view text)
{
    int characters = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8CharLength(text, at))
        ++characters;
    return FakeWidgetset::CharWidth * characters;
}

TEST(TextFit, BreaksAtBlanksOrCutsToTheWidth)
{
    const auto measure = FakeWidth;
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        TTextFit fit;
        Lines lines;
    };
    const Case cases[] = {
        {"Ingrese coordenada  X", 126, TTextFit::WordWrap, {"Ingrese coordenada  X"}},
        {"Ingrese coordenada  X", 120, TTextFit::WordWrap, {"Ingrese coordenada", "X"}},
        {"Ingrese coordenada  X", 60, TTextFit::WordWrap, {"Ingrese", "coordenada", "X"}},
        // Blanks that open the text are kept; those at a break are not.
        {" (011) 5555 (admite)", 66, TTextFit::WordWrap, {" (011) 5555", "(admite)"}},
        // Blanks closing it stay where they fit.
        {"ab ", 18, TTextFit::WordWrap, {"ab "}},
        {"ab ", 12, TTextFit::WordWrap, {"ab"}},
        // A word wider than the line, broken where it must.
        {"x ----------", 24, TTextFit::WordWrap, {"x", "----", "----", "--"}},
        {"ñandú ñu", 30, TTextFit::WordWrap, {"ñandú", "ñu"}},
        {"", 30, TTextFit::WordWrap, {""}},
        {"----------", 24, TTextFit::CutToWidth, {"----"}},
        {"ñandú", 24, TTextFit::CutToWidth, {"ñand"}},
        {"abc", 100, TTextFit::CutToWidth, {"abc"}},
        {"a b c", 6, TTextFit::OneLine, {"a b c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustomLabel::FitText(c.text, c.width, c.fit, measure), c.lines) << c.text << " in " << c.width;
}

TEST_F(Arrangements, AWrappedTextTakesTheHeightOfItsLines)
{
    Make(PhoneUpright);
    // Label9 in the window's width less its sign: the fake's 6 pixels a
    // character, 16 + 2 a line.
    const TCustomLabel* warning = Form1->Label9;
    const int width = warning->Width();
    const auto lines = TCustomLabel::FitText(warning->Caption(), width, TTextFit::WordWrap, FakeWidth);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(warning->Height(), static_cast<int>(lines.size()) * 18);
    EXPECT_EQ(std::count(warning->ShownText().begin(), warning->ShownText().end(), '\n'),
              static_cast<long>(lines.size()) - 1);
    EXPECT_EQ(ws->Of(warning).text, warning->ShownText());
}

}  // namespace
