// TBitmap: reading BMP files and drawing with one colour left undrawn.
#include <QPainter>
#include <QtEndian>
#include <QtTest>

#include "pictures/TBitmap.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Checks how TBitmap reads BMP bytes, which colour it leaves undrawn and when it builds its mask.
// The bytes come from the program's resources, from BmpFile or from Qt's own BMP writer, and go in
// through LoadFromBytes or LoadFromStream; one test hands over an image with Assign instead.
// Drawing tests paint onto a canvas filled with kBand, so a pixel that still has that colour was
// left alone. A test with a matching _data method runs once for each row added there.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBand = qRgb(255, 255, 225);

QImage Band(int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(kBand);
    return canvas;
}

// BMP fields are little-endian on every host. The value overwrites bytes in place and the array
// does not grow, so at + 4 (at + 2 for PutU16) must lie within it.
void PutU32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void PutU16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }

}  // namespace

class TestBitmap : public QObject {
    Q_OBJECT

private slots:
    void readsTheWarningSign()
    {
        TBitmap sign;
        sign.LoadFromBytes(ReadAll(":/resources/aviso.bmp"));
        QCOMPARE(sign.Width(), 37);
        QCOMPARE(sign.Height(), 38);
        // BMP rows are normally stored bottom row first. A reader that kept that order would swap
        // rows 0 and 37, giving white here and black at (0, 37).
        QCOMPARE(sign.Image().pixel(0, 0), kBlack);   // top edge
        QCOMPARE(sign.Image().pixel(18, 37), kBlack); // the point
        QCOMPARE(sign.Image().pixel(18, 10), kRed);   // the bar
        QCOMPARE(sign.Image().pixel(18, 24), kYellow);// the gap
        QCOMPARE(sign.Image().pixel(0, 37), kWhite);
        QCOMPARE(sign.TransparentColor(), QColor(kWhite));
    }

