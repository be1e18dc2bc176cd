// The form (a program window) and the application object.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/Controls.h"
#include "components/DesignScaling.h"
#include "components/EAbort.h"
#include "components/FormDescription.h"

class TMainMenu;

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
    TMainMenu* Menu() const { return menu_; }
    // The extent of the controls: their farthest right and bottom edges.
    TSize ControlsExtent() const;

    // The scale the layout was read at for this screen.
    const TDesignScale& DesignScale() const { return scale_; }

    // The control that has, or last had, the focus in this form.
    TWinControl* ActiveControl() const { return activeControl_; }
    // The tab cycle: every tab stop of the form in tab order.
    std::vector<TWinControl*> TabCycle() const;
    // The control Tab (forward) or Shift+Tab moves the focus to from
    // `current`, wrapping around at both ends; for a widgetset that does
    // not follow the cycle itself.
    TWinControl* FindNextControl(const TWinControl* current, bool forward) const;

    // Called by the widgetset.
    // The form is now on a screen of another resolution: the layout is
    // read again for it, as if the form were made there.
    void ScaleToScreen();
    void CloseRequested();
    void Activated();
    void WindowStateChanged(bool wasMinimized, bool isMinimized);
    void ControlEntered(TWinControl* control) { activeControl_ = control; }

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
    void ReadControls(const TDesignScale& scale);
    void ReadMenu();
    // A control's place, size and own font at the scale.
    static void PlaceControl(const TControlDescription& d, TControl& control, const TDesignScale& scale);
    void FitWorkArea();
    TWinControl* ParentNamed(const char* name);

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
};

class TApplication : public TObject {
public:
    using ErrorReporter = std::function<void(const std::string& caption, const std::string& text)>;

    // The widgetset must be chosen first.
    TApplication();
    ~TApplication() override;

    // Fixed once from the program file's name; caption of every error box.
    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form owned by the application; the first becomes the main form.
    template <class F>
    void CreateForm(F*& reference)
    {
        reference = new F();
        ownedForms_.push_back(reference);
    }

    // Shows the main form and runs the event loop until a quit request.
    int Run();
    void Terminate();

    // The error guard: runs the handler, and reports an error that leaves it.
    template <class Handler>
    void Guard(Handler&& handler)
    {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            ReportUnknownError();
        }
    }
    // The error report: EAbort and its descendants silently, anything else
    // in the error box (or through the reporter set below).
    void HandleException(const std::exception& error);
    void ReportUnknownError();
    // Tests capture reports here instead of a modal box; an empty reporter
    // restores the box.
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    // How the main form is first shown.
    TWindowState StartState() const { return startState_; }
    void SetStartState(TWindowState state) { startState_ = state; }

    // Called by the forms and the widgetset.
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    void MainFormMinimized(bool minimized);
    // Hides a form until the main form is restored.
    void HideWithMainForm(TForm* form);
    void FormActivated(TForm* form);
    // A key or a mouse button press reached the form.
    enum class TInput { Key, Press };
    void UserInput(TForm* form, TInput input);
    // The user changed the regional settings: the decimal separator is
    // read again.
    void RegionalSettingsChanged();
    TForm* ActiveForm() const { return activeForm_; }

private:
    void ShowException(const std::string& text);
    void ActivateRestored();

    std::string title_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;       // every live form, in creation order
    std::vector<TForm*> ownedForms_;  // created by CreateForm
    std::vector<TForm*> hiddenWithMain_;
    TForm* activeForm_ = nullptr;
    TForm* lastInputForm_ = nullptr;      // the form that last had a key or click
    TForm* restoreActivation_ = nullptr;  // to activate after a restore
    TForm* handedBackFrom_ = nullptr;     // lost the activation to that
    ErrorReporter reporter_;
    TWindowState startState_ = TWindowState::wsNormal;
    bool terminating_ = false;
};

extern TApplication* Application;
