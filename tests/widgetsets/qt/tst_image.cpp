// The image control on the Qt widgetset: drawn over what lies beneath, the
// sign with its white left undrawn, the portrait cut to the control, and a
// picture that fails to decode reported through the error guard.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "pictures/PictureFormats.h"
#include "pictures/TBitmap.h"
#include "pictures/TJPEGImage.h"
#include "tests/pictures/PictureTestSupport.h"
#include "widgetsets/qt/QtNative.h"
#include "widgetsets/qt/QtWidgetset.h"

namespace {

const QRgb kWindow = qRgb(212, 208, 200);
const QRgb kBand = qRgb(255, 255, 225);
const QRgb kWhite = qRgb(255, 255, 255);
constexpr std::uint32_t kYellow = 0xFFFF00;

QRgb Rgb(TColor colour)
{
    return qRgb(colour.Red(), colour.Green(), colour.Blue());
}

// A window with a coloured band and an image control over it, made after
// the band, as the main window stacks them.
TFormDescription SceneDescription(TRect image, int width, int height)
{
    return {
        .Name = "Scene",
        .Caption = "Scene",
        .Left = 0,
        .Top = 0,
        .ClientWidth = width,
        .ClientHeight = height,
        .Width = 0,
        .Height = 0,
        .BorderStyle = bsSizeable,
        .AutoScroll = false,
        .Font = {},
        .Controls = {
            {"Shape1", TControlClass::Shape, "", {0, 0, 120, 50}, -1, "",
             {.BrushColor = TColor::Rgb(255, 255, 225), .PenVisible = false}},
            {"Image1", TControlClass::Image, "", image, -1, ""},
        },
    };
}

struct BandScene {
    explicit BandScene(TRect imageRect = {10, 5, 41, 41}, int width = 120, int height = 60)
        : description(SceneDescription(imageRect, width, height)), form(description)
    {
        QPalette palette = Native(&form)->palette();
        palette.setColor(QPalette::Window, kWindow);
        Native(&form)->setPalette(palette);
    }
    QImage Grab()
    {
        return Native(&form)->ClientArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint At() const { return {image->Left(), image->Top()}; }

    TFormDescription description;
    TForm form;
    TImage* image = dynamic_cast<TImage*>(form.FindComponent("Image1"));
};

QString WriteFile(const QTemporaryDir& dir, const char* name, const Bytes& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return file.fileName();
}

QStringList& Reports()
{
    static QStringList reports;
    return reports;
}

}  // namespace

class TestImage : public QObject {
    Q_OBJECT

private slots:
    // The sign over the band: white shows the band, the rest is drawn, and
    // the strip of the control beyond the sign shows the band too.
    void warningSignOverTheBand()
    {
        BandScene scene;
        scene.image->Picture()->LoadFromStored("aviso.bmp");
        scene.image->SetTransparent(true);
        QVERIFY(scene.image->Picture()->Graphic()->Transparent());
        const QImage screen = scene.Grab();
        auto* sign = static_cast<TBitmap*>(scene.image->Picture()->Graphic());
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const bool inside = x < 37 && y < 38;
                const QRgb pixel = inside ? Rgb(sign->Pixel(x, y)) : kBand;
                const QRgb expected = pixel != kWhite ? pixel : kBand;
                QCOMPARE(screen.pixel(scene.At() + QPoint(x, y)), expected);
            }
        QCOMPARE(sign->MaskBuilds(), 1);
    }

    void transparentFlagSetBeforeLoading()
    {
        BandScene scene;
        scene.image->SetTransparent(true);
        Picture picture(4, 3, 0xFFFFFF);
        picture.At(0, 2) = kYellow;
        picture.At(2, 0) = kYellow;
        QTemporaryDir dir;
        scene.image->Picture()->LoadFromFile(WriteFile(dir, "yellow.bmp", BmpFile(picture)).toStdString());
        const QImage screen = scene.Grab();
        QCOMPARE(screen.pixel(scene.At() + QPoint(0, 2)), kBand);
        QCOMPARE(screen.pixel(scene.At() + QPoint(2, 0)), kBand);
        QCOMPARE(screen.pixel(scene.At() + QPoint(1, 1)), kWhite);
    }

