// Start-up of the window tests: the Qt widgetset, the application object,
// the JPEG class and both forms, as the program creates them, with the
// error reports captured instead of shown in a modal box. The windows are
// driven with Qt's own events on the native widgets beneath the components.
#pragma once

#include <QApplication>
#include <QList>
#include <QRect>
#include <QString>
#include <QTest>

#include <string>

#include "components/DesignScaling.h"
#include "components/Forms.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "pictures/TJPEGImage.h"
#include "widgetsets/qt/QtNative.h"
#include "widgetsets/qt/QtWidgetset.h"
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

// The components speak UTF-8; Qt's texts are UTF-16. The whole string is
// taken, NUL characters included.
inline QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

inline void CaptureErrorReports()
{
    Application->SetErrorReporter([](const std::string& caption, const std::string& text) {
        ErrorReports().append({ToQString(caption), ToQString(text)});
    });
}

// A designed rectangle in Qt's terms, scaled by its edges as the layout is.
inline QRect Scaled(const TDesignScale& scale, const QRect& designed)
{
    const TRect r = scale.Scale(TRect{designed.x(), designed.y(), designed.width(), designed.height()});
    return {r.Left, r.Top, r.Width, r.Height};
}

// The window that receives the keyboard. (QWindow::isActive also holds for
// a window whose transient child is active, so it cannot tell the main
// window from the author window.)
inline bool WaitUntilActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline bool WaitUntilActive(const TForm* form)
{
    return WaitUntilActive(Native(form));
}

template <class Test>
int RunFormsTest(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    UseQtWidgetset(argc, argv);
    int code = 0;
    {
        TApplication application;
        CaptureErrorReports();
        RegisterJPEGImage();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Test test;
        code = QTest::qExec(&test, argc, argv);
    }
    // The windows are gone; the widgetset goes after them.
    SetWidgetset(nullptr);
    return code;
}
