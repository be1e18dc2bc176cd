#include "app/TApplication.h"

#include <QIcon>
#include <QStyleFactory>
#include <QWidget>
#include <QWindow>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <algorithm>

#include "app/ApplicationTitle.h"
#include "app/EAbort.h"
#include "app/ErrorBox.h"
#include "app/Fonts.h"
#include "app/StartState.h"
#include "conversion/Exceptions.h"

TApplication* Application = nullptr;

namespace {

QString ProgramPath(char** argv)
{
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty() && argv && argv[0])
        path = QString::fromLocal8Bit(argv[0]);
    return path;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
    title_ = ApplicationTitle(ProgramPath(argv));
    setDesktopFileName(QStringLiteral("org.example.Conversor"));

    // The classic look: grey faces and sunken three-dimensional entry boxes.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        setStyle(classic);
    InstallFontSubstitutes();
    InstallFormAccessibility();
    setWindowIcon(QIcon(QStringLiteral(":/resources/mainicon.ico")));

    // Only closing the main form ends the program, whatever else is open.
    setQuitOnLastWindowClosed(false);
    startState_ = StartStateFromArguments(arguments());

#if QT_CONFIG(sessionmanager)
    // Logging out: nothing to save and nothing to ask, so agree at once.
    connect(this, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager&) {}, Qt::DirectConnection);
    connect(this, &QGuiApplication::saveStateRequest, this,
            [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); },
            Qt::DirectConnection);
#endif
}

TApplication::~TApplication()
{
    // The application owns its forms: the last created goes first, so a
    // form owned by the main form is gone before its owner.
    for (auto it = ownedForms_.rbegin(); it != ownedForms_.rend(); ++it)
        delete it->data();
    ownedForms_.clear();
    Application = nullptr;
}

void TApplication::RegisterForm(TForm* form)
{
    if (!mainForm_)
        mainForm_ = form;
    forms_.emplace_back(form);
}

void TApplication::UnregisterForm(TForm* form)
{
    std::erase_if(forms_, [form](const QPointer<TForm>& f) { return f.isNull() || f == form; });
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Adopt(TForm* form)
{
    ownedForms_.emplace_back(form);
}

void TApplication::SetErrorReporter(ErrorReporter reporter)
{
    reporter_ = std::move(reporter);
}

void TApplication::HandleException(const std::exception& error)
{
    // A press or drag in progress would keep the mouse away from the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = activePopupWidget())
        popup->close();

    if (dynamic_cast<const EAbort*>(&error))
        return;

    const auto* own = dynamic_cast<const conversor::Exception*>(&error);
    const std::string message = own ? own->Message() : std::string(error.what());
    const QString text = QString::fromStdString(conversor::ErrorBoxText(message));
    if (reporter_)
        reporter_(title_, text);
    else
        ShowErrorBox(title_, text);
}

void TApplication::ReportUnknownError()
{
    HandleException(conversor::Exception("Unknown error"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            if (auto* form = qobject_cast<TForm*>(widget->window())) {
                lastInputForm_ = form;
                restoreActivation_ = nullptr;
            }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        ReportUnknownError();
    }
    // What the handler changed before the error stays; the event is done.
    return true;
}

int TApplication::Run()
{
    if (terminating_)
        return 0;
    if (mainForm_)
        mainForm_->Show(startState_);
    int code = 0;
    for (;;) {
        // Errors normally stop in notify(); one that escapes the loop
        // itself is reported the same way, and the loop goes on.
        try {
            code = exec();
            break;
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            ReportUnknownError();
        }
        if (terminating_)
            break;
    }
    for (const QPointer<TForm>& form : forms_)
        if (form)
            form->hide();
    terminating_ = false;
    return code;
}

void TApplication::Terminate()
{
    // Leaves every running loop, a modal one included, once control is
    // back in it; the windows go when the application does.
    terminating_ = true;
    exit(0);
}

void TApplication::MainFormMinimized(bool minimized)
{
    // One entry for the whole program: the other forms go and come back
    // with the main form.
    if (minimized) {
        hiddenWithMain_.clear();
        for (const QPointer<TForm>& form : forms_) {
            if (form && form != mainForm_ && form->isVisible()) {
                hiddenWithMain_.push_back(form);
                form->hide();
            }
        }
    } else {
        // They come back without taking the activation, which returns to
        // the form the user last worked in, with its focused control. (Not
        // the form last activated: on minimising, some window managers
        // (xfwm4) first hand the activation to another window.)
        for (const QPointer<TForm>& form : hiddenWithMain_) {
            if (!form)
                continue;
            form->setAttribute(Qt::WA_ShowWithoutActivating, true);
            form->show();
            form->setAttribute(Qt::WA_ShowWithoutActivating, false);
        }
        hiddenWithMain_.clear();
        restoreActivation_ =
            lastInputForm_ && lastInputForm_->isVisible() ? lastInputForm_.data() : mainForm_;
        ActivateRestored();
    }
}

void TApplication::ActivateRestored()
{
    if (restoreActivation_ && restoreActivation_->windowHandle()) {
        restoreActivation_->raise();
        restoreActivation_->windowHandle()->requestActivate();
    }
}

void TApplication::FormActivated(TForm* form)
{
    // A window manager that activates every window it maps (xfwm4) gives
    // the activation to a form shown again after a restore: it is handed
    // back once, unless the user has acted since.
    if (restoreActivation_ && form != restoreActivation_) {
        ActivateRestored();
        restoreActivation_ = nullptr;
    }
}