    void readsOtherDepths_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<int>("bits");
        // Qt's writer picks the depth from the image and its colour count.
        QImage twoColours(13, 7, QImage::Format_RGB32);
        // Rows of 13 pixels fill no whole number of 4-byte units: 13 bytes at 8 bits, 7 at 4 bits
        // and 2 at 1 bit. The reader must skip padding at each row's end.
        QImage manyColours(13, 7, QImage::Format_RGB32);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) {
                // Black falls on x = 0, 3, 6 in row 0 and on x = 1, 4, 7 in row 1, so a shifted or
                // swapped row shows up.
                twoColours.setPixel(x, y, (x + 2 * y) % 3 ? kWhite : kBlack);
                manyColours.setPixel(x, y, qRgb(x * 19, y * 36, 128));
            }
        // The converted image is also the expected result, so a colour changed by the conversion
        // cannot fail the comparison.
        QTest::newRow("8-bit") << manyColours.convertToFormat(QImage::Format_Indexed8) << 8;
        QTest::newRow("4-bit") << twoColours.convertToFormat(QImage::Format_Indexed8) << 4;
        QTest::newRow("1-bit") << twoColours.convertToFormat(QImage::Format_Mono) << 1;
    }

    // Qt writes these files; ours must read the same pixels back.
    void readsOtherDepths()
    {
        QFETCH(QImage, source);
        QFETCH(int, bits);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, "BMP"));
        // Offset 28 holds the bits per pixel. Without this check a row could pass although the
        // writer had chosen another depth than the one it names.
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), bits);

        TBitmap bitmap;
        bitmap.LoadFromBytes(file);
        QCOMPARE(bitmap.Image().size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                QCOMPARE(bitmap.Image().pixel(x, y), source.pixel(x, y));
    }

    void rejectsInvalidFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = BmpFile(Band(5, 4));
        auto changed = [&](auto change) {
            QByteArray b = good;
            change(b);
            return b;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no BM signature") << changed([](QByteArray& b) { b[0] = 'P'; });
        QTest::newRow("PNG file") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000", 30);
        // The file header takes 14 bytes and the usual info header 40, so these cuts fall between
        // the two, 26 bytes into the second, and one byte before the end of the pixels.
        QTest::newRow("file header only") << good.left(14);
        QTest::newRow("info header cut") << good.left(40);
        QTest::newRow("pixels cut") << good.left(good.size() - 1);
        QTest::newRow("odd header size") << changed([](QByteArray& b) { PutU32(b, 14, 12); });
        QTest::newRow("zero width") << changed([](QByteArray& b) { PutU32(b, 18, 0); });
        // Even rows of 4 bytes would need about 8 GB at this height; a size worked out in 32 bits
        // would wrap round and could seem to fit.
        QTest::newRow("huge height") << changed([](QByteArray& b) { PutU32(b, 22, 0x7FFFFFFF); });
        QTest::newRow("two planes") << changed([](QByteArray& b) { PutU16(b, 26, 2); });
        QTest::newRow("16 bits") << changed([](QByteArray& b) { PutU16(b, 28, 16); });
        QTest::newRow("run-length") << changed([](QByteArray& b) { PutU32(b, 30, 1); });
        // Four rows of at least 4 bytes make 16 or more, and 0x7FFFFFF0 + 16 already exceeds a
        // signed 32-bit value, so the end of the pixels cannot be computed in that type.
        QTest::newRow("pixels past the end") << changed([](QByteArray& b) { PutU32(b, 10, 0x7FFFFFF0); });
    }

    void rejectsInvalidFiles()
    {
        QFETCH(QByteArray, file);
        TBitmap bitmap;
        try {
            bitmap.LoadFromBytes(file);
            QFAIL("no error");
        } catch (const EInvalidGraphic& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QString("Bitmap image is not valid"));
        }
    }

    void readsTheStoredForm()
    {
        const QByteArray file = BmpFile(Band(3, 2));
        QByteArray stored(4, '\0');
        qToLittleEndian<quint32>(file.size(), stored.data());
        TBitmap bitmap;
        bitmap.LoadFromStream(stored + file + "trailing");
        QCOMPARE(bitmap.Image().size(), QSize(3, 2));

        // The length in front still promises the whole file while only 10 bytes follow.
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, bitmap.LoadFromStream(stored + file.left(10)));
    }

    void drawsOpaqueWhenNotTransparent()
    {
        TBitmap sign;
        sign.LoadFromBytes(ReadAll(":/resources/aviso.bmp"));
        QImage canvas = Band(41, 41);
        QPainter painter(&canvas);
        sign.Draw(painter, QRect(0, 0, 37, 38));
        painter.end();
        QCOMPARE(canvas.pixel(0, 37), kWhite);
        QCOMPARE(canvas.pixel(37, 0), kBand);
        QCOMPARE(sign.MaskBuilds(), 0);
    }

    // The transparent colour follows the bottom-left pixel, whatever it is.
    void transparentColourIsTheBottomLeftPixel()
    {
        QImage picture(6, 5, QImage::Format_RGB32);
        picture.fill(kWhite);
        picture.setPixel(0, 4, kYellow);
        picture.setPixel(3, 1, kYellow);
        picture.setPixel(5, 0, kYellow);
        picture.setPixel(2, 2, kRed);
        TBitmap bitmap;
        bitmap.LoadFromBytes(BmpFile(picture));
        bitmap.SetTransparent(true);
        QCOMPARE(bitmap.TransparentColor(), QColor(kYellow));

        QImage canvas = Band(6, 5);
        QPainter painter(&canvas);
        bitmap.Draw(painter, QRect(0, 0, 6, 5));
        painter.end();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(canvas.pixel(x, y), picture.pixel(x, y) == kYellow ? kBand : picture.pixel(x, y));
    }

    void maskIsBuiltOnceAndFollowsThePixels()
    {
        TBitmap sign;
        sign.LoadFromBytes(ReadAll(":/resources/aviso.bmp"));
        sign.SetTransparent(true);
        // Setting the flag builds nothing; the mask waits for the first transparent draw.
        QCOMPARE(sign.MaskBuilds(), 0);
        QImage canvas = Band(41, 41);
        QPainter painter(&canvas);
        sign.Draw(painter, QRect(0, 0, 37, 38));
        sign.Draw(painter, QRect(0, 0, 37, 38));
        QCOMPARE(sign.MaskBuilds(), 1);
        QCOMPARE(sign.Mask().size(), QSize(37, 38));
        int set = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 37; ++x)
                set += sign.Mask().pixelIndex(x, y);
        QCOMPARE(set, 666);

        // New pixels make a new mask on the next transparent draw.
        sign.LoadFromBytes(BmpFile(Band(2, 2)));
        // The transparent flag outlives the load: it is not set again, yet this draw builds the
        // second mask.
        sign.Draw(painter, QRect(0, 0, 2, 2));
        QCOMPARE(sign.MaskBuilds(), 2);
    }

    void monochromeBitmapHidesWhite()
    {
        QImage mono(8, 2, QImage::Format_Mono);
        // In a Mono image fill and setPixel take palette indices, here 0 for black and 1 for
        // white.
        mono.setColorTable({kBlack, kWhite});
        mono.fill(0);
        mono.setPixel(0, 1, 0);  // bottom-left black, yet white is hidden
        mono.setPixel(5, 0, 1);
        TBitmap bitmap;
        bitmap.Assign(mono);
        QVERIFY(bitmap.Monochrome());
        QCOMPARE(bitmap.TransparentColor(), QColor(kWhite));
    }
};

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
