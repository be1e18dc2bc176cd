// The main window: texts, conversions through the buttons, errors, the
// keyboard, the menu, the painting of the band, and the layout of every
// control at 96 pixels per inch.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <algorithm>

#include "FormsTestSupport.h"
#include "widgetsets/qt/Colors.h"
#include "windows/AuthorParticulars.h"

namespace {

const QString kInitialXY = QStringLiteral("7,07106781186548");

QWidget* Focused()
{
    return QApplication::focusWidget();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to whatever has the focus, as a real key press is.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// The four boxes the conversions write to.
QList<QLineEdit*> ResultBoxes()
{
    return {Native(Form1->Edit3), Native(Form1->Edit4), Native(Form1->Edit7), Native(Form1->Edit8)};
}

void ActivateMainWindow()
{
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithItsTextsAndButton1Focused();
    void enterConvertsTheInitialInputsWithTheComma();
    void withThePointTheInitialInputsAreRejected();
    void failedConversionKeepsEarlierResults();
    void errorsAreReportedWhereTheHandlerRuns();
    void resultBoxesAcceptTypingAndAreOverwritten();
    void tabCycle();
    void tabSkipsEdit5InsideGroupBox2();
    void arrowKeysOnButtons_data();
    void arrowKeysOnButtons();
    void keyboardFocusSelectsAllClickPlacesCaret();
    void enterInEntryBoxAndEscapePressNothing();
    void spacePressesFocusedButton();
    void groupBoxesAndTextsNeverTakeFocus();
    void focusReturnsOnReactivation();
    void entryBoxesTakeLongTexts();
    void lineBreaksNeverEnterABox_data();
    void lineBreaksNeverEnterABox();
    void accessibleNamesFromLabels();
    void accessibleRolesAndRelations();
    void menuCaptionsAndNoShortcuts();
    void altKeysOpenMenusAndLettersChoose();
    void aLoneAltGivesTheKeyboardToTheMenuBar();
    void authorWindowOpenedTwiceIsOneWindow();
    void windowPlaceSizeAndBorder();
    void maximisedControlsKeepTheirPlaces();
    void layout_data();
    void layout();
    void bandShowsThroughTheSign();
    void edit5LiesOverGroupBox2();

private:
    void SetInputs(const QString& x, const QString& y, const QString& modulus, const QString& angle);
};

void MainWindowTest::initTestCase()
{
    conversor::SetDecimalSeparator(',');
    QCOMPARE(QApplication::activeWindow(), nullptr);
    QVERIFY(!Native(Form1)->isVisible());
    QVERIFY(!Native(Form2)->isVisible());
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
}

void MainWindowTest::init()
{
    ErrorReports().clear();
    if (!Native(Form1)->isActiveWindow())
        ActivateMainWindow();
}

void MainWindowTest::cleanup()
{
    Form2->Close();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    conversor::SetDecimalSeparator(',');
}

void MainWindowTest::SetInputs(const QString& x, const QString& y, const QString& modulus,
                               const QString& angle)
{
    Native(Form1->Edit1)->setText(x);
    Native(Form1->Edit2)->setText(y);
    Native(Form1->Edit5)->setText(modulus);
    Native(Form1->Edit6)->setText(angle);
}

void MainWindowTest::startsWithItsTextsAndButton1Focused()
{
    QCOMPARE(Native(Form1->Edit1)->text(), kInitialXY);
    QCOMPARE(Native(Form1->Edit2)->text(), kInitialXY);
    QCOMPARE(Native(Form1->Edit5)->text(), QStringLiteral("10"));
    QCOMPARE(Native(Form1->Edit6)->text(), QStringLiteral("45,00"));
    for (QLineEdit* result : ResultBoxes())
        QVERIFY(result->text().isEmpty());
    QCOMPARE(Focused(), Native(Form1->Button1));

    QCOMPARE(Native(Form1->GroupBox1)->title(), QStringLiteral("RECTANGULAR  ---->  POLAR"));
    QCOMPARE(Native(Form1->GroupBox2)->title(), QStringLiteral("POLAR ---->  RECTANGULAR "));
    QCOMPARE(Native(Form1->Button1)->text(), QStringLiteral("Convertir RECTANGULAR --> POLAR"));
    QCOMPARE(Native(Form1->Button2)->text(), QStringLiteral("Convertir POLAR --> RECTANGULAR"));
    QCOMPARE(Native(Form1->Label1)->text(), QStringLiteral("Ingrese coordenada  X"));
    QCOMPARE(Native(Form1->Label2)->text(), QStringLiteral("Ingrese coordenada  Y"));
    QCOMPARE(Native(Form1->Label3)->text(), QStringLiteral("RESULTADO: Módulo"));
    QCOMPARE(Native(Form1->Label8)->text(), QStringLiteral("RESULTADO: Ángulo"));
    QCOMPARE(Native(Form1->Label4)->text(), QStringLiteral("Ingrese Módulo"));
    QCOMPARE(Native(Form1->Label5)->text(), QStringLiteral("Ingrese Ángulo"));
    QCOMPARE(Native(Form1->Label6)->text(), QStringLiteral("RESULTADO: Coordenada X"));
    QCOMPARE(Native(Form1->Label7)->text(), QStringLiteral("RESULTADO: Coordenada Y"));
    QCOMPARE(Native(Form1->Label9)->text(),
             QStringLiteral("ATENCIÓN: Puede que tengas poblemas para introducir números con "
                            "coma \" , \""));
    QCOMPARE(Native(Form1->Label10)->text(), QStringLiteral("Si es así prueba con el punto \" . \" "));
    QCOMPARE(Native(Form1->StaticText1)->text(), QStringLiteral("¡ Bienvenido !"));
    QCOMPARE(Native(Form1->StaticText2)->text(),
             QStringLiteral("Con este programa podrás cambiar datos de RECTANGULAR a POLAR y "
                            "viceversa."));
    QCOMPARE(Native(Form1->StaticText3)->text(),
             QStringLiteral("Espero que te sea útil. Cualquier duda, escríbeme: "));
    QCOMPARE(Native(Form1->StaticText4)->text(), QString::fromUtf8(author::Email));

    // The portrait of the author window is not decoded before it is shown.
    auto* portrait = dynamic_cast<TJPEGImage*>(Form2->Image1->Picture()->Graphic());
    QVERIFY(portrait);
    QVERIFY(!portrait->Decoded());
    QCOMPARE(portrait->Width(), 132);
    QCOMPARE(portrait->Height(), 130);
}

void MainWindowTest::enterConvertsTheInitialInputsWithTheComma()
{
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    Native(Form1->Button1)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Return);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("10"));
    QCOMPARE(Native(Form1->Edit4)->text(), QStringLiteral("45"));

    Native(Form1->Button2)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Native(Form1->Edit7)->text(), kInitialXY);
    QCOMPARE(Native(Form1->Edit8)->text(), kInitialXY);
    QVERIFY(ErrorReports().isEmpty());
}

void MainWindowTest::withThePointTheInitialInputsAreRejected()
{
    conversor::SetDecimalSeparator('.');
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    for (QLineEdit* result : ResultBoxes())
        result->clear();

    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QTest::mouseClick(Native(Form1->Button2), Qt::LeftButton);
    QCOMPARE(ErrorReports().size(), 2);
    QCOMPARE(ErrorReports()[0].caption, ToQString(Application->Title()));
    QCOMPARE(ErrorReports()[0].text,
             QStringLiteral("'7,07106781186548' is not a valid floating point value."));
    QCOMPARE(ErrorReports()[1].text, QStringLiteral("'45,00' is not a valid floating point value."));
    for (QLineEdit* result : ResultBoxes())
        QVERIFY(result->text().isEmpty());

    // The same texts with the point convert.
    SetInputs(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("90.0"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QTest::mouseClick(Native(Form1->Button2), Qt::LeftButton);
    QCOMPARE(ErrorReports().size(), 2);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("5"));
    QVERIFY(Native(Form1->Edit4)->text().startsWith(QStringLiteral("53.1301023541")));
    QCOMPARE(Native(Form1->Edit8)->text(), QStringLiteral("2"));
}

// A click that does not come through the event loop (QAbstractButton::click,
// as accessibility tools use) is guarded too: the error is reported at the
// handler and never unwinds through Qt, which would leak or terminate.
void MainWindowTest::errorsAreReportedWhereTheHandlerRuns()
{
    SetInputs(QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1E400"));
    Native(Form1->Button1)->click();
    Native(Form1->Button2)->click();
    QCOMPARE(ErrorReports().size(), 2);
    QCOMPARE(ErrorReports()[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(ErrorReports()[1].text, QStringLiteral("Floating point overflow."));
}

void MainWindowTest::failedConversionKeepsEarlierResults()
{
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QTest::mouseClick(Native(Form1->Button2), Qt::LeftButton);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("10"));

    // Both texts invalid: X is read first and only X is named.
    SetInputs(QStringLiteral("abc"), QStringLiteral("xyz"), QStringLiteral("10"),
              QStringLiteral("ángulo"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(Focused(), Native(Form1->Button1));
    QTest::mouseClick(Native(Form1->Button2), Qt::LeftButton);
    QCOMPARE(Focused(), Native(Form1->Button2));

    QCOMPARE(ErrorReports().size(), 2);
    QCOMPARE(ErrorReports()[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    // The typed text comes back as it was typed, accent included.
    QCOMPARE(ErrorReports()[1].text,
             QStringLiteral("'ángulo' is not a valid floating point value."));
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("10"));
    QCOMPARE(Native(Form1->Edit4)->text(), QStringLiteral("45"));
    QCOMPARE(Native(Form1->Edit7)->text(), kInitialXY);
    QCOMPARE(Native(Form1->Edit8)->text(), kInitialXY);
    QCOMPARE(Native(Form1->Edit1)->text(), QStringLiteral("abc"));
}

void MainWindowTest::resultBoxesAcceptTypingAndAreOverwritten()
{
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    Native(Form1->Edit3)->setFocus(Qt::MouseFocusReason);
    Native(Form1->Edit3)->clear();
    QTest::keyClicks(Native(Form1->Edit3), QStringLiteral("hola"));
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("hola"));
    QCOMPARE(Native(Form1->Edit1)->text(), kInitialXY);
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("10"));
}

void MainWindowTest::tabCycle()
{
    const QList<QWidget*> cycle{Native(Form1->Button1), Native(Form1->Edit1), Native(Form1->Edit2), Native(Form1->Button2),
                                Native(Form1->Edit6),   Native(Form1->Edit3), Native(Form1->Edit4), Native(Form1->Edit5),
                                Native(Form1->Edit7),   Native(Form1->Edit8)};
    Native(Form1->Button1)->setFocus(Qt::OtherFocusReason);
    for (int step = 1; step <= cycle.size(); ++step) {
        PressKey(Qt::Key_Tab);
        QCOMPARE(Focused(), cycle[step % cycle.size()]);
    }
    for (int step = cycle.size() - 1; step >= 0; --step) {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), cycle[step]);
    }
}

void MainWindowTest::tabSkipsEdit5InsideGroupBox2()
{
    Native(Form1->Edit6)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    QCOMPARE(Focused(), Native(Form1->Edit3));
    Native(Form1->Edit5)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused(), Native(Form1->Edit4));
}

void MainWindowTest::arrowKeysOnButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Button1 Right") << "Button1" << int(Qt::Key_Right) << "Edit1";
    QTest::newRow("Button1 Down") << "Button1" << int(Qt::Key_Down) << "Edit1";
    QTest::newRow("Button1 Left wraps") << "Button1" << int(Qt::Key_Left) << "Edit2";
    QTest::newRow("Button1 Up wraps") << "Button1" << int(Qt::Key_Up) << "Edit2";
    // Edit5 sits in GroupBox2's frame but is not one of its controls.
    QTest::newRow("Button2 Right") << "Button2" << int(Qt::Key_Right) << "Edit6";
    QTest::newRow("Button2 Left") << "Button2" << int(Qt::Key_Left) << "Edit6";
}

