// TJPEGImage: header at load, decoding once on first use, libjpeg's errors.
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "pictures/TJPEGImage.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Checks that TJPEGImage reads only the header when loading, decodes once when its pixels are
// first needed, and turns libjpeg's fatal errors into exceptions without printing. The input is
// the stored portrait, whole, cut short or with one byte changed, or a small gradient from QtJpeg.
// After LoadFromBytes, Draw or Bitmap starts the decoding and DecodeCount tells how often it was
// tried. The display depth belongs to the class and not to one image, so it is changed through
// DisplayDepthScope.
QByteArray Portrait() { return ReadAll(":/resources/retrato.jpg"); }

// A JPEG of a small gradient written by Qt's own writer.
QByteArray QtJpeg(QImage::Format format, bool progressive)
{
    QImage image(40, 24, QImage::Format_RGB32);
    // The channels stay within 0 to 255: x * 6 reaches 234, y * 10 reaches 230, and 200 - x * 3
    // falls to 83.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 10, 200 - x * 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(progressive);
    // A Grayscale8 image makes the writer store a single component, which is what Grayscale() has
    // to recognise.
    writer.write(image.convertToFormat(format));
    return bytes;
}

// The portrait with its luminance pointing at a quantisation table that
// the file never defines: the header reads fine, decoding fails.
QByteArray PortraitWithMissingTable()
{
    QByteArray bytes = Portrait();
    const int frame = bytes.indexOf("\xFF\xC0");
    // From the FF C0 marker, 10 bytes hold the marker, length, precision, height, width and
    // component count. The first component follows with its id at 10, sampling factors at 11 and
    // quantisation table number at 12.
    bytes[frame + 12] = 3;
    return bytes;
}

// Counts the colours that pixels really use; colorCount() counts palette entries whether used or
// not.
int UsedColours(const QImage& image)
{
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixel(x, y));
    return used.size();
}

