// The Qt application object beneath the components' TApplication: the
// classic look, the fonts, the icon, the session, and the error guard
// around every event that Qt delivers.
#pragma once

#include <QApplication>

class QtApplication : public QApplication {
    Q_OBJECT

public:
    QtApplication(int& argc, char** argv);

    // The error guard around every event: an exception that leaves a
    // handler goes to the components' error report, and the event counts
    // as handled.
    bool notify(QObject* receiver, QEvent* event) override;
};
