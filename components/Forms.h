// The form: a window of the program. The application object that holds the
// forms comes with it (Application.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/Application.h"
#include "components/Controls.h"
#include "components/DesignScaling.h"
#include "components/EAbort.h"
#include "components/FormDescription.h"
#include "components/StdCtrls.h"

class TMainMenu;
class TEdit;
class TGroupBox;

// The arrangements of a form's controls: as designed, or one of those its
// description gives for a phone upright or turned (FormDescription.h).
enum class TArrangement { Designed, PhonePortrait, PhoneLandscape };

class TForm : public TWinControl {
public:
    // Reads the window's description: its properties and every control,
    // scaled to the screen. The form is hidden until shown.
    explicit TForm(const TFormDescription& description);
    ~TForm() override;

    // A hidden form appears where it was last shown (the first time at its
    // designed place), then it is raised and activated; a visible one is
    // only raised and activated.
    void Show(TWindowState state = TWindowState::wsNormal);
    // The close rule: the main form ends the program; any other form is
    // only hidden, and the main form takes over if this one was active.
    void Close();
    void Hide();
    bool Visible() const;
    bool IsMainForm() const;

    // Outer top-left corner on the screen, frame included.
    int DesignedLeft() const { return designedLeft_; }
    int DesignedTop() const { return designedTop_; }
    // The area inside the border below the menu bar (0: the controls' extent).
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // The outer size, frame included (0: made from the client size).
    int OuterWidth() const { return outerWidth_; }
    int OuterHeight() const { return outerHeight_; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    // Scroll bars whenever the window is smaller than its controls' extent.
    bool AutoScroll() const { return autoScroll_; }
    // The outer size is the screen's work area's, not the designed one:
    // the window at its scale would not fit the screen.
    bool FittedToWorkArea() const { return fittedToWorkArea_; }
    // What scrolls then: the controls' extent, and at least the client area.
    TSize ScrollExtent() const;
    // The client area the window shows when it opens. With a designed
    // outer size: what that size leaves inside `designFrame` (the frame
    // around it on a screen of the design's resolution), at the layout's
    // scale, grown to the scroll extent where the content outgrows it (a
    // face wider than the design's). Without one: the designed client area.
    TSize ClientSizeToShow(TSize designFrame) const;
    TMainMenu* Menu() const { return menu_; }
    // The extent of the controls: their farthest right and bottom edges.
    TSize ControlsExtent() const;

    // The scale the layout was read at for this screen.
    const TDesignScale& DesignScale() const { return scale_; }

    // The arrangement the controls are placed in now.
    TArrangement Arrangement() const { return arrangement_; }
    // The rule: the designed window where it fits the work area (frame
    // included), in width, and in height too on a small screen (its
    // shorter side under SmallScreenSide: a phone turned), unless the main
    // form is arranged for a phone there; otherwise the arrangement for a
    // phone turned when the area is wider than tall and has room for it,
    // and the upright one else. A form without such arrangements keeps the
    // designed one.
    static constexpr int SmallScreenSide = 500;
    TArrangement ArrangementFor(const TRect& workArea) const;
    // The designed window's outer size, frame included, as it opens.
    TSize DesignedOuterSize() const { return designedOuter_; }
    // A form other than the main one, arranged for a phone: shown as a
    // sheet over the whole screen, closed by its buttons or Escape.
    bool IsSheet() const;
    // Places the controls in `arrangement` (Designed where the description
    // has no such one) and tells the widgetset.
    void Arrange(TArrangement arrangement);

    // What Enter does in an entry box: in an arrangement for a phone, whose
    // keyboard has no Tab, the boxes of a group box (its own, and the
    // form's boxes lying in its frame) lead from top to bottom to the
    // group's button; on the desktop, and in a box of no group, nothing.
    struct TEnterMove {
        TEnterKey Key;
        TWinControl* Target;
    };
    TEnterMove EnterMove(const TEdit& box) const;

    // The control that has, or last had, the focus in this form.
    TWinControl* ActiveControl() const { return activeControl_; }
    // The tab cycle: every tab stop of the form in tab order.
    std::vector<TWinControl*> TabCycle() const;
    // The control Tab (forward) or Shift+Tab moves the focus to from
    // `current`, wrapping around at both ends; for a widgetset that does
    // not follow the cycle itself.
    TWinControl* FindNextControl(const TWinControl* current, bool forward) const;

    // Called by the widgetset.
    // The form is now on a screen of another resolution, or its text is
    // drawn at another size (a page's text zoom): the layout is read again
    // for it, as if the form were made there; where the widgetset
    // re-arranges windows, in the arrangement it calls for now.
    void ScaleToScreen();
    void CloseRequested();
    // The form is the active window now. The focus goes back to its active
    // control, unless `focusGiven`: the activation came with the user's own
    // focus on something in the form (in a page, a focused element
    // activates its window), and it stays there.
    void Activated(bool focusGiven = false);
    void WindowStateChanged(bool wasMinimized, bool isMinimized);
    void ControlEntered(TWinControl* control) { activeControl_ = control; }
    // The work area changed (a page's viewport turned or resized): the
    // form takes the arrangement it calls for now.
    void WorkAreaChanged();
    // A key that no control of the form took: Escape closes a sheet.
    bool KeyDown(TKey key, TShiftState shift, bool autoRepeat) override;

protected:
    // The handler named `name` in the description, or none.
    virtual TNotifyEvent FindMethod(std::string_view name);
    // Resolves the event names of the description; the class of the form
    // calls it once its handlers can be reached (at the end of its
    // constructor).
    void BindEvents();

    template <class C>
    C* Find(std::string_view name) const
    {
        return dynamic_cast<C*>(FindComponent(name));
    }

private:
    // Makes the window and its controls from the description, scaled to
    // the screen (FormReader.cpp).
    void ReadDescription();
    // Made and given their texts; placed (and sized to their texts) as
    // designed unless an arrangement will place them.
    void ReadControls(const TDesignScale& scale, bool placeAsDesigned);
    // Tells the widgetset what each control is to screen readers
    // (Accessibility.h), once the controls are placed.
    void TellScreenReaders();
    void ReadMenu();
    // A control's place, size and own font at the scale.
    static void PlaceControl(const TControlDescription& d, TControl& control, const TDesignScale& scale);
    void FitWorkArea();
    // The outer size the window opens at with its controls as placed now,
    // frame included.
    TSize OuterSizeNow() const;
    // The window font of an arrangement for a phone.
    TFont ArrangementFont(const TArrangementDescription& arrangement) const;
    TWinControl* ParentNamed(const char* name);
    // The designed places, and the rule of texts that continue a line.
    void PlaceAsDesigned();
    void ContinueLines();
    void PlaceForPhone(const TArrangementDescription& arrangement);
    const TArrangementDescription* ArrangementDescription(TArrangement arrangement) const;
    void GiveKeyboardHints();
    // The group box whose frame an entry box lies in, if any.
    TGroupBox* GroupOf(const TEdit& box) const;

    const TFormDescription& description_;
    int designedLeft_ = 0;
    int designedTop_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool autoScroll_ = false;
    bool fittedToWorkArea_ = false;
    TMainMenu* menu_ = nullptr;
    TDesignScale scale_;
    TWinControl* activeControl_ = nullptr;
    TArrangement arrangement_ = TArrangement::Designed;
    TSize designedOuter_;
};
