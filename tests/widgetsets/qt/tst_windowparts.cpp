// The small parts the windows are built of: the menu's access keys, the
// scaling rule and the self-sizing texts.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <string>
#include <vector>

#include "components/DesignScaling.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "widgetsets/qt/QtNative.h"
#include "widgetsets/qt/QtWidgetset.h"

namespace {

std::vector<std::string> ToUtf8(const QStringList& texts)
{
    std::vector<std::string> utf8;
    for (const QString& text : texts)
        utf8.push_back(text.toStdString());
    return utf8;
}

// A window without controls in the given font; the tests add their own.
TFormDescription EmptyWindow(const char* fontName)
{
    return {.Name = "Window",
            .Caption = "Window",
            .Left = 0,
            .Top = 0,
            .ClientWidth = 200,
            .ClientHeight = 100,
            .Width = 0,
            .Height = 0,
            .BorderStyle = bsSizeable,
            .AutoScroll = false,
            .Font = {fontName, 11, false, clWindowText},
            .Controls = {}};
}

}  // namespace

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

void WindowPartsTest::accessKeys_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("menu bar") << QStringList{"Archivo", "Información"} << QList<int>{0, 0};
    QTest::newRow("one item") << QStringList{"Datos del Autor del Programa"} << QList<int>{0};
    // A letter taken on the level passes to the next free one, whatever its case.
    QTest::newRow("taken") << QStringList{"Abrir", "archivo", "Ayuda"} << QList<int>{0, 1, 1};
    QTest::newRow("accented letters skipped")
        << QStringList{"Ángulo", "Ñandú", "Índice"} << QList<int>{1, 1, 2};
    QTest::newRow("digits count")
        << QStringList{"1 vez", "2 veces", "¿1 o 3?"} << QList<int>{0, 0, 3};
    QTest::newRow("nothing free")
        << QStringList{"ab", "BA", "¡!", "", "a"} << QList<int>{0, 0, -1, -1, -1};
    QTest::newRow("blanks and signs skipped") << QStringList{"  -> x"} << QList<int>{5};
    QTest::newRow("same caption twice") << QStringList{"Salir", "Salir"} << QList<int>{0, 1};
}

void WindowPartsTest::accessKeys()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, keys);
    const std::vector<int> got = MenuAccessKeys(ToUtf8(captions));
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
    QTest::newRow("ampersand kept") << "A & B" << 4 << "A && &B";
}

void WindowPartsTest::captionWithAccessKey()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, marked);
    QCOMPARE(QString::fromStdString(CaptionWithAccessKey(caption.toStdString(), key)), marked);
}

void WindowPartsTest::mulDiv()
{
    QCOMPARE(MulDiv(11, 144, 96), 17);  // 16.5 rounds up
    QCOMPARE(MulDiv(11, 120, 96), 14);  // 13.75
    QCOMPARE(MulDiv(-11, 144, 96), -17);
    QCOMPARE(MulDiv(13, 13, 13), 13);
    // The product is formed at 64 bits.
    QCOMPARE(MulDiv(1000000000, 3, 2), 1500000000);
}

void WindowPartsTest::scaleByEdges()
{
    const TDesignScale scale(20, 13);
    QVERIFY(scale.Active());
    // 16,144 .. 241,313 becomes 24.6,221.5 .. 370.8,481.5.
    QCOMPARE(scale.Scale(TRect{16, 144, 225, 169}), (TRect{25, 222, 346, 260}));
    // Edges, not sizes: 3 + 3 px at 3/2 is 4.5 → 5 and 9 → 9, so 4 wide,
    // where the size alone would give 5.
    const TDesignScale half(3, 2);
    QCOMPARE(half.Scale(TRect{3, 0, 3, 1}), (TRect{5, 0, 4, 2}));

    // A control's own font height grows by the same scale.
    const TFont own{"Arial", 13, false, clWindowText};
    QCOMPARE(scale.Scale(own.Height), 20);
}