void MainWindowTest::arrowKeysOnButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Native(Form1)->findChild<QWidget*>(button)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key(key));
    QCOMPARE(Focused()->objectName(), expected);

    // Inside an entry box the arrows move the caret and keep the focus.
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    QVERIFY(edit);
    edit->setCursorPosition(0);
    PressKey(Qt::Key_Right);
    QCOMPARE(Focused(), edit);
    QCOMPARE(edit->cursorPosition(), 1);
}

void MainWindowTest::keyboardFocusSelectsAllClickPlacesCaret()
{
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    Native(Form1->Button1)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    QCOMPARE(Focused(), Native(Form1->Edit1));
    QCOMPARE(Native(Form1->Edit1)->selectedText(), kInitialXY);
    // Typing replaces the whole text.
    QTest::keyClicks(Native(Form1->Edit1), QStringLiteral("3"));
    QCOMPARE(Native(Form1->Edit1)->text(), QStringLiteral("3"));

    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    PressKey(Qt::Key_Left);  // from Button1 backwards, wrapping to Edit2
    QCOMPARE(Focused(), Native(Form1->Edit2));
    QCOMPARE(Native(Form1->Edit2)->selectedText(), kInitialXY);

    QTest::mouseClick(Native(Form1->Edit6), Qt::LeftButton, {}, QPoint(4, Native(Form1->Edit6)->height() / 2));
    QCOMPARE(Focused(), Native(Form1->Edit6));
    QVERIFY(!Native(Form1->Edit6)->hasSelectedText());
}

