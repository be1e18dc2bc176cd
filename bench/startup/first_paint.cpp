// The desktop program as it ships (app/main.cpp), ending itself right after
// the first painting of its main window is on the screen: what the start-up
// benchmark times. The program itself has no such switch; this file adds it
// from outside, through a start-up function that Qt runs when the
// application object is made.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The main window is the Qt widgetset's window of the form "Form1".
        if (event->type() == QEvent::Paint && watched->inherits("QtForm")
            && watched->objectName() == QLatin1String("Form1")) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that it runs once the painting is on the screen.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

void InstallQuitAfterFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new QuitAfterFirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallQuitAfterFirstPaint)
