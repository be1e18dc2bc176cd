// TPicture's registry and the image control drawing over what lies beneath.
#include <QApplication>
#include <QtTest>

#include "pictures/PictureFormats.h"
#include "pictures/TBitmap.h"
#include "pictures/TImage.h"
#include "pictures/TJPEGImage.h"
#include "pictures/TPicture.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Checks that TPicture picks a graphic class by file extension, and that TImage places and paints
// that graphic correctly over other widgets. Painting tests build a BandScene, load a file through
// TImage's Picture(), grab the window and compare its pixels with those of the graphic.
// GuardedApplication collects exceptions that leave an event handler in reports, which the decode
// error test reads. RegisterJPEGImage must be called before a .jpg is loaded, and registry() has
// to stay ahead of the other tests that call it, because it first checks that jpg is unknown; Qt
// Test runs the slots in the order of their declaration.
const QRgb kWindow = qRgb(212, 208, 200);
const QRgb kBand = qRgb(255, 255, 225);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// Reports what leaves an event handler, as the program's error guard does.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Qt passes events through here on their way to the receiver, so an exception from a handler
    // is stopped before it reaches the event loop. Returning true marks the event as handled. Only
    // std::exception and types derived from it are caught.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            reports << QString::fromUtf8(e.what());
            return true;
        }
    }
    QStringList reports;
};

// The parent owns the returned widget and deletes it. Without autoFillBackground a child widget
// does not paint its Window colour, and the parent would show through.
QWidget* Filled(QWidget* parent, QRgb colour, const QRect& where)
{
    auto* widget = new QWidget(parent);
    widget->setGeometry(where);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

// A window with a coloured band and an image control over it, made after
// the band, as the main window stacks them.
struct BandScene {
    // The default control spans columns 10 to 50 and rows 5 to 45, wholly within the 120 x 50
    // band, so any undrawn pixel of it must show kBand.
    BandScene(const QRect& imageRect = QRect(10, 5, 41, 41))
    {
        window.resize(120, 60);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kWindow);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        Filled(&window, kBand, QRect(0, 0, 120, 50));
        // Of two sibling widgets the one made later lies on top, so the control must be made after
        // the band. The window owns it and deletes it.
        image = new TImage(&window);
        image->setGeometry(imageRect);
    }
    // grab() renders the window and its children even when it has not been shown, so most tests
    // here need no visible window.
    QImage Grab() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget window;
    TImage* image;
};

}  // namespace

class TestImage : public QObject {
    Q_OBJECT

private slots:
    void registry()
    {
        QVERIFY(TPicture::IsRegistered("bmp"));
        QVERIFY(!TPicture::IsRegistered("jpg"));
        RegisterJPEGImage();
        for (const char* extension : {"jpg", "jpeg", "JPG"}) {
            QVERIFY(TPicture::IsRegistered(extension));
            QCOMPARE(TPicture::FileFormatDescription(extension), QString("JPEG Image File"));
            // The graphic returned by CreateGraphic is a temporary that lives until the end of
            // this statement, long enough for the cast to look at its class.
            QVERIFY(dynamic_cast<TJPEGImage*>(TPicture::CreateGraphic(extension).get()));
        }
        QVERIFY(dynamic_cast<TBitmap*>(TPicture::CreateGraphic("BMP").get()));
    }

