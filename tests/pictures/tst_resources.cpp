// The pictures and icons stored with the program, as the Qt side takes
// them: the Qt resources (the window icon) and the desktop's icon files.
// The stored pictures' bytes are checked without Qt in StoredPicturesTest.
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include "resources/StoredFiles.h"

namespace {

quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    // The Qt resources and the plain store hold the same bytes.
    void qtResourcesMatchTheStoredFiles()
    {
        for (const char* name : {"aviso.bmp", "retrato.jpg", "mainicon.ico"}) {
            const QByteArray resource = ReadAll(QStringLiteral(":/resources/") + name);
            const std::span<const unsigned char> stored = StoredFile(name);
            QVERIFY2(!resource.isEmpty(), name);
            QVERIFY2(QByteArray(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size())) == resource,
                     name);
        }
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