// Restores the judged display depth whatever a test sets.
struct DisplayDepthScope {
    explicit DisplayDepthScope(int bits) { TJPEGImage::SetDisplayDepth(bits); }
    // A failing QVERIFY or QCOMPARE leaves the test early, so the reset sits in the destructor.
    // Otherwise later tests would go on decoding at the depth set here.
    ~DisplayDepthScope() { TJPEGImage::SetDisplayDepth(0); }
};

}  // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void sizeIsKnownBeforeDecoding()
    {
        TJPEGImage portrait;
        portrait.LoadFromBytes(Portrait());
        QCOMPARE(portrait.Width(), 132);
        QCOMPARE(portrait.Height(), 130);
        QVERIFY(!portrait.Grayscale());
        QVERIFY(!portrait.ProgressiveEncoding());
        QVERIFY(!portrait.Decoded());
        QCOMPARE(portrait.DecodeCount(), 0);
    }

    void headerFlags_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("colour, baseline") << QImage::Format_RGB32 << false;
        QTest::newRow("colour, progressive") << QImage::Format_RGB32 << true;
        QTest::newRow("grayscale") << QImage::Format_Grayscale8 << false;
    }

    void headerFlags()
    {
        QFETCH(QImage::Format, format);
        QFETCH(bool, progressive);
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(QtJpeg(format, progressive));
        QCOMPARE(jpeg.Width(), 40);
        QCOMPARE(jpeg.Height(), 24);
        QCOMPARE(jpeg.Grayscale(), format == QImage::Format_Grayscale8);
        QCOMPARE(jpeg.ProgressiveEncoding(), progressive);
        QVERIFY(!jpeg.Decoded());
    }

    void decodesOnceOnFirstDraw()
    {
        TJPEGImage portrait;
        portrait.LoadFromBytes(Portrait());
        QImage canvas(132, 130, QImage::Format_RGB32);
        QPainter painter(&canvas);
        portrait.Draw(painter, QRect(0, 0, 132, 130));
        portrait.Draw(painter, QRect(0, 0, 132, 130));
        painter.end();
        QCOMPARE(portrait.DecodeCount(), 1);

        const QImage& decoded = portrait.Bitmap().Image();
        QCOMPARE(decoded.format(), QImage::Format_RGB888);
        QCOMPARE(decoded.size(), QSize(132, 130));
        QCOMPARE(canvas.pixel(66, 60), decoded.pixel(66, 60));
        // Bitmap() hands out what the first draw decoded, so the count stays at 1.
        QCOMPARE(portrait.DecodeCount(), 1);
    }

    // The same pixels as libjpeg gives Qt's own reader, within the rounding
    // of the two decoders' DCT methods.
    void decodesThePicture()
    {
        TJPEGImage portrait;
        portrait.LoadFromBytes(Portrait());
        const QImage ours = portrait.Bitmap().Image();
        const QImage reference = QImage::fromData(Portrait(), "JPEG").convertToFormat(QImage::Format_RGB888);
        QCOMPARE(ours.size(), reference.size());
        int worst = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = reference.pixel(x, y);
                // Keeps the largest difference found in any single channel, not an average: (100,
                // 50, 20) against (103, 50, 12) gives 8, which just passes.
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 8, qPrintable(QString("largest difference %1").arg(worst)));
    }

    void paletteDisplayGivesEightBits()
    {
        // Must come before Bitmap(), since the depth in force when the picture is decoded decides
        // its format.
        DisplayDepthScope depth(8);
        TJPEGImage portrait;
        portrait.LoadFromBytes(Portrait());
        const QImage& decoded = portrait.Bitmap().Image();
        QCOMPARE(decoded.format(), QImage::Format_Indexed8);
        QCOMPARE(decoded.size(), QSize(132, 130));
        QVERIFY(decoded.colorCount() <= 236);
        QVERIFY(decoded.colorCount() > 16);  // quantised, not a fixed tiny palette
        QVERIFY(UsedColours(decoded) <= 236);
    }

    void grayscaleFileGivesGreyPalette()
    {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(QtJpeg(QImage::Format_Grayscale8, false));
        const QImage& decoded = jpeg.Bitmap().Image();
        // No display depth is set here, yet the result has a palette: a file with one component
        // gets it anyway.
        QCOMPARE(decoded.format(), QImage::Format_Indexed8);
        QVERIFY(decoded.colorCount() <= 236);
        for (QRgb c : decoded.colorTable())
            QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
    }

    void progressiveFileDecodes()
    {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(QtJpeg(QImage::Format_RGB32, true));
        QCOMPARE(jpeg.Bitmap().Image().size(), QSize(40, 24));
    }

    void fatalErrors_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("code");
        // The codes are libjpeg's own enumerators, so the expected numbers follow the jerror.h the
        // test is built with.
        QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
        QTest::newRow("garbage") << QByteArray("this is no picture at all") << int(JERR_NO_SOI);
        QTest::newRow("a BMP") << ReadAll(":/resources/aviso.bmp") << int(JERR_NO_SOI);
        const int frame = Portrait().indexOf("\xFF\xC0");
        QTest::newRow("cut before the frame") << Portrait().left(frame) << int(JERR_NO_IMAGE);
        // The frame header of a three-component file takes 2 + 8 + 3 * 3 = 19 bytes, so the cut
        // comes right after it: the size is known, but no scan follows.
        QTest::newRow("cut after the frame") << Portrait().left(frame + 19) << int(JERR_SOF_NO_SOS);
    }

    // Fatal errors while reading the header fail the load, silently.
    void fatalErrors()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, code);
        TJPEGImage jpeg;
        QString message;
        const QByteArray printed = CaptureStderr([&] {
            try {
                // The exception is caught inside the lambda, so it does not pass through
                // CaptureStderr. Without an error, message stays empty and the comparison below
                // fails.
                jpeg.LoadFromBytes(file);
            } catch (const EJPEG& e) {
                message = QString::fromStdString(e.Message());
            }
        });
        QCOMPARE(message, QString("JPEG error #%1").arg(code));
        QCOMPARE(printed, QByteArray());
        QCOMPARE(jpeg.Width(), 0);
    }

    // A fatal error met while decoding comes out of the draw, once.
    void fatalErrorWhileDecoding()
    {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(PortraitWithMissingTable());
        QCOMPARE(jpeg.Width(), 132);
        QImage canvas(132, 130, QImage::Format_RGB32);
        // A known colour makes it visible that the second draw touches nothing.
        canvas.fill(Qt::magenta);
        QPainter painter(&canvas);
        QString message;
        const QByteArray printed = CaptureStderr([&] {
            try {
                jpeg.Draw(painter, QRect(0, 0, 132, 130));
            } catch (const EInvalidGraphic& e) {
                message = QString::fromStdString(e.Message());
            }
        });
        QCOMPARE(message, QString("JPEG error #%1").arg(int(JERR_NO_QUANT_TABLE)));
        QCOMPARE(printed, QByteArray());
        // Not tried again on the next repaint: it draws nothing.
        jpeg.Draw(painter, QRect(0, 0, 132, 130));
        painter.end();
        // The failed attempt counts as a decoding, and the second draw adds none.
        QCOMPARE(jpeg.DecodeCount(), 1);
        QCOMPARE(canvas.pixel(10, 10), QColor(Qt::magenta).rgb());
    }

    // A file cut inside its picture data only draws a warning from libjpeg,
    // which is ignored: the decoding finishes, and nothing is printed.
    void warningsAreIgnored()
    {
        TJPEGImage jpeg;
        const QByteArray printed = CaptureStderr([&] {
            jpeg.LoadFromBytes(Portrait().left(Portrait().size() - 1500));
            // Decoding has to happen inside the capture, or a printed warning would be missed. The
            // later Bitmap() call only reads the result.
            jpeg.Bitmap();
        });
        QCOMPARE(printed, QByteArray());
        QCOMPARE(jpeg.Bitmap().Image().size(), QSize(132, 130));
    }
};

QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
