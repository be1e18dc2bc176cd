// The pictures and icons stored with the program.
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include "tests/pictures/PictureTestSupport.h"

namespace {

quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint32 I32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }
int BigU16(const QByteArray& b, int at) { return qFromBigEndian<quint16>(b.constData() + at); }

}  // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void warningSignFileLayout()
    {
        const QByteArray bmp = ReadAll(":/resources/aviso.bmp");
        QCOMPARE(bmp.size(), 4310);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(I32(bmp, 2), 4310);   // file size
        QCOMPARE(I32(bmp, 10), 54);    // pixel offset
        QCOMPARE(I32(bmp, 14), 40);    // info header size
        QCOMPARE(I32(bmp, 18), 37);    // width
        QCOMPARE(I32(bmp, 22), 38);    // height, bottom row first
        QCOMPARE(U16(bmp, 26), 1);     // planes
        QCOMPARE(U16(bmp, 28), 24);    // bits per pixel
        QCOMPARE(I32(bmp, 30), 0);     // no compression
        QCOMPARE(I32(bmp, 34), 4256);  // image size
        QCOMPARE(I32(bmp, 38), 3780);
        QCOMPARE(I32(bmp, 42), 3780);
        QCOMPARE(I32(bmp, 46), 0);     // no colour table
    }

    void warningSignPixels()
    {
        const QByteArray bmp = ReadAll(":/resources/aviso.bmp");
        QCOMPARE(bmp.size(), 4310);
        QMap<QRgb, int> counts;
        for (int stored = 0; stored < 38; ++stored) {
            const char* row = bmp.constData() + 54 + stored * 112;
            QCOMPARE(row[111], '\0');  // padding byte
            for (int x = 0; x < 37; ++x)
                ++counts[qRgb(uchar(row[x * 3 + 2]), uchar(row[x * 3 + 1]), uchar(row[x * 3]))];
        }
        QCOMPARE(counts.size(), 4);
        QCOMPARE(counts.value(qRgb(0, 0, 0)), 110);
        QCOMPARE(counts.value(qRgb(255, 255, 0)), 508);
        QCOMPARE(counts.value(qRgb(255, 0, 0)), 122);
        QCOMPARE(counts.value(qRgb(255, 255, 255)), 666);

        // Stored first: the bottom row. Its first pixel is white and the
        // point of the triangle is its only black one.
        const char* bottom = bmp.constData() + 54;
        for (int x = 0; x < 37; ++x) {
            const bool black = bottom[x * 3] == 0 && bottom[x * 3 + 1] == 0 && bottom[x * 3 + 2] == 0;
            QCOMPARE(black, x == 18);
        }
        QCOMPARE(uchar(bottom[0]), uchar(255));
        // The top row, stored last, is all black.
        const QByteArray top = bmp.mid(54 + 37 * 112, 111);
        QCOMPARE(top, QByteArray(111, '\0'));
    }

    // Walks the portrait's markers up to the start of its one scan.
    void portraitStructure()
    {
        const QByteArray jpg = ReadAll(":/resources/retrato.jpg");
        QVERIFY(jpg.size() > 1000);
        QCOMPARE(BigU16(jpg, 0), 0xFFD8);
        QVERIFY(jpg.endsWith("\xFF\xD9"));

        int at = 2;
        QStringList markers;
        int quantTables = 0;
        QSet<int> huffmanTables;
        bool sawJfif = false;
        bool sawFrame = false;
        while (at + 4 <= jpg.size()) {
            QCOMPARE(uchar(jpg[at]), uchar(0xFF));
            const int marker = uchar(jpg[at + 1]);
            const int length = BigU16(jpg, at + 2);
            const QByteArray body = jpg.mid(at + 4, length - 2);
            markers << QString::number(marker, 16);
            QVERIFY2(marker != 0xFE, "no comment");
            QVERIFY2(marker != 0xDD, "no restart interval");
            QVERIFY2(marker != 0xC2 && marker != 0xC1, "baseline only");
            if (marker == 0xE0) {
                QCOMPARE(body.left(5), QByteArray("JFIF\0", 5));
                QCOMPARE(int(body[5]), 1);  // version 1.01
                QCOMPARE(int(body[6]), 1);
                QCOMPARE(int(body[7]), 1);  // dots per inch
                QCOMPARE(BigU16(body, 8), 300);
                QCOMPARE(BigU16(body, 10), 300);
                QCOMPARE(int(body[12]), 0);  // no thumbnail
                QCOMPARE(int(body[13]), 0);
                sawJfif = true;
            } else if (marker == 0xDB) {
                for (int i = 0; i < body.size(); i += 65) {
                    QCOMPARE(uchar(body[i]) >> 4, 0);  // 8-bit entries
                    ++quantTables;
                }
            } else if (marker == 0xC4) {
                for (int i = 0; i < body.size();) {
                    huffmanTables.insert(uchar(body[i]));
                    int values = 0;
                    for (int n = 1; n <= 16; ++n)
                        values += uchar(body[i + n]);
                    i += 17 + values;
                }
            } else if (marker == 0xC0) {
                QCOMPARE(int(body[0]), 8);
                QCOMPARE(BigU16(body, 1), 130);  // height
                QCOMPARE(BigU16(body, 3), 132);  // width
                QCOMPARE(int(body[5]), 3);
                QCOMPARE(body.mid(6, 9), QByteArray("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9));
                sawFrame = true;
            } else if (marker == 0xDA) {
                QCOMPARE(int(body[0]), 3);  // interleaved: all three components
                break;
            }
            at += 2 + length;
        }
        QVERIFY(sawJfif);
        QVERIFY(sawFrame);
        QCOMPARE(markers.first(), QString("e0"));
        QCOMPARE(markers.last(), QString("da"));
        QCOMPARE(quantTables, 2);
        QCOMPARE(huffmanTables, (QSet<int>{0x00, 0x10, 0x01, 0x11}));
        // One scan: no second start-of-scan marker in the entropy data.
        QCOMPARE(jpg.indexOf("\xFF\xDA", at + 2), -1);
    }

    void mainIcon()
    {
        const QByteArray ico = ReadAll(":/resources/mainicon.ico");
        QVERIFY(ico.size() > 22);
        QCOMPARE(U16(ico, 2), 1);         // an icon
        QCOMPARE(U16(ico, 4), 1);         // one picture
        QCOMPARE(int(uchar(ico[6])), 32);
        QCOMPARE(int(uchar(ico[7])), 32);
        QCOMPARE(int(uchar(ico[8])), 16);  // colours
        QCOMPARE(U16(ico, 12), 4);         // bits per pixel
        const QImage image = QImage::fromData(ico, "ICO");
        QCOMPARE(image.size(), QSize(32, 32));
    }

    void desktopIcons()
    {
        QCOMPARE(QImage(CONVERSOR_ICON_48).size(), QSize(48, 48));

        QFile svg(CONVERSOR_ICON_SVG);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QString("svg"));
        QCOMPARE(xml.attributes().value("viewBox"), QString("0 0 48 48"));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