    void loadsByExtension()
    {
        RegisterJPEGImage();
        TPicture picture;
        picture.LoadFromFile(":/resources/aviso.bmp");
        QVERIFY(dynamic_cast<TBitmap*>(picture.Graphic()));
        QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(37, 38));
        picture.LoadFromFile(":/resources/retrato.jpg");
        QVERIFY(dynamic_cast<TJPEGImage*>(picture.Graphic()));
        QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(132, 130));
    }

    void loadErrorsKeepThePicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown extension")
            << ":/resources/aviso.xyz" << "Unknown picture file extension (.xyz)";
        QTest::newRow("no extension") << ":/resources/aviso" << "Unknown picture file extension (.)";
        QTest::newRow("missing file")
            << ":/resources/missing.bmp" << "Cannot open file \":/resources/missing.bmp\".";
        QTest::newRow("JPEG named bmp") << ":/resources/retrato.bmp" << "Cannot open file";
    }

    void loadErrorsKeepThePicture()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TPicture picture;
        picture.LoadFromFile(":/resources/aviso.bmp");
        TGraphic* before = picture.Graphic();
        try {
            picture.LoadFromFile(path);
            QFAIL("no error");
        } catch (const conversor::Exception& e) {
            // The message column holds only the beginning of the text, so "Cannot open file"
            // matches whatever follows it.
            QVERIFY2(QString::fromStdString(e.Message()).startsWith(message),
                     e.Message().c_str());
        }
        // Pointers are compared: a failed load must leave the very same object in place, not an
        // equal copy.
        QCOMPARE(picture.Graphic(), before);
    }

    void nonBitmapDataIsInvalid()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("not-a-bitmap.bmp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The extension alone selects the class, so TBitmap is handed these JPEG bytes and has to
        // refuse them.
        file.write(ReadAll(":/resources/retrato.jpg"));
        file.close();
        TPicture picture;
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, picture.LoadFromFile(path));
        try {
            // The macro above checks only the type of the exception; loading again gives access to
            // its message.
            picture.LoadFromFile(path);
        } catch (const EInvalidGraphic& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QString("Bitmap image is not valid"));
        }
    }

    // The sign over the band: white shows the band, the rest is drawn, and
    // the strip of the control beyond the sign shows the band too.
    void warningSignOverTheBand()
    {
        BandScene scene;
        scene.image->Picture()->LoadFromFile(":/resources/aviso.bmp");
        scene.image->SetTransparent(true);
        // The control passes its own flag on to the graphic, which is what leaves the colour
        // undrawn.
        QVERIFY(scene.image->Picture()->Graphic()->Transparent());
        const QImage screen = scene.Grab();
        const QImage sign = static_cast<TBitmap*>(scene.image->Picture()->Graphic())->Image();
        const QPoint at = scene.image->pos();
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                // Columns 37 to 40 and rows 38 to 40 belong to the control but not to the sign.
                const bool inside = x < 37 && y < 38;
                const QRgb expected = inside && sign.pixel(x, y) != kWhite ? sign.pixel(x, y) : kBand;
                QCOMPARE(screen.pixel(at + QPoint(x, y)), expected);
            }
        QCOMPARE(static_cast<TBitmap*>(scene.image->Picture()->Graphic())->MaskBuilds(), 1);
    }

    void transparentFlagSetBeforeLoading()
    {
        BandScene scene;
        // There is no loaded graphic to receive the flag yet, so the control must apply it when
        // the file arrives.
        scene.image->SetTransparent(true);
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(kWhite);
        picture.setPixel(0, 2, kYellow);
        picture.setPixel(2, 0, kYellow);
        QTemporaryDir dir;
        QFile file(dir.filePath("yellow.bmp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(BmpFile(picture));
        file.close();
        scene.image->Picture()->LoadFromFile(file.fileName());
        const QImage screen = scene.Grab();
        const QPoint at = scene.image->pos();
        QCOMPARE(screen.pixel(at + QPoint(0, 2)), kBand);
        QCOMPARE(screen.pixel(at + QPoint(2, 0)), kBand);
        QCOMPARE(screen.pixel(at + QPoint(1, 1)), kWhite);
    }

    // Drawn unscaled from the top-left: the rightmost three columns and the
    // bottom row fall outside a 129 x 129 control.
    void portraitIsClippedToTheControl()
    {
        RegisterJPEGImage();
        BandScene scene(QRect(0, 0, 129, 129));
        // The window must reach past column 131 and row 129 for the clipped part to be looked at.
        // The band ends at 120 x 50, under the control, so kWindow is what shows outside.
        scene.window.resize(140, 140);
        scene.image->Picture()->LoadFromFile(":/resources/retrato.jpg");
        auto* portrait = static_cast<TJPEGImage*>(scene.image->Picture()->Graphic());
        QVERIFY(!portrait->Decoded());
        const QImage screen = scene.Grab();
        QCOMPARE(portrait->DecodeCount(), 1);
        const QImage& decoded = portrait->Bitmap().Image();
        for (int y = 0; y < 129; ++y)
            for (int x = 0; x < 129; ++x)
                QCOMPARE(screen.pixel(x, y), decoded.pixel(x, y));
        for (int y = 0; y < 130; ++y)
            for (int x = 129; x < 132; ++x)
                QCOMPARE(screen.pixel(x, y), kWindow);
        for (int x = 0; x < 129; ++x)
            QCOMPARE(screen.pixel(x, 129), kWindow);
        // A second painting must reuse the decoded picture.
        scene.Grab();
        QCOMPARE(portrait->DecodeCount(), 1);
    }

    void destinationRectangle_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QRect>("expected");
        // The sign is 37 x 38.
        QTest::newRow("none") << QSize(41, 41) << "" << QRect(0, 0, 37, 38);
        QTest::newRow("none, smaller control") << QSize(20, 20) << "" << QRect(0, 0, 37, 38);
        // Half the spare room goes on each side, rounded down: (41 - 37) / 2 = 2 and (41 - 38) / 2
        // = 1.
        QTest::newRow("center") << QSize(41, 41) << "c" << QRect(2, 1, 37, 38);
        QTest::newRow("stretch") << QSize(80, 50) << "s" << QRect(0, 0, 80, 50);
        // The height limits the scale: 37 * 50 / 38 = 48.7, cut to 48.
        QTest::newRow("stretch proportional") << QSize(80, 50) << "sp" << QRect(0, 0, 48, 50);
        QTest::newRow("proportional, fits") << QSize(80, 50) << "p" << QRect(0, 0, 37, 38);
        // Here the width limits it: 38 * 20 / 37 = 20.5, cut to 20. Centring this in a height of
        // 30 gives the top of 5 in the next row.
        QTest::newRow("proportional, too big") << QSize(20, 30) << "p" << QRect(0, 0, 20, 20);
        QTest::newRow("proportional centred") << QSize(20, 30) << "pc" << QRect(0, 5, 20, 20);
    }

    void destinationRectangle()
    {
        QFETCH(QSize, control);
        QFETCH(QString, flags);
        QFETCH(QRect, expected);
        TImage image(nullptr);
        image.resize(control);
        image.SetStretch(flags.contains('s'));
        image.SetProportional(flags.contains('p'));
        image.SetCenter(flags.contains('c'));
        image.Picture()->LoadFromFile(":/resources/aviso.bmp");
        QCOMPARE(image.DestRect(), expected);
    }

    // WA_OpaquePaintEvent promises Qt that the widget paints its whole area, so Qt need not
    // prepare what lies beneath. Kept on while part of the control is left undrawn, it would let
    // stale pixels show there.
    void onlyOpaqueStretchCoversTheControl()
    {
        TImage image(nullptr);
        image.Picture()->LoadFromFile(":/resources/aviso.bmp");
        QVERIFY(!image.testAttribute(Qt::WA_OpaquePaintEvent));
        image.SetStretch(true);
        QVERIFY(image.testAttribute(Qt::WA_OpaquePaintEvent));
        image.SetTransparent(true);
        QVERIFY(!image.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void autoSizeFollowsThePicture()
    {
        TImage image(nullptr);
        QCOMPARE(image.AutoSize(), false);
        image.SetAutoSize(true);
        image.Picture()->LoadFromFile(":/resources/aviso.bmp");
        QCOMPARE(image.size(), QSize(37, 38));
    }

    // A portrait that fails to decode is reported through the application's
    // error guard, once, not from inside the painting.
    void decodeErrorIsReportedOnce()
    {
        RegisterJPEGImage();
        auto* app = static_cast<GuardedApplication*>(qApp);
        app->reports.clear();
        QByteArray bad = ReadAll(":/resources/retrato.jpg");
        // The header stays readable, so the load succeeds and the error first appears when the
        // control is painted.
        bad[bad.indexOf("\xFF\xC0") + 12] = 3;  // an undefined quantisation table
        QTemporaryDir dir;
        QFile file(dir.filePath("bad.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bad);
        file.close();

        BandScene scene(QRect(0, 0, 129, 129));
        scene.image->Picture()->LoadFromFile(file.fileName());
        scene.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        // The report arrives after the painting has returned, so the event loop has to run until
        // it is there.
        QTRY_COMPARE(app->reports.size(), 1);
        QVERIFY2(app->reports.first().startsWith("JPEG error #"), qPrintable(app->reports.first()));
        // repaint() paints at once, and processEvents() would then deliver a second report if one
        // had been queued.
        scene.image->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(app->reports.size(), 1);
    }
};

int main(int argc, char** argv)
{
    // QTEST_MAIN would make a plain QApplication, and the cast of qApp in
    // decodeErrorIsReportedOnce would then be wrong.
    GuardedApplication app(argc, argv);
    TestImage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_image.moc"
