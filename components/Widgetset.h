// The widgetset: what a platform (Qt, the Windows API, a web page) does
// for the components. The components decide what happens; the widgetset
// makes the native windows and controls, draws them, measures texts and
// reports what the user did. It is as small as the two windows need.
//
// Handles are the widgetset's own: the components keep them and hand them
// back, never looking inside.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/Graphics.h"

class TControl;
class TWinControl;
class TForm;
class TMenuItem;
class TEdit;

// How a form is shown: as it was, minimised or maximised.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// Why a control receives the focus: the keyboard (Tab, Shift+Tab, arrow
// keys) selects an entry box's whole text; anything else only moves it.
enum class TFocusCause { Keyboard, KeyboardBackward, WindowActivated, Other };

class TWidgetset {
public:
    virtual ~TWidgetset() = default;

    // The program, as the system reports it.
    virtual std::string ProgramPath() = 0;
    // The text in lower case by the rules of the user's language.
    virtual std::string LowerCase(std::string_view text) = 0;
    // How whoever started the program asked for the main form to be shown.
    virtual TWindowState StartState() = 0;
    // Runs the event loop until Quit(); an exception from a handler that
    // leaves the loop is the caller's to report.
    virtual int RunLoop() = 0;
    // Leaves every running loop, a modal one included.
    virtual void Quit() = 0;
    // Runs `call` from the event loop, once control is back in it.
    virtual void QueueCall(std::function<void()> call) = 0;
    // The system's error box: the text under the caption, one OK button and
    // the stop icon, modal over every window of the program, owned by the
    // application, announced to screen readers as an alert whose text is
    // the message. Returns when the user has closed it.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // Ends a press or drag in progress, so that the mouse reaches a box.
    virtual void CancelMouseMode() = 0;

    // Makes the native control of any component (the parent's exists
    // already); for a form, its window, hidden.
    virtual void CreateHandle(TControl& control) = 0;
    virtual void DestroyHandle(TControl& control) = 0;
    // A form's controls are all made: the window takes its final shape.
    virtual void FormCreated(TForm& form) = 0;

    // Places and sizes, in the parent's client pixels.
    virtual void SetBounds(TControl& control, const TRect& bounds) = 0;
    // A caption, or an entry box's text.
    virtual void SetText(TControl& control, std::string_view text) = 0;
    virtual std::string GetText(const TControl& control) = 0;
    // A font of the control's own (its colour included).
    virtual void SetFont(TControl& control) = 0;
    // A background colour of the control's own.
    virtual void SetColor(TControl& control) = 0;
    // The system's colours changed under the control: it is drawn again in
    // its colours as they resolve now (TControl::BackgroundColor and
    // TextColor). A widgetset whose controls follow the system's palette
    // by themselves has nothing to do.
    virtual void ColorsChanged(TControl&) {}
    // A system colour as it is drawn now, in red, green and blue (they
    // follow the desktop's palette); an RGB colour as it is.
    virtual TColor ColorToRGB(TColor colour) = 0;
    // The user asked for the system's colours everywhere (Windows' high
    // contrast): the windows' own colours give way to them
    // (TControl::BackgroundColor, TextColor). Told through
    // TApplication::SystemColorsChanged when it changes.
    virtual bool HighContrast() { return false; }
    // The extent of a line of text in the control's font as drawn, and
    // the pixels per inch of the screen the control is on.
    virtual TSize TextExtent(const TControl& control, std::string_view text) = 0;
    virtual int PixelsPerInch(const TControl& control) = 0;
    // Asks for the control to be painted again.
    virtual void Invalidate(TControl& control) = 0;
    // What a screen reader learns of the control (AccessibleInfo in
    // Accessibility.h: role, name, description, label, group), given in
    // the platform's terms; told again whenever any of it changes.
    virtual void SetAccessibility(TControl& control) = 0;

    // The focus, and the cycle that Tab follows through a form.
    virtual void SetFocus(TWinControl& control, TFocusCause cause) = 0;
    virtual void SetTabOrder(TForm& form, const std::vector<TWinControl*>& cycle) = 0;

    // Forms: shown in a state (at the last place, the first time at the
    // designed one), raised and activated; hidden; shown without taking
    // the activation; asked to close (the form's close rule answers).
    virtual void ShowForm(TForm& form, TWindowState state) = 0;
    virtual void HideForm(TForm& form) = 0;
    virtual void ShowFormInactive(TForm& form) = 0;
    virtual void BringToFront(TForm& form) = 0;
    virtual void ActivateForm(TForm& form) = 0;
    virtual void CloseForm(TForm& form) = 0;
    virtual void SetWindowState(TForm& form, TWindowState state) = 0;
    virtual TWindowState WindowState(const TForm& form) = 0;
    virtual bool IsVisible(const TForm& form) = 0;
    virtual bool IsActive(const TForm& form) = 0;
    // The part of the screen the form opens on that panels leave free, in
    // the form's pixels, and what the window adds around its client area
    // (frame, title bar, menu bar), as far as known before it is shown.
    virtual TRect WorkArea(const TForm& form) = 0;
    virtual TSize NonClientSize(const TForm& form) = 0;
    // The width of a vertical scroll bar (and height of a horizontal one).
    virtual int ScrollBarSize(const TForm& form) = 0;

    // Re-arrangement for the screen: a widgetset that offers it tells the
    // forms whenever its work area changes (TForm::WorkAreaChanged), and
    // they take another arrangement of their controls where the designed
    // window does not fit it (a phone). Only the page offers it for now;
    // the desktop widgetsets keep the designed windows and these defaults.
    virtual bool Rearranges() { return false; }
    // The form's controls are placed for another arrangement
    // (TForm::Arrangement): the window takes its shape.
    virtual void FormArranged(TForm&) {}
    // What an entry box asks of a keyboard of the screen's own: its keys
    // (TEdit::Keyboard) and what its Enter key is labelled
    // (TEdit::EnterKey).
    virtual void SetKeyboardHints(TEdit&) {}
};

// The widgetset the program runs on, chosen once at start-up.
TWidgetset& Widgetset();
bool HasWidgetset();
void SetWidgetset(std::unique_ptr<TWidgetset> widgetset);
