// The author window: its card of texts, the portrait, closing and
// reopening, the scroll bars, and the layout of every control.
#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "FormsTestSupport.h"
#include "widgetsets/qt/Colors.h"
#include "windows/AuthorParticulars.h"

class AuthorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void hiddenUntilShownThenAtItsPlace();
    void opensShowingEveryControl();
    void texts();
    void fonts_data();
    void fonts();
    void layout_data();
    void layout();
    void portraitDrawnUnscaledAndCut();
    void buttonFocusedEnterClosesEscapeDoesNot();
    void everyCloseHidesAndTheMainWindowStays();
    void reopensWhereAndAsLargeAsLeft();
    void scrollBarsWhenSmallerThanTheControls();
    void everyTextDrawnWhole();
};

namespace {

// The decoded picture as Qt holds pixels, to compare with what is shown.
QImage ToQImage(const TBitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor pixel = bitmap.Pixel(x, y);
            image.setPixel(x, y, qRgb(pixel.Red(), pixel.Green(), pixel.Blue()));
        }
    return image;
}

void ShowAuthorWindow()
{
    Form1->DatosdelAutordelPrograma1Click(Form1->DatosdelAutordelPrograma1);
    QVERIFY(WaitUntilActive(Form2));
}

}  // namespace

void AuthorWindowTest::initTestCase()
{
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
}

void AuthorWindowTest::cleanup()
{
    Form2->Close();
}

void AuthorWindowTest::hiddenUntilShownThenAtItsPlace()
{
    QVERIFY(!Native(Form2)->isVisible());
    auto* portrait = dynamic_cast<TJPEGImage*>(Form2->Image1->Picture()->Graphic());
    QVERIFY(portrait);
    QVERIFY(!portrait->Decoded());

    ShowAuthorWindow();
    QCOMPARE(Native(Form2)->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(Native(Form2)->frameGeometry(), QRect(109, 109, 625, 370));
    // Sizeable, with its own palette and font.
    QVERIFY(Native(Form2)->minimumSize() != Native(Form2)->maximumSize());
    QCOMPARE(Native(Form2)->palette().color(QPalette::Window), SystemBtnFace());
    QCOMPARE(Native(Form2)->font().pixelSize(), 11);
    QTRY_VERIFY(portrait->Decoded());
}

void AuthorWindowTest::texts()
{
    const QString city = QString::fromUtf8(author::City);
    QCOMPARE(Native(Form2->Button1)->text(), QStringLiteral("Cerrar y Regresar al Programa"));
    QCOMPARE(Native(Form2->StaticText1)->text(), QString::fromUtf8(author::TitleAndName));
    QVERIFY(Native(Form2->StaticText2)->text().startsWith(QStringLiteral("Profesor  Escuela: ")));
    QVERIFY(Native(Form2->StaticText3)->text().startsWith(QStringLiteral("Becario Doctoral: ")));
    QCOMPARE(Native(Form2->StaticText4)->text(),
             QStringLiteral("Institución Otorgate: ") + author::InstitutionAbbreviation + " ("
                 + QString::fromUtf8(author::InstitutionName) + " )");
    QVERIFY(Native(Form2->StaticText5)->text().startsWith(QStringLiteral("Tema de Tesis: ")));
    QCOMPARE(Native(Form2->StaticText6)->text().count(QStringLiteral(" - ")), 2);
    QVERIFY(Native(Form2->StaticText6)->text().endsWith(city));
    QCOMPARE(Native(Form2->StaticText8)->text(), QStringLiteral("Areas: Fisica I y Matemática Aplicada"));
    QCOMPARE(Native(Form2->StaticText9)->text(), QString(94, u'-'));
    QCOMPARE(Native(Form2->StaticText10)->text(), QStringLiteral("Teléfono:"));
    QCOMPARE(Native(Form2->StaticText11)->text(), QString::fromUtf8(author::Email));
    QVERIFY(Native(Form2->StaticText12)->text().startsWith(QStringLiteral(" (")));
    QVERIFY(Native(Form2->StaticText12)->text().endsWith(QStringLiteral(") 5555-0100 (admite mensages de texto)")));
    QCOMPARE(Native(Form2->StaticText13)->text(), QStringLiteral("e-mail:"));
    QCOMPARE(Native(Form2->StaticText14)->text(), QStringLiteral("web site:"));
    QCOMPARE(Native(Form2->StaticText15)->text(), QString::fromUtf8(author::WebSite));
    QCOMPARE(Native(Form2->StaticText16)->text(), city + QStringLiteral(", sábado 12 de febrero de 2005."));
    // The main window's greeting gives the same address.
    QCOMPARE(Native(Form1->StaticText4)->text(), Native(Form2->StaticText11)->text());
    // The placeholders as shipped name nobody: example addresses only.
    QVERIFY(QString::fromUtf8(author::Email).endsWith(QStringLiteral("@example.org")));
    QVERIFY(QString::fromUtf8(author::WebSite).contains(QStringLiteral("example.org")));
}

void AuthorWindowTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::newRow("heading") << "StaticText1" << 16 << true;
    for (const char* body : {"StaticText2", "StaticText3", "StaticText4", "StaticText5",
                             "StaticText6", "StaticText7", "StaticText8"})
        QTest::newRow(body) << body << 13 << false;
    for (const char* label : {"StaticText10", "StaticText13", "StaticText14"})
        QTest::newRow(label) << label << 11 << true;
    for (const char* plain : {"StaticText9", "StaticText11", "StaticText12", "StaticText15",
                              "StaticText16", "Button1"})
        QTest::newRow(plain) << plain << 11 << false;
}

void AuthorWindowTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(bool, bold);
    auto* control = Native(Form2)->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(control->font().pixelSize(), height);
    QCOMPARE(control->font().bold(), bold);
}

void AuthorWindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    const struct {
        const char* name;
        QRect place;
    } rows[] = {
        {"Image1", {480, 0, 129, 129}},    {"StaticText1", {184, 16, -1, -1}},
        {"StaticText2", {16, 64, -1, -1}}, {"StaticText3", {16, 112, -1, -1}},
        {"Button1", {360, 264, 161, 33}},  {"StaticText4", {64, 200, -1, -1}},
        {"StaticText5", {64, 176, -1, -1}}, {"StaticText6", {64, 152, -1, -1}},
        {"StaticText7", {64, 128, -1, -1}}, {"StaticText8", {72, 80, -1, -1}},
        {"StaticText9", {208, 224, -1, -1}}, {"StaticText10", {16, 256, -1, -1}},
        {"StaticText11", {80, 280, -1, -1}}, {"StaticText12", {80, 256, -1, -1}},
        {"StaticText13", {16, 280, -1, -1}}, {"StaticText14", {16, 304, -1, -1}},
        {"StaticText15", {80, 304, -1, -1}}, {"StaticText16", {368, 312, -1, -1}},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.name << row.place;
}

void AuthorWindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto* control = Native(Form2)->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), Native(Form2)->ClientArea);
    QCOMPARE(control->pos(), place.topLeft());
    if (place.width() >= 0) {
        QCOMPARE(control->size(), place.size());
        return;
    }
    QVERIFY(dynamic_cast<TStaticText*>(ControlOf(control)));
    auto* text = qobject_cast<QLabel*>(control);
    QVERIFY(text);
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    const QFontMetrics metrics(text->font());
    QCOMPARE(text->size(), QSize(metrics.horizontalAdvance(text->text()) + 4, metrics.height() + 4));
}

void AuthorWindowTest::portraitDrawnUnscaledAndCut()
{
    ShowAuthorWindow();
    auto* portrait = dynamic_cast<TJPEGImage*>(Form2->Image1->Picture()->Graphic());
    const QImage decoded = ToQImage(portrait->Bitmap());
    const QImage shown = Native(Form2->Image1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(129, 129));
    QCOMPARE(shown, decoded.copy(0, 0, 129, 129));
}

