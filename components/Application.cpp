#include "components/Application.h"

#include <algorithm>
#include <utility>

#include "components/ApplicationTitle.h"
#include "components/Forms.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    title_ = ApplicationTitle(Widgetset().ProgramPath(),
                              [](std::string_view text) { return Widgetset().LowerCase(text); });
    startState_ = Widgetset().StartState();
}

TApplication::~TApplication()
{
    // The application owns its forms: the last created goes first, so a
    // form owned by the main form is gone before its owner. Each form
    // leaves the application's lists as it goes (UnregisterForm), so the
    // list is taken out of the object before the first is deleted.
    const std::vector<TForm*> owned = std::exchange(ownedForms_, {});
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        delete *it;
    Application = nullptr;
}

void TApplication::RegisterForm(TForm* form)
{
    if (!mainForm_)
        mainForm_ = form;
    forms_.push_back(form);
}

void TApplication::UnregisterForm(TForm* form)
{
    std::erase(forms_, form);
    std::erase(hiddenWithMain_, form);
    std::erase(ownedForms_, form);
    for (TForm** reference :
         {&mainForm_, &activeForm_, &lastInputForm_, &restoreActivation_, &handedBackFrom_})
        if (*reference == form)
            *reference = nullptr;
}

int TApplication::Run()
{
    if (terminating_)
        return 0;
    if (mainForm_)
        mainForm_->Show(startState_);
    int code = 0;
    for (;;) {
        // Errors normally stop in the guard around each event; one that
        // escapes the loop itself is reported the same way, and the loop
        // goes on.
        try {
            code = Widgetset().RunLoop();
            break;
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            ReportUnknownError();
        }
        if (terminating_)
            break;
    }
    for (TForm* form : forms_)
        form->Hide();
    terminating_ = false;
    return code;
}

void TApplication::Terminate()
{
    // Leaves every running loop, a modal one included, once control is
    // back in it; the windows go when the application does.
    terminating_ = true;
    Widgetset().Quit();
}

void TApplication::HandleException(const std::exception& error)
{
    // A press or drag in progress would keep the mouse away from the box.
    Widgetset().CancelMouseMode();

    if (dynamic_cast<const EAbort*>(&error))
        return;

    const auto* own = dynamic_cast<const conversor::Exception*>(&error);
    const std::string message = own ? own->Message() : std::string(error.what());
    const std::string text = conversor::ErrorBoxText(message);
    if (reporter_)
        reporter_(title_, text);
    else
        ShowException(text);
}

void TApplication::ReportUnknownError()
{
    HandleException(conversor::Exception("Unknown error"));
}

void TApplication::ShowException(const std::string& text)
{
    TForm* active = activeForm_ && activeForm_->Visible() && Widgetset().IsActive(*activeForm_)
                        ? activeForm_
                        : nullptr;
    TWinControl* focus = active ? active->ActiveControl() : nullptr;

    // Modal over every window of the program: none of them takes input
    // while the box is open, but all go on painting.
    Widgetset().ShowErrorBox(title_, text);

    // The window that was active comes back, with the focus on the control
    // that had it (for an error from a button's handler, that button).
    if (active && active->Visible()) {
        Widgetset().ActivateForm(*active);
        if (focus)
            Widgetset().SetFocus(*focus, TFocusCause::WindowActivated);
    }
}

void TApplication::MainFormMinimized(bool minimized)
{
    if (minimized) {
        for (TForm* form : forms_)
            if (form != mainForm_ && form->Visible())
                HideWithMainForm(form);
        return;
    }
    // They come back without taking the activation, which returns to the
    // form the user last worked in, with its focused control. (Not the
    // form last activated: on minimising, some window managers first hand
    // the activation to another window.)
    for (TForm* form : hiddenWithMain_) {
        if (Widgetset().WindowState(*form) == TWindowState::wsMinimized)
            Widgetset().SetWindowState(*form, TWindowState::wsNormal);
        Widgetset().ShowFormInactive(*form);
    }
    hiddenWithMain_.clear();
    restoreActivation_ = lastInputForm_ && lastInputForm_->Visible() ? lastInputForm_ : mainForm_;
    ActivateRestored();
}

void TApplication::HideWithMainForm(TForm* form)
{
    if (std::find(hiddenWithMain_.begin(), hiddenWithMain_.end(), form) == hiddenWithMain_.end())
        hiddenWithMain_.push_back(form);
    form->Hide();
}

void TApplication::ActivateRestored()
{
    if (restoreActivation_) {
        Widgetset().BringToFront(*restoreActivation_);
        Widgetset().ActivateForm(*restoreActivation_);
    }
}

void TApplication::FormActivated(TForm* form)
{
    activeForm_ = form;
    // A window manager that activates every window it maps gives the
    // activation to a form shown again after a restore: it is handed back
    // once, unless the user has acted since.
    if (restoreActivation_ && form != restoreActivation_) {
        ActivateRestored();
        restoreActivation_ = nullptr;
        handedBackFrom_ = form;
    }
}

void TApplication::FormHidden(TForm* form)
{
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void TApplication::RegionalSettingsChanged()
{
    conversor::UseLocaleDecimalSeparator();
}

void TApplication::SystemColorsChanged()
{
    for (TForm* form : forms_)
        form->SystemColorsChanged();
}

void TApplication::ScaleToScreen()
{
    std::vector<TForm*> forms(forms_);
    std::stable_partition(forms.begin(), forms.end(), [this](const TForm* form) { return form == MainForm(); });
    for (TForm* form : forms)
        form->ScaleToScreen();
}

void TApplication::WorkAreaChanged()
{
    for (TForm* form : std::vector<TForm*>(forms_))
        form->WorkAreaChanged();
}

void TApplication::UserInput(TForm* form, TInput input)
{
    lastInputForm_ = form;
    restoreActivation_ = nullptr;
    // A window manager that activates a window on a click tells the
    // program of the activation before the click itself: where the main
    // form was already active after the restore, nothing had ended the
    // hand-back yet, and it took the activation from the form clicked. The
    // click decides.
    TForm* clickedAway = std::exchange(handedBackFrom_, nullptr);
    if (input == TInput::Press && form == clickedAway && form->Visible()) {
        Widgetset().BringToFront(*form);
        Widgetset().ActivateForm(*form);
    }
}

int RunOnWidgetset(const std::function<void()>& createForms)
{
    int code = 0;
    {
        TApplication application;
        createForms();
        code = Application->Run();
    }
    // The windows are gone; the platform goes after them.
    SetWidgetset(nullptr);
    return code;
}
