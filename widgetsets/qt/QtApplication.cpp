#include "widgetsets/qt/QtApplication.h"

#include <QIcon>
#include <QStyleFactory>
#include <QWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "components/Forms.h"
#include "widgetsets/qt/Accessibility.h"
#include "widgetsets/qt/Fonts.h"
#include "widgetsets/qt/QtForm.h"

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setDesktopFileName(QStringLiteral("org.example.Conversor"));

    // The classic look: grey faces and sunken three-dimensional entry boxes.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        setStyle(classic);
    InstallFontSubstitutes();
    InstallFormAccessibility();
    setWindowIcon(QIcon(QStringLiteral(":/resources/mainicon.ico")));

    // Only closing the main form ends the program, whatever else is open.
    setQuitOnLastWindowClosed(false);

#if QT_CONFIG(sessionmanager)
    // Logging out: nothing to save and nothing to ask, so agree at once.
    connect(this, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager&) {}, Qt::DirectConnection);
    connect(this, &QGuiApplication::saveStateRequest, this,
            [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); },
            Qt::DirectConnection);
#endif
}

bool QtApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && Application) {
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            if (auto* form = qobject_cast<QtForm*>(widget->window()))
                Application->UserInput(&form->Form(), type == QEvent::KeyPress
                                                          ? TApplication::TInput::Key
                                                          : TApplication::TInput::Press);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (Application)
            Application->HandleException(error);
    } catch (...) {
        if (Application)
            Application->ReportUnknownError();
    }
    // What the handler changed before the error stays; the event is done.
    return true;
}
