// Start-up of the window tests: the Qt widgetset, the application object,
// the JPEG class and both forms, as the program creates them, with the
// error reports captured instead of shown in a modal box. The windows are
// driven with Qt's own events on the native widgets beneath the components.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>
#include <QTest>

#include <cstdlib>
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

namespace detail {
inline int ColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}
}  // namespace detail

// The labels and static texts of a window whose text is not drawn whole in
// it: somewhere the text drawn alone (the label painting only itself) has
// ink that the window shows as background, as where a text created later
// paints its background over the tails of the letters of the line above.
// At a fractional scale a control can fall between device pixels; there
// ink anywhere within one pixel counts.
inline QStringList TextsNotDrawnWhole(QWidget* window)
{
    QStringList cut;
    // The client area holds every control, also those scrolled out of view.
    QWidget* area = window->findChild<QWidget*>(QStringLiteral("ClientArea"));
    if (!area)
        area = window;
    const QImage shown = area->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!area->isAncestorOf(label) || label->text().trimmed().isEmpty() || !label->isVisibleTo(area))
            continue;
        const QImage alone = label->grab().toImage();
        const QRgb background = alone.pixel(0, 0);
        const QPointF exact = QPointF(label->mapTo(area, QPoint(0, 0))) * ratio;
        const QPoint origin = exact.toPoint();
        const int slack = QPointF(exact - origin).manhattanLength() > 0.01 ? 1 : 0;
        int missing = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                if (detail::ColourDistance(alone.pixel(x, y), background) < 192)
                    continue;
                bool inked = false;
                for (int dy = -slack; dy <= slack && !inked; ++dy)
                    for (int dx = -slack; dx <= slack && !inked; ++dx) {
                        const QPoint at = origin + QPoint(x + dx, y + dy);
                        inked = shown.rect().contains(at)
                                && detail::ColourDistance(shown.pixel(at), background) >= 96;
                    }
                missing += !inked;
            }
        if (missing > 0)
            cut.append(QStringLiteral("%1 (%2 pixels of ink missing)").arg(label->objectName()).arg(missing));
    }
    return cut;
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
