// The application object: the program's forms, its title, the error guard
// every handler runs in, and the rules that involve more than one form
// (minimising together, handing the activation back after a restore).
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/Controls.h"

class TForm;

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
    // The form was hidden: it is no longer the active one.
    void FormHidden(TForm* form);
    // A key or a mouse button press reached the form.
    enum class TInput { Key, Press };
    void UserInput(TForm* form, TInput input);
    // The user changed the regional settings: the decimal separator is
    // read again.
    void RegionalSettingsChanged();
    // The system's colours changed (a desktop's palette, a page's colour
    // scheme): every control of every form, shown or not, takes its
    // colours again (TControl::SystemColorsChanged).
    void SystemColorsChanged();
    // The screen's resolution, or the size the text is drawn at, changed
    // for every window (a page's text zoom): every form reads its layout
    // again (TForm::ScaleToScreen), the main form first, whose arrangement
    // the others follow.
    void ScaleToScreen();
    // The widgetset's work area changed (a page's viewport turned or
    // resized): every form, shown or not, takes the arrangement it calls
    // for (TForm::WorkAreaChanged).
    void WorkAreaChanged();
    // The form last activated, until it is hidden; the one program-wide
    // answer to "which window is the user in", for every widgetset.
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

// What every widgetset runs a handler of the program in, when the platform
// calls back (a click, a key, a paint, a queued call): inside the
// application's error guard, so that an error is reported right there and
// never unwinds through the platform's own frames. Before the application
// is made and after it is gone there is no box to report in, and an error
// is dropped; the handler itself always runs.
template <class Handler>
void GuardedCall(Handler&& handler)
{
    if (Application) {
        Application->Guard(std::forward<Handler>(handler));
        return;
    }
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
    }
}

// How the program starts on the widgetset it is linked with. Each widgetset
// library defines it: it sets itself under the components, makes the
// application object, calls `createForms` (the first form created is the
// main form), shows the main form as its starter asked and runs the loop,
// then takes the forms and itself down and returns the exit code. In a
// page the browser runs the loop: the call returns once the main form is
// shown, and the application lives as long as the page.
int RunApplication(int argc, char** argv, const std::function<void()>& createForms);

// What RunApplication does on a desktop, once its widgetset is set: makes
// the application object, calls `createForms`, runs the loop, then takes
// the forms down and the widgetset after them; returns the exit code.
int RunOnWidgetset(const std::function<void()>& createForms);
