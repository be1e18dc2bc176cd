// Where a window opens on a screen too small for its designed place.
#include <QtTest>

#include "widgetsets/qt/ScreenPlacement.h"

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void keptInside_data()
    {
        QTest::addColumn<QPoint>("designed");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("fits: stays") << QPoint(148, 106) << QSize(541, 430) << screen << 1.0
                                     << QPoint(148, 106);
        QTest::newRow("touching the edges: stays")
            << QPoint(483, 338) << QSize(541, 430) << screen << 1.0 << QPoint(483, 338);
        QTest::newRow("over the right edge") << QPoint(600, 106) << QSize(541, 430) << screen
                                             << 1.0 << QPoint(483, 106);
        QTest::newRow("over the bottom edge") << QPoint(148, 400) << QSize(541, 430) << screen
                                              << 1.0 << QPoint(148, 338);
        QTest::newRow("left of the area") << QPoint(-20, 106) << QSize(541, 430) << screen << 1.0
                                          << QPoint(0, 106);
        // A panel takes the top 30 and the left 48 pixels.
        QTest::newRow("panels") << QPoint(10, 10) << QSize(541, 430)
                                << QRect(48, 30, 976, 738) << 1.0 << QPoint(48, 30);
        QTest::newRow("larger than the area: top-left corner inside")
            << QPoint(109, 109) << QSize(1250, 740) << QRect(0, 0, 1024, 700) << 1.0
            << QPoint(0, 0);
        // 1024 x 768 at 1.5 is 682.67 x 512 logical pixels, which Qt rounds
        // to 683: fitted in device pixels, the right edge ends at 1024.
        QTest::newRow("scale 1.5, main window") << QPoint(148, 106) << QSize(541, 432)
                                                << QRect(0, 0, 683, 512) << 1.5 << QPoint(141, 80);
        QTest::newRow("scale 1.5, author window") << QPoint(109, 109) << QSize(625, 370)
                                                  << QRect(0, 0, 683, 512) << 1.5
                                                  << QPoint(57, 109);
        QTest::newRow("scale 1.25, fits") << QPoint(148, 106) << QSize(541, 432)
                                          << QRect(0, 0, 819, 614) << 1.25 << QPoint(148, 106);
    }

    void keptInside()
    {
        QFETCH(QPoint, designed);
        QFETCH(QSize, outer);
        QFETCH(QRect, available);
        QFETCH(double, ratio);
        QFETCH(QPoint, place);
        const QPoint got = KeptInside(designed, outer, available, ratio);
        QCOMPARE(got, place);
        // Whole in device pixels, when it can be.
        if (outer.width() <= available.width() && outer.height() <= available.height()) {
            QVERIFY(std::ceil((got.x() + outer.width()) * ratio - 1e-9)
                    <= std::floor((available.left() + available.width()) * ratio + 1e-9));
            QVERIFY(std::ceil((got.y() + outer.height()) * ratio - 1e-9)
                    <= std::floor((available.top() + available.height()) * ratio + 1e-9));
        }
    }
};

QTEST_GUILESS_MAIN(PlacementTest)
#include "tst_placement.moc"