void MainWindowTest::enterInEntryBoxAndEscapePressNothing()
{
    SetInputs(kInitialXY, kInitialXY, QStringLiteral("10"), QStringLiteral("45,00"));
    for (QLineEdit* result : ResultBoxes())
        result->setText(QStringLiteral("sin cambio"));
    for (QLineEdit* edit : {Native(Form1->Edit1), Native(Form1->Edit2), Native(Form1->Edit5), Native(Form1->Edit6)}) {
        edit->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_Enter, Qt::KeypadModifier);
        PressKey(Qt::Key_Escape);
    }
    for (QPushButton* button : {Native(Form1->Button1), Native(Form1->Button2)}) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        button->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Escape);
        // Enter with Ctrl held is no press either.
        PressKey(Qt::Key_Return, Qt::ControlModifier);
    }
    for (QLineEdit* result : ResultBoxes())
        QCOMPARE(result->text(), QStringLiteral("sin cambio"));
    QVERIFY(Native(Form1)->isVisible());
    QVERIFY(ErrorReports().isEmpty());
}

void MainWindowTest::spacePressesFocusedButton()
{
    SetInputs(QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("0"));
    Native(Form1->Button1)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Space);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("10"));
    QVERIFY(Native(Form1->Edit4)->text().startsWith(QStringLiteral("53,1301023541")));
    Native(Form1->Button2)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Space);
    QCOMPARE(Native(Form1->Edit7)->text(), QStringLiteral("3"));
    QCOMPARE(Native(Form1->Edit8)->text(), QStringLiteral("0"));
}

void MainWindowTest::groupBoxesAndTextsNeverTakeFocus()
{
    Native(Form1->Edit2)->setFocus(Qt::OtherFocusReason);
    QWidget* const others[] = {Native(Form1->GroupBox1), Native(Form1->GroupBox2), Native(Form1->StaticText1),
                               Native(Form1->StaticText2), Native(Form1->StaticText3), Native(Form1->StaticText4),
                               Native(Form1->Label1), Native(Form1->Label9), Native(Form1->Shape1), Native(Form1->Image1)};
    for (QWidget* control : others) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, control->height() - 2));
        QCOMPARE(Focused(), Native(Form1->Edit2));
    }
}

void MainWindowTest::focusReturnsOnReactivation()
{
    Native(Form1->Edit7)->setFocus(Qt::OtherFocusReason);
    Form1->DatosdelAutordelPrograma1Click(Form1->DatosdelAutordelPrograma1);
    QVERIFY(WaitUntilActive(Form2));
    Form2->Close();
    QVERIFY(WaitUntilActive(Form1));
    QCOMPARE(Focused(), Native(Form1->Edit7));
}

