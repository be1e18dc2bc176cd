// Start-up of the window tests: the application object, the JPEG class and
// both forms, as the program creates them, with the error reports captured
// instead of shown in a modal box.
#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QTest>

#include "app/TApplication.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "pictures/TJPEGImage.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

struct ErrorReport {
    QString caption;
    QString text;
};

inline QList<ErrorReport>& ErrorReports()
{
    static QList<ErrorReport> reports;
    return reports;
}

// The window that receives the keyboard. (QWindow::isActive also holds for
// a window whose transient child is active, so it cannot tell the main
// window from the author window.)
inline bool WaitUntilActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

template <class Test>
int RunFormsTest(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    TApplication application(argc, argv);
    application.SetErrorReporter([](const QString& caption, const QString& text) {
        ErrorReports().append({caption, text});
    });
    RegisterJPEGImage();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