    // Drawn unscaled from the top-left: the rightmost three columns and the
    // bottom row fall outside a 129 x 129 control.
    void portraitIsClippedToTheControl()
    {
        RegisterJPEGImage();
        BandScene scene({0, 0, 129, 129}, 140, 140);
        scene.image->Picture()->LoadFromStored("retrato.jpg");
        auto* portrait = static_cast<TJPEGImage*>(scene.image->Picture()->Graphic());
        QVERIFY(!portrait->Decoded());
        const QImage screen = scene.Grab();
        QCOMPARE(portrait->DecodeCount(), 1);
        const TBitmap& decoded = portrait->Bitmap();
        for (int y = 0; y < 129; ++y)
            for (int x = 0; x < 129; ++x)
                QCOMPARE(screen.pixel(x, y), Rgb(decoded.Pixel(x, y)));
        for (int y = 0; y < 130; ++y)
            for (int x = 129; x < 132; ++x)
                QCOMPARE(screen.pixel(x, y), kWindow);
        for (int x = 0; x < 129; ++x)
            QCOMPARE(screen.pixel(x, 129), kWindow);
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
        QTest::newRow("center") << QSize(41, 41) << "c" << QRect(2, 1, 37, 38);
        QTest::newRow("stretch") << QSize(80, 50) << "s" << QRect(0, 0, 80, 50);
        QTest::newRow("stretch proportional") << QSize(80, 50) << "sp" << QRect(0, 0, 48, 50);
        QTest::newRow("proportional, fits") << QSize(80, 50) << "p" << QRect(0, 0, 37, 38);
        QTest::newRow("proportional, too big") << QSize(20, 30) << "p" << QRect(0, 0, 20, 20);
        QTest::newRow("proportional centred") << QSize(20, 30) << "pc" << QRect(0, 5, 20, 20);
    }

    void destinationRectangle()
    {
        QFETCH(QSize, control);
        QFETCH(QString, flags);
        QFETCH(QRect, expected);
        TImage image(nullptr, "Image1", nullptr);
        image.SetBounds({0, 0, control.width(), control.height()});
        image.SetStretch(flags.contains('s'));
        image.SetProportional(flags.contains('p'));
        image.SetCenter(flags.contains('c'));
        image.Picture()->LoadFromStored("aviso.bmp");
        const TRect dest = image.DestRect();
        QCOMPARE(QRect(dest.Left, dest.Top, dest.Width, dest.Height), expected);
    }

    void onlyOpaqueStretchCoversTheControl()
    {
        TImage image(nullptr, "Image1", nullptr);
        image.Picture()->LoadFromStored("aviso.bmp");
        QVERIFY(!Native(&image)->testAttribute(Qt::WA_OpaquePaintEvent));
        image.SetStretch(true);
        QVERIFY(image.CoversItsArea());
        QVERIFY(Native(&image)->testAttribute(Qt::WA_OpaquePaintEvent));
        image.SetTransparent(true);
        QVERIFY(!image.CoversItsArea());
        QVERIFY(!Native(&image)->testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void autoSizeFollowsThePicture()
    {
        TImage image(nullptr, "Image1", nullptr);
        QCOMPARE(image.AutoSize(), false);
        image.SetAutoSize(true);
        image.Picture()->LoadFromStored("aviso.bmp");
        QCOMPARE(QSize(image.Width(), image.Height()), QSize(37, 38));
        QCOMPARE(Native(&image)->size(), QSize(37, 38));
    }

    // A portrait that fails to decode is reported through the application's
    // error guard, once, not from inside the painting.
    void decodeErrorIsReportedOnce()
    {
        RegisterJPEGImage();
        Reports().clear();
        Bytes bad = Stored("retrato.jpg");
        bad[Find(bad, "\xFF\xC0") + 12] = 3;  // an undefined quantisation table
        QTemporaryDir dir;
        BandScene scene({0, 0, 129, 129}, 140, 140);
        scene.image->Picture()->LoadFromFile(WriteFile(dir, "bad.jpg", bad).toStdString());
        scene.form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(Native(&scene.form)));
        QTRY_COMPARE(Reports().size(), 1);
        QVERIFY2(Reports().first().startsWith("JPEG error #"), qPrintable(Reports().first()));
        Native(scene.image)->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(Reports().size(), 1);
    }
};

int main(int argc, char** argv)
{
    UseQtWidgetset(argc, argv);
    int failures = 0;
    {
        TApplication application;
        application.SetErrorReporter(
            [](const std::string&, const std::string& text) { Reports() << QString::fromStdString(text); });
        TestImage test;
        failures = QTest::qExec(&test, argc, argv);
    }
    SetWidgetset(nullptr);
    return failures;
}

#include "tst_image.moc"