void MainWindowTest::entryBoxesTakeLongTexts()
{
    const QString longText(100000, u'1');
    for (QLineEdit* edit : Native(Form1)->findChildren<QLineEdit*>()) {
        edit->setText(longText);
        edit->setFocus(Qt::OtherFocusReason);
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_2);
        QCOMPARE(edit->text().size(), 100001);
        QVERIFY(edit->text().endsWith(u'2'));
    }
    // And the conversion gets the whole of it.
    Native(Form1->Edit1)->setText(QString(100000, u'x'));
    Native(Form1->Edit2)->setText(QStringLiteral("1"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(ErrorReports().size(), 1);
    QCOMPARE(ErrorReports()[0].text.size(),
             100000 + QStringLiteral("'' is not a valid floating point value.").size());
}

void MainWindowTest::lineBreaksNeverEnterABox_data()
{
    // A box takes an inserted text up to its first line break, as
    // single-line boxes on Windows take a paste; what stood after the
    // caret stays.
    QTest::addColumn<bool>("pasted");  // else committed by an input method
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");    // -1: the whole text selected
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::newRow("copied from a terminal") << true << "abc" << -1 << "3\n" << "3";
    QTest::newRow("two lines, CR LF") << true << "" << 0 << "3\r\n4" << "3";
    QTest::newRow("a CR alone") << true << "" << 0 << "3\r" << "3";
    QTest::newRow("into the middle") << true << "1234" << 2 << "5\n6" << "12534";
    QTest::newRow("a break first") << true << "12" << 2 << "\n3" << "12";
    QTest::newRow("an input method's text") << false << "1" << 1 << "5\n6" << "15";
}

void MainWindowTest::lineBreaksNeverEnterABox()
{
    QFETCH(bool, pasted);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QLineEdit* x = Native(Form1->Edit1);
    x->setText(before);
    x->setFocus(Qt::MouseFocusReason);
    if (caret < 0)
        x->selectAll();
    else
        x->setCursorPosition(caret);
    if (pasted) {
        QGuiApplication::clipboard()->setText(inserted);
        QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(inserted);
        QApplication::sendEvent(x, &commit);
    }
    QCOMPARE(x->text(), after);
    // The number reader gets the line, and converts it.
    Native(Form1->Edit2)->setText(QStringLiteral("2"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QVERIFY2(ErrorReports().isEmpty(), qPrintable(ErrorReports().value(0).text));
}

void MainWindowTest::accessibleNamesFromLabels()
{
    const std::pair<QLineEdit*, const char*> names[] = {
        {Native(Form1->Edit1), "Ingrese coordenada  X"}, {Native(Form1->Edit2), "Ingrese coordenada  Y"},
        {Native(Form1->Edit3), "RESULTADO: Módulo"},      {Native(Form1->Edit4), "RESULTADO: Ángulo"},
        {Native(Form1->Edit5), "Ingrese Módulo"},         {Native(Form1->Edit6), "Ingrese Ángulo"},
        {Native(Form1->Edit7), "RESULTADO: Coordenada X"}, {Native(Form1->Edit8), "RESULTADO: Coordenada Y"},
    };
    for (const auto& [edit, name] : names)
        QCOMPARE(edit->accessibleName(), QString::fromUtf8(name));
    QCOMPARE(Native(Form1->Label5)->buddy(), Native(Form1->Edit6));
}

void MainWindowTest::accessibleRolesAndRelations()
{
    // Both windows are frames to a screen reader, not fillers.
    for (QWidget* window : {static_cast<QWidget*>(Native(Form1)), static_cast<QWidget*>(Native(Form2))}) {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), window->windowTitle());
    }
    QAccessibleInterface* portrait = QAccessible::queryAccessibleInterface(Native(Form2->Image1));
    QCOMPARE(portrait->text(QAccessible::Name), QStringLiteral("Retrato del autor"));

    // A label that heads an entry box labels it for a screen reader.
    const auto labelled = [](QWidget* from, QAccessible::Relation relation, QWidget* to) {
        const auto relations = QAccessible::queryAccessibleInterface(from)->relations(relation);
        return std::any_of(relations.begin(), relations.end(),
                           [to](const auto& r) { return r.first->object() == to; });
    };
    QVERIFY(labelled(Native(Form1->Label1), QAccessible::Labelled, Native(Form1->Edit1)));
    QVERIFY(labelled(Native(Form1->Edit1), QAccessible::Label, Native(Form1->Label1)));
    QVERIFY(labelled(Native(Form1->Label4), QAccessible::Labelled, Native(Form1->Edit5)));
    // Edit5 lies outside the group box of its label, and is labelled all the same.
    QVERIFY(labelled(Native(Form1->Edit5), QAccessible::Label, Native(Form1->Label4)));
}

void MainWindowTest::menuCaptionsAndNoShortcuts()
{
    QCOMPARE(Native(Form1->MainMenu1)->actions().size(), 2);
    QCOMPARE(Native(Form1->MainMenu1)->actions()[0], NativeMenu(Form1->Archivo1)->menuAction());
    QCOMPARE(Native(Form1->MainMenu1)->actions()[1], NativeMenu(Form1->Informacin1)->menuAction());
    QCOMPARE(NativeMenu(Form1->Archivo1)->title(), QStringLiteral("&Archivo"));
    QCOMPARE(NativeMenu(Form1->Informacin1)->title(), QStringLiteral("&Información"));
    QCOMPARE(NativeMenu(Form1->Archivo1)->actions(), QList<QAction*>{NativeAction(Form1->Salir1)});
    QCOMPARE(NativeMenu(Form1->Informacin1)->actions(), QList<QAction*>{NativeAction(Form1->DatosdelAutordelPrograma1)});
    QCOMPARE(NativeAction(Form1->Salir1)->text(), QStringLiteral("&Salir"));
    QCOMPARE(NativeAction(Form1->DatosdelAutordelPrograma1)->text(),
             QStringLiteral("&Datos del Autor del Programa"));
    for (QAction* item : {NativeAction(Form1->Salir1), NativeAction(Form1->DatosdelAutordelPrograma1)}) {
        QVERIFY(item->shortcuts().isEmpty());
        QVERIFY(!item->isCheckable());
        QVERIFY(item->icon().isNull());
    }
    QVERIFY(!Native(Form1->MainMenu1)->isNativeMenuBar());
}

void MainWindowTest::altKeysOpenMenusAndLettersChoose()
{
    PressKey(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(NativeMenu(Form1->Archivo1)->isVisible());
    PressKey(Qt::Key_Escape);
    QTRY_VERIFY(!NativeMenu(Form1->Archivo1)->isVisible());
    QVERIFY(Native(Form1)->isVisible());

    Native(Form1->Button1)->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(NativeMenu(Form1->Informacin1)->isVisible());
    PressKey(Qt::Key_D);
    QTRY_VERIFY(Native(Form2)->isVisible());
    QVERIFY(WaitUntilActive(Form2));
}

// As on the desktop: Alt pressed and released alone chooses the bar's
// first item, no menu open; an item's letter, without Alt, opens its menu;
// Escape gives the keyboard back to the box that had it, nothing typed
// into it.
void MainWindowTest::aLoneAltGivesTheKeyboardToTheMenuBar()
{
    QMenuBar* bar = Native(Form1->MainMenu1);
    QMenu* archivo = NativeMenu(Form1->Archivo1);
    Native(Form1->Edit5)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(Focused(), Native(Form1->Edit5));
    const QString typed = Native(Form1->Edit5)->text();
    PressKey(Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), archivo->menuAction());
    QVERIFY(!archivo->isVisible());
    PressKey(Qt::Key_A);
    QTRY_VERIFY(archivo->isVisible());
    PressKey(Qt::Key_Escape);
    QTRY_VERIFY(!archivo->isVisible());
    if (bar->activeAction())
        PressKey(Qt::Key_Escape);
    QTRY_COMPARE(Focused(), Native(Form1->Edit5));
    QCOMPARE(Native(Form1->Edit5)->text(), typed);
}

void MainWindowTest::authorWindowOpenedTwiceIsOneWindow()
{
    const auto authorWindows = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += dynamic_cast<TForm2*>(ControlOf(w)) != nullptr;
        return count;
    };
    NativeAction(Form1->DatosdelAutordelPrograma1)->trigger();
    QVERIFY(WaitUntilActive(Form2));
    ActivateMainWindow();
    NativeAction(Form1->DatosdelAutordelPrograma1)->trigger();
    QVERIFY(WaitUntilActive(Form2));
    QCOMPARE(authorWindows(), 1);
    // The main window stays usable meanwhile.
    QVERIFY(Native(Form1)->isVisible());
    QVERIFY(Native(Form1)->isEnabled());
}

