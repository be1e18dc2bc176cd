// Both windows on a screen of 144 pixels per inch (the test runs with
// QT_FONT_DPI=144 and Qt's own scaling off): the window font grows to 17
// pixels, and places, sizes and own fonts grow with the text height of that
// font; when that height stays the same, nothing moves.
#include <QFontMetrics>
#include <QScreen>

#include "FormsTestSupport.h"

namespace {

QFont WindowFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

class ScaledWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void authorWindow();

private:
    TDesignScale expected_;
};

void ScaledWindowsTest::initTestCase()
{
    QCOMPARE(Native(Form1)->logicalDpiY(), 144);
    // The text height at design, and that of the font the window got at
    // 17 pixels (the application may draw it in another face).
    const int designHeight = QFontMetrics(WindowFont(11)).height();
    const int screenHeight = QFontMetrics(Native(Form1)->font()).height();
    QCOMPARE(Native(Form1)->font().pixelSize(), 17);
    QCOMPARE(QFontMetrics(Native(Form2)->font()).height(), screenHeight);
    expected_ = TDesignScale(screenHeight, designHeight);
    qInfo("text height %d at design, %d on this screen", designHeight, screenHeight);
}

void ScaledWindowsTest::mainWindow()
{
    QCOMPARE(Native(Form1)->font().pixelSize(), 17);
    QCOMPARE(Form1->DesignScale().Numerator(), expected_.Numerator());
    QCOMPARE(Form1->DesignScale().Denominator(), expected_.Denominator());

    QCOMPARE(Native(Form1)->ClientArea->size(), QSize(expected_.Scale(541), expected_.Scale(411)));
    QCOMPARE(Native(Form1->GroupBox2)->geometry(), Scaled(expected_, QRect(264, 144, 225, 169)));
    QCOMPARE(Native(Form1->Edit1)->geometry(), Scaled(expected_, QRect(16, 40, 169, 21)));
    QCOMPARE(Native(Form1->Edit5)->geometry(), Scaled(expected_, QRect(280, 184, 169, 21)));
    QCOMPARE(Native(Form1->Button2)->geometry(), Scaled(expected_, QRect(16, 128, 201, 25)));
    QCOMPARE(Native(Form1->Shape1)->geometry(), Scaled(expected_, QRect(8, 64, 529, 65)));
    QCOMPARE(Native(Form1->Image1)->geometry(), Scaled(expected_, QRect(32, 88, 41, 41)));
    QCOMPARE(Native(Form1->Label9)->pos(), Scaled(expected_, QRect(16, 72, 0, 0)).topLeft());
    QCOMPARE(Native(Form1->Label9)->font().pixelSize(), expected_.Scale(13));
    QCOMPARE(Native(Form1->StaticText1)->font().pixelSize(), expected_.Scale(16));
    QCOMPARE(Native(Form1->StaticText4)->font().pixelSize(), expected_.Scale(11));
    // The texts size themselves in their grown fonts.
    const QFontMetrics label(Native(Form1->Label3)->font());
    QCOMPARE(Native(Form1->Label3)->height(), label.height());
    QCOMPARE(Native(Form1->Label3)->font().pixelSize(), 17);
}

void ScaledWindowsTest::authorWindow()
{
    QCOMPARE(Native(Form2)->font().pixelSize(), 17);
    QCOMPARE(Native(Form2->Image1)->geometry(), Scaled(expected_, QRect(480, 0, 129, 129)));
    QCOMPARE(Native(Form2->Button1)->geometry(), Scaled(expected_, QRect(360, 264, 161, 33)));
    QCOMPARE(Native(Form2->StaticText16)->pos(), Scaled(expected_, QRect(368, 312, 0, 0)).topLeft());
    QCOMPARE(Native(Form2->StaticText1)->font().pixelSize(), expected_.Scale(16));
    QCOMPARE(Native(Form2->StaticText2)->font().pixelSize(), expected_.Scale(13));
    QCOMPARE(Native(Form2->StaticText10)->font().pixelSize(), expected_.Scale(11));
    // The window keeps its designed size; scroll bars reach the rest.
    Form1->Show();
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Form2)));
    QCOMPARE(Native(Form2)->frameGeometry().size(), QSize(625, 370));
}

int main(int argc, char** argv)
{
    return RunFormsTest<ScaledWindowsTest>(argc, argv);
}

#include "tst_scaledwindows.moc"