void WindowPartsTest::noScalingAt96Dpi()
{
    const TFormDescription description = EmptyWindow("MS Sans Serif");
    const TForm window(description);
    QCOMPARE(Native(&window)->logicalDpiY(), 96);
    const TDesignScale& scale = window.DesignScale();
    QVERIFY(!scale.Active());
    QCOMPARE(Native(&window)->font().pixelSize(), 11);
    QCOMPARE(scale.Scale(TRect{16, 144, 225, 169}), (TRect{16, 144, 225, 169}));
    QCOMPARE(WindowFontHeight(11, 96), 11);
}

void WindowPartsTest::scalingFollowsTheTextHeight()
{
    // At twice the resolution the font doubles, and the layout grows as
    // the text height of the font the window really got. Run on a screen
    // of 192 pixels per inch (see CMakeLists.txt).
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        QSKIP("runs as widgetsets.qt.windowparts_192dpi");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const int designHeight = QFontMetrics(font).height();
    const TFormDescription description = EmptyWindow("Liberation Sans");
    const TForm window(description);
    QCOMPARE(Native(&window)->logicalDpiY(), 192);
    const TDesignScale& scale = window.DesignScale();
    QCOMPARE(Native(&window)->font().pixelSize(), 22);
    QCOMPARE(scale.Numerator(), QFontMetrics(Native(&window)->font()).height());
    QCOMPARE(scale.Denominator(), designHeight);
    QVERIFY(scale.Active());
    QVERIFY(scale.Numerator() > scale.Denominator());
}

void WindowPartsTest::textsSizeThemselvesOnTextAndFontChange()
{
    const TFormDescription description = EmptyWindow("MS Sans Serif");
    TForm window(description);
    auto* label = new TLabel(&window, "Label", &window);
    auto* text = new TStaticText(&window, "Text", &window);
    label->SetBounds({24, 328, 0, 0});
    text->SetBounds({72, 24, 0, 0});
    for (TCustomLabel* control : std::initializer_list<TCustomLabel*>{label, text})
        control->SetCaption("RESULTADO: Módulo");
    QFontMetrics metrics(Native(&window)->font());
    const int width = metrics.horizontalAdvance(QStringLiteral("RESULTADO: Módulo"));
    QCOMPARE(Native(label)->geometry(), QRect(24, 328, width, metrics.height()));
    QCOMPARE(Native(text)->geometry(), QRect(72, 24, width + 4, metrics.height() + 4));
    QCOMPARE(label->AutoSizeExtent(), (TSize{width, metrics.height()}));
    QCOMPARE(text->AutoSizeExtent(), (TSize{width + 4 * TStaticText::BorderWidth,
                                            metrics.height() + 4 * TStaticText::BorderWidth}));

    // A larger font inherited from the window: both grow, keeping their place.
    window.SetFont({"MS Sans Serif", 24, false, clWindowText});
    QCOMPARE(Native(&window)->font().pixelSize(), 24);
    metrics = QFontMetrics(Native(&window)->font());
    QCOMPARE(Native(label)->size(), QSize(metrics.horizontalAdvance(Native(label)->text()), metrics.height()));
    QCOMPARE(Native(text)->pos(), QPoint(72, 24));
    QCOMPARE(Native(text)->size(),
             QSize(metrics.horizontalAdvance(Native(text)->text()) + 4, metrics.height() + 4));

    // Texts are shown as they stand: no markup.
    text->SetCaption("<b>x</b> & y");
    QCOMPARE(Native(text)->textFormat(), Qt::PlainText);
}

int main(int argc, char** argv)
{
    UseQtWidgetset(argc, argv);
    int code = 0;
    {
        WindowPartsTest test;
        code = QTest::qExec(&test, argc, argv);
    }
    SetWidgetset(nullptr);
    return code;
}

#include "tst_windowparts.moc"