void MainWindowTest::windowPlaceSizeAndBorder()
{
    QCOMPARE(Native(Form1)->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(Native(Form1)->frameGeometry().topLeft(), QPoint(148, 106));
    QCOMPARE(Native(Form1)->ClientArea->size(), QSize(541, 411));
    QCOMPARE(Native(Form1)->ClientArea->pos(), QPoint(0, Native(Form1->MainMenu1)->height()));
    QCOMPARE(Native(Form1)->size(), QSize(541, 411 + Native(Form1->MainMenu1)->height()));
    // A fixed border that still maximises: the window is at its smallest
    // size, has no largest one, and takes back any other size it is given
    // while it is not maximised (a window manager's resize included).
    QCOMPARE(Form1->BorderStyle(), bsSingle);
    QCOMPARE(Native(Form1)->minimumSize(), Native(Form1)->size());
    QCOMPARE(Native(Form1)->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize fixed = Native(Form1)->size();
    Native(Form1)->resize(fixed + QSize(120, 80));
    QTRY_COMPARE(Native(Form1)->size(), fixed);
    const Qt::WindowFlags flags = Native(Form1)->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(Native(Form1)->palette().color(QPalette::Window), SystemBtnFace());
    QCOMPARE(Native(Form1)->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Native(Form1)->font().pixelSize(), 11);
}

void MainWindowTest::maximisedControlsKeepTheirPlaces()
{
    QList<QRect> before;
    const QList<QWidget*> controls = Native(Form1)->ClientArea->findChildren<QWidget*>();
    for (QWidget* control : controls)
        before << control->geometry();
    const QSize normal = Native(Form1)->size();
    Form1->Show(TWindowState::wsMaximized);
    // Maximised, the window covers the screen and stays so.
    QTRY_VERIFY(Native(Form1)->width() > normal.width() && Native(Form1)->height() > normal.height());
    QTest::qWait(50);
    QVERIFY(Native(Form1)->isMaximized());
    QVERIFY(Native(Form1)->width() > normal.width());
    QCOMPARE(Native(Form1)->ClientArea->pos(), QPoint(0, Native(Form1->MainMenu1)->height()));
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
    Native(Form1)->showNormal();
    QTRY_COMPARE(Native(Form1)->size(), normal);
}

void MainWindowTest::layout_data()
{
    // Sizes of -1: the control sizes itself to its text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    const struct {
        const char* name;
        const char* parent;
        QRect place;
    } rows[] = {
        {"Shape1", "ClientArea", {8, 64, 529, 65}},
        {"Label3", "ClientArea", {24, 328, -1, -1}},
        {"Label8", "ClientArea", {24, 368, -1, -1}},
        {"Label6", "ClientArea", {272, 328, -1, -1}},
        {"Label7", "ClientArea", {272, 368, -1, -1}},
        {"Label9", "ClientArea", {16, 72, -1, -1}},
        {"Label10", "ClientArea", {312, 96, -1, -1}},
        {"Image1", "ClientArea", {32, 88, 41, 41}},
        {"GroupBox1", "ClientArea", {16, 144, 225, 169}},
        {"Label1", "GroupBox1", {16, 24, -1, -1}},
        {"Label2", "GroupBox1", {16, 72, -1, -1}},
        {"Button1", "GroupBox1", {16, 128, 201, 25}},
        {"Edit1", "GroupBox1", {16, 40, 169, 21}},
        {"Edit2", "GroupBox1", {16, 88, 169, 21}},
        {"GroupBox2", "ClientArea", {264, 144, 225, 169}},
        {"Label4", "GroupBox2", {16, 24, -1, -1}},
        {"Label5", "GroupBox2", {16, 72, -1, -1}},
        {"Button2", "GroupBox2", {16, 128, 201, 25}},
        {"Edit6", "GroupBox2", {16, 88, 169, 21}},
        {"Edit3", "ClientArea", {24, 344, 169, 21}},
        {"Edit4", "ClientArea", {24, 384, 169, 21}},
        {"Edit5", "ClientArea", {280, 184, 169, 21}},
        {"Edit7", "ClientArea", {272, 344, 169, 21}},
        {"Edit8", "ClientArea", {272, 384, 169, 21}},
        {"StaticText1", "ClientArea", {200, 0, -1, -1}},
        {"StaticText2", "ClientArea", {72, 24, -1, -1}},
        {"StaticText3", "ClientArea", {96, 40, -1, -1}},
        {"StaticText4", "ClientArea", {344, 40, -1, -1}},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.name << row.parent << row.place;
}

void MainWindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    auto* control = Native(Form1)->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), place.topLeft());
    if (place.width() >= 0) {
        QCOMPARE(control->size(), place.size());
        return;
    }
    // A label is as large as its text; a static text four pixels larger
    // each way (four times the one-pixel border).
    auto* text = qobject_cast<QLabel*>(control);
    QVERIFY(text);
    const int extra = dynamic_cast<TStaticText*>(ControlOf(control)) ? 4 : 0;
    const QFontMetrics metrics(text->font());
    QCOMPARE(control->width(), metrics.horizontalAdvance(text->text()) + extra);
    QCOMPARE(control->height(), metrics.height() + extra);
    if (text->font() == Native(Form1)->font())
        QCOMPARE(control->height(), QFontMetrics(Native(Form1)->font()).height() + extra);
}