void AuthorWindowTest::buttonFocusedEnterClosesEscapeDoesNot()
{
    ShowAuthorWindow();
    QCOMPARE(QApplication::focusWidget(), Native(Form2->Button1));
    QTest::keyClick(Native(Form2->Button1), Qt::Key_Escape);
    QVERIFY(Native(Form2)->isVisible());
    // Tab stays on the only control that takes the focus.
    QTest::keyClick(Native(Form2->Button1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Native(Form2->Button1));
    QTest::keyClick(Native(Form2->Button1), Qt::Key_Return);
    QVERIFY(!Native(Form2)->isVisible());

    ShowAuthorWindow();
    QTest::keyClick(Native(Form2->Button1), Qt::Key_Space);
    QVERIFY(!Native(Form2)->isVisible());
}

void AuthorWindowTest::everyCloseHidesAndTheMainWindowStays()
{
    const QPointer<QtForm> theWindow = Native(Form2);
    for (int way = 0; way < 2; ++way) {
        ShowAuthorWindow();
        if (way == 0)
            QTest::mouseClick(Native(Form2->Button1), Qt::LeftButton);
        else
            Native(Form2)->close();  // the title bar's close button
        QVERIFY(!Native(Form2)->isVisible());
        QVERIFY(Native(Form1)->isVisible());
        QVERIFY(WaitUntilActive(Form1));
        QCOMPARE(theWindow.data(), Native(Form2));
    }
}

void AuthorWindowTest::reopensWhereAndAsLargeAsLeft()
{
    ShowAuthorWindow();
    Native(Form2)->move(200, 150);
    Native(Form2)->resize(500, 300);
    QTRY_COMPARE(Native(Form2)->frameGeometry().topLeft(), QPoint(200, 150));
    const QRect left = Native(Form2)->geometry();
    Form2->Close();
    QVERIFY(!Native(Form2)->isVisible());
    ShowAuthorWindow();
    QCOMPARE(Native(Form2)->geometry(), left);
}

void AuthorWindowTest::scrollBarsWhenSmallerThanTheControls()
{
    ShowAuthorWindow();
    const QSize extent = Native(Form2)->ClientArea->size();
    // The scrolled area reaches exactly to the farthest control.
    QRect controls;
    for (QWidget* child : Native(Form2)->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls |= child->geometry();
    QCOMPARE(extent, QSize(controls.right() + 1, controls.bottom() + 1));
    const QPoint buttonAt = Native(Form2->Button1)->pos();

    Native(Form2)->resize(300, 200);
    QTRY_VERIFY(Native(Form2)->ScrollBox->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(Native(Form2)->ScrollBox->verticalScrollBar()->isVisible());
    QCOMPARE(Native(Form2)->ClientArea->size(), extent);
    QCOMPARE(Native(Form2->Button1)->pos(), buttonAt);

    Native(Form2)->resize(extent + QSize(100, 100));
    QTRY_VERIFY(!Native(Form2)->ScrollBox->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!Native(Form2)->ScrollBox->verticalScrollBar()->isVisible());
    QCOMPARE(Native(Form2)->ClientArea->size(), extent);
    QCOMPARE(Native(Form2->Button1)->pos(), buttonAt);
}

void AuthorWindowTest::opensShowingEveryControl()
{
    // As it opens, whatever the faces: no scroll bar, every control inside.
    ShowAuthorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Form2)));
    QVERIFY2(!Native(Form2)->ScrollBox->horizontalScrollBar()->isVisible(), "window.grows: a horizontal scroll bar");
    QVERIFY2(!Native(Form2)->ScrollBox->verticalScrollBar()->isVisible(), "window.grows: a vertical scroll bar");
}

void AuthorWindowTest::everyTextDrawnWhole()
{
    // Two pairs of lines overlap by design; the one below must not hide
    // the tails of "j" and "p" in the one above.
    ShowAuthorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Form2)));
    const QStringList cut = TextsNotDrawnWhole(Native(Form2));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

int main(int argc, char** argv)
{
    return RunFormsTest<AuthorWindowTest>(argc, argv);
}

#include "tst_authorwindow.moc"
