// The application object: one per process, created before any form. It
// fixes the title, owns the forms, runs the event loop and guards every
// event: an exception that leaves a handler is reported and the loop goes on.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "app/TForm.h"

class TApplication;
extern TApplication* Application;

class TApplication : public QApplication {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;

    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Fixed once from the program file's name; caption of every error box.
    const QString& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form owned by the application; the first becomes the main form.
    template <class F>
    void CreateForm(F*& reference)
    {
        reference = new F();
        Adopt(reference);
    }

    // The error report: EAbort and its descendants silently, anything else
    // in the error box (or through the reporter set below).
    void HandleException(const std::exception& error);
    // Tests capture reports here instead of a modal box; an empty reporter
    // restores the box.
    void SetErrorReporter(ErrorReporter reporter);

    // Shows the main form and runs the event loop until a quit request.
    int Run();

    // The error guard around every event.
    bool notify(QObject* receiver, QEvent* event) override;

    // A handler for connect() that runs `handler` inside the error guard
    // right where it is called. An error is reported there and never
    // unwinds through Qt's own frames, which are built without exception
    // cleanups and would leak what they hold (notify() stays the guard for
    // everything else).
    template <class Handler>
    static auto Guarded(Handler handler)
    {
        return [handler = std::move(handler)]() {
            try {
                handler();
            } catch (const std::exception& error) {
                Application->HandleException(error);
            } catch (...) {
                Application->ReportUnknownError();
            }
        };
    }

    // How the main form is first shown: normal, minimised or maximised, as
    // asked on the command line (-iconic, --minimized, --maximized).
    Qt::WindowStates StartState() const { return startState_; }
    void SetStartState(Qt::WindowStates state) { startState_ = state; }

    // Called by TForm.
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    void Terminate();
    void MainFormMinimized(bool minimized);
    void FormActivated(TForm* form);

    void ReportUnknownError();

private:
    void Adopt(TForm* form);
    void CommitData();
    void ActivateRestored();

    QString title_;
    TForm* mainForm_ = nullptr;
    std::vector<QPointer<TForm>> forms_;       // every live form, in creation order
    std::vector<QPointer<TForm>> ownedForms_;  // created by CreateForm
    std::vector<QPointer<TForm>> hiddenWithMain_;
    QPointer<TForm> lastInputForm_;      // the form that last had a key or click
    QPointer<TForm> restoreActivation_;  // to activate after a restore
    ErrorReporter reporter_;
    Qt::WindowStates startState_ = Qt::WindowNoState;
    bool terminating_ = false;
};

extern TApplication* Application;