void MainWindowTest::bandShowsThroughTheSign()
{
    const QImage picture = Native(Form1)->ClientArea->grab().toImage();
    const QColor band = SystemInfoBk();
    const QPoint sign = Native(Form1->Image1)->pos();
    // The sign's white bottom-left pixel, and the strip to its right and
    // below it, show the band.
    QCOMPARE(picture.pixelColor(sign + QPoint(0, 37)), band);
    QCOMPARE(picture.pixelColor(sign + QPoint(39, 10)), band);
    QCOMPARE(picture.pixelColor(sign + QPoint(20, 39)), band);
    // Its outline and its mark are drawn.
    QCOMPARE(picture.pixelColor(sign + QPoint(0, 0)), QColor(0, 0, 0));
    QCOMPARE(picture.pixelColor(sign + QPoint(18, 10)), QColor(255, 0, 0));
    QCOMPARE(picture.pixelColor(sign + QPoint(10, 5)), QColor(255, 255, 0));
    // The warning labels paint their own rectangles in the band's colour.
    const QRect label9 = Native(Form1->Label9)->geometry();
    QCOMPARE(picture.pixelColor(label9.bottomRight()), band);
    // Outside the band, the window's colour.
    QCOMPARE(picture.pixelColor(4, 135), SystemBtnFace());
    QCOMPARE(picture.pixelColor(4, 64), SystemBtnFace());
    QCOMPARE(picture.pixelColor(8, 64), band);
}

void MainWindowTest::edit5LiesOverGroupBox2()
{
    QCOMPARE(Native(Form1)->ClientArea->childAt(QPoint(290, 190)), Native(Form1->Edit5));
    QCOMPARE(Native(Form1)->ClientArea->childAt(QPoint(290, 240)), Native(Form1->Edit6));
    const QList<QWidget*> stack = Native(Form1)->ClientArea->findChildren<QWidget*>(
        Qt::FindDirectChildrenOnly);
    QVERIFY(stack.indexOf(Native(Form1->Edit5)) > stack.indexOf(Native(Form1->GroupBox2)));
    QVERIFY(stack.indexOf(Native(Form1->Shape1)) < stack.indexOf(Native(Form1->Image1)));
}

int main(int argc, char** argv)
{
    return RunFormsTest<MainWindowTest>(argc, argv);
}

#include "tst_mainwindow.moc"
