// The small parts the windows are built of: the menu's access keys, the
// scaling rule and the self-sizing texts.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "windows/DesignScaling.h"
#include "windows/MenuAccessKeys.h"
#include "windows/TLabel.h"
#include "windows/TStaticText.h"

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot of the same name without the ending then runs once for each row.
class WindowPartsTest : public QObject {
    Q_OBJECT

private slots:
    void accessKeys_data();
    void accessKeys();
    void captionWithAccessKey_data();
    void captionWithAccessKey();
    void mulDiv();
    void scaleByEdges();
    void noScalingAt96Dpi();
    void scalingFollowsTheTextHeight();
    void textsSizeThemselvesOnTextAndFontChange();
};

// Each row gives the captions of one menu level and the expected index of the access key in each
// caption, counted from 0, with -1 for a caption that gets none. Captions are served in order, so
// an earlier one has first choice.
void WindowPartsTest::accessKeys_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("menu bar") << QStringList{"Archivo", "Información"} << QList<int>{0, 0};
    QTest::newRow("one item") << QStringList{"Datos del Autor del Programa"} << QList<int>{0};
    // A letter taken on the level passes to the next free one, whatever its case.
    QTest::newRow("taken") << QStringList{"Abrir", "archivo", "Ayuda"} << QList<int>{0, 1, 1};
    // The n of Ángulo is taken by the time Índice is reached, so that caption passes over Í and n
    // and gets d at index 2.
    QTest::newRow("accented letters skipped")
        << QStringList{"Ángulo", "Ñandú", "Índice"} << QList<int>{1, 1, 2};
    // In the third caption the 1 at index 1 is already taken by the first, so the o at index 3 is
    // next.
    QTest::newRow("digits count")
        << QStringList{"1 vez", "2 veces", "¿1 o 3?"} << QList<int>{0, 0, 3};
    // The first two captions use up a and b. The last caption has no other letter and gets -1, as
    // do the one with signs alone and the empty one.
    QTest::newRow("nothing free")
        << QStringList{"ab", "BA", "¡!", "", "a"} << QList<int>{0, 0, -1, -1, -1};
    QTest::newRow("blanks and signs skipped") << QStringList{"  -> x"} << QList<int>{5};
    QTest::newRow("same caption twice") << QStringList{"Salir", "Salir"} << QList<int>{0, 1};
}

void WindowPartsTest::accessKeys()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, keys);
    // The result is copied into a QList so that both sides of QCOMPARE have the same type.
    const std::vector<int> got = MenuAccessKeys(captions);
    QCOMPARE(QList<int>(got.begin(), got.end()), keys);
}

void WindowPartsTest::captionWithAccessKey_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("marked");
    QTest::newRow("first") << "Archivo" << 0 << "&Archivo";
    QTest::newRow("inside") << "Ángulo" << 1 << "Á&ngulo";
    QTest::newRow("none") << "¡!" << -1 << "¡!";
    // The key is an index into the caption as passed in: B is at 4 there, and doubling the
    // ampersand before it must not shift the mark.
    QTest::newRow("ampersand kept") << "A & B" << 4 << "A && &B";
}

void WindowPartsTest::captionWithAccessKey()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, marked);
    QCOMPARE(CaptionWithAccessKey(caption, key), marked);
}

void WindowPartsTest::mulDiv()
{
    QCOMPARE(MulDiv(11, 144, 96), 17);  // 16.5 rounds up
    QCOMPARE(MulDiv(11, 120, 96), 14);  // 13.75
    // A half rounds away from zero on both sides: -16.5 gives -17, not -16.
    QCOMPARE(MulDiv(-11, 144, 96), -17);
    QCOMPARE(MulDiv(13, 13, 13), 13);
    // The product is formed at 64 bits.
    QCOMPARE(MulDiv(1000000000, 3, 2), 1500000000);
}

void WindowPartsTest::scaleByEdges()
{
    // The factor is 20/13. The edges are rounded first and subtracted afterwards: 371 - 25 is 346
    // wide and 482 - 222 is 260 high.
    const TDesignScale scale(20, 13);
    QVERIFY(scale.Active());
    // 16,144 .. 241,313 becomes 24.6,221.5 .. 370.8,481.5.
    QCOMPARE(scale.Scale(QRect(16, 144, 225, 169)), QRect(25, 222, 346, 260));
    // Edges, not sizes: 3 + 3 px at 3/2 is 4.5 → 5 and 9 → 9, so 4 wide,
    // where the size alone would give 5.
    const TDesignScale half(3, 2);
    QCOMPARE(half.Scale(QRect(3, 0, 3, 1)), QRect(5, 0, 4, 2));

    // A font's pixel size takes the same factor: 13 * 20 / 13 is 20.
    QFont own(QStringLiteral("Arial"));
    own.setPixelSize(13);
    QCOMPARE(scale.Scale(own).pixelSize(), 20);
}

void WindowPartsTest::noScalingAt96Dpi()
{
    QWidget window;
    // 96 is the resolution at which a size stays as designed: 11 * 96 / 96 is 11, the scale is
    // inactive and rectangles come back unchanged.
    const TDesignScale scale = FitWindowFontToScreen(&window, 11, 96);
    QVERIFY(!scale.Active());
    QCOMPARE(window.font().pixelSize(), 11);
    QCOMPARE(scale.Scale(QRect(16, 144, 225, 169)), QRect(16, 144, 225, 169));
    QCOMPARE(WindowFontHeight(11, 96), 11);
}

void WindowPartsTest::scalingFollowsTheTextHeight()
{
    // At twice the resolution the font doubles, and the layout grows as
    // the text height of the font the window really got.
    QWidget window;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    // This must be measured before the call below, which replaces the window's font of 11 pixels
    // with one of 22.
    const int designHeight = QFontMetrics(font).height();
    window.setFont(font);
    const TDesignScale scale = FitWindowFontToScreen(&window, 11, 192);
    QCOMPARE(window.font().pixelSize(), 22);
    QCOMPARE(scale.Numerator(), QFontMetrics(window.font()).height());
    QCOMPARE(scale.Denominator(), designHeight);
    QVERIFY(scale.Active());
    // Guards against a pass with two equal heights, which would mean no growth at all.
    QVERIFY(scale.Numerator() > scale.Denominator());
}

void WindowPartsTest::textsSizeThemselvesOnTextAndFontChange()
{
    QWidget parent;
    TLabel label(&parent);
    TStaticText text(&parent);
    label.move(24, 328);
    text.move(72, 24);
    for (TAutoSizeText* control : std::initializer_list<TAutoSizeText*>{&label, &text})
        control->SetCaption(QStringLiteral("RESULTADO: Módulo"));
    // The controls have no font of their own and inherit the parent's, so its metrics predict
    // their sizes.
    QFontMetrics metrics(parent.font());
    const int width = metrics.horizontalAdvance(QStringLiteral("RESULTADO: Módulo"));
    QCOMPARE(label.geometry(), QRect(24, 328, width, metrics.height()));
    // The static text is 4 pixels larger than its text in both directions, while the label fits
    // its text exactly.
    QCOMPARE(text.geometry(), QRect(72, 24, width + 4, metrics.height() + 4));

    // A larger font inherited from the parent: both grow, keeping their place.
    QFont larger = parent.font();
    larger.setPixelSize(24);
    // Only the parent's font is set; the controls must notice the inherited change themselves and
    // measure again.
    parent.setFont(larger);
    metrics = QFontMetrics(larger);
    QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(label.text()), metrics.height()));
    QCOMPARE(text.pos(), QPoint(72, 24));
    QCOMPARE(text.size(), QSize(metrics.horizontalAdvance(text.text()) + 4, metrics.height() + 4));

    // Texts are shown as they stand: no markup.
    text.SetCaption(QStringLiteral("<b>x</b> & y"));
    QCOMPARE(text.textFormat(), Qt::PlainText);
}

// Supplies main with a QApplication, which the widgets above need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(WindowPartsTest)
#include "tst_windowparts.moc"
