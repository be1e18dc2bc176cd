// The application shell on the offscreen platform: the error guard and its
// box, the close, show and minimise rules, the look of a form.
#include <QtTest>

#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

#include "components/EAbort.h"
#include "components/Forms.h"
#include "conversion/Exceptions.h"
#include "tests/support/ErrorBoxWatcher.h"
#include "widgetsets/qt/Colors.h"
#include "widgetsets/qt/ErrorBox.h"
#include "widgetsets/qt/Fonts.h"
#include "widgetsets/qt/QtNative.h"
#include "widgetsets/qt/QtWidgetset.h"

namespace {

// A window with a button and an entry box, standing in for the windows.
TFormDescription ProbeDescription(const char* name, int left, int top)
{
    return {
        .Name = name,
        .Caption = name,
        .Left = left,
        .Top = top,
        .ClientWidth = 300,
        .ClientHeight = 120,
        .Width = 0,
        .Height = 0,
        .BorderStyle = bsSizeable,
        .AutoScroll = false,
        .Font = {},
        .Controls = {
            {"Button1", TControlClass::Button, "", {8, 8, 201, 25}, 0, "Convertir"},
            {"Edit1", TControlClass::Edit, "", {8, 48, 169, 21}, 1, ""},
        },
    };
}

const TFormDescription MainDescription = ProbeDescription("Form1", 148, 106);
const TFormDescription SecondDescription = ProbeDescription("Form2", 109, 109);
const TFormDescription ThirdDescription = ProbeDescription("Form3", 109, 109);

class Probe : public TForm {
public:
    explicit Probe(const TFormDescription& description) : TForm(description) {}
    TButton* const Button1 = Find<TButton>("Button1");
    TEdit* const Edit1 = Find<TEdit>("Edit1");
    QtForm* window() const { return Native(this); }
    QPushButton* button() const { return Native(Button1); }
    QLineEdit* edit() const { return Native(Edit1); }
};

struct MainProbe : Probe {
    MainProbe() : Probe(MainDescription) {}
};
struct SecondProbe : Probe {
    SecondProbe() : Probe(SecondDescription) {}
};

class EAbortChild : public EAbort {
public:
    EAbortChild() : EAbort("child of the silent error") {}
};

struct Report {
    QString caption;
    QString text;
};

using conversor::test_support::ErrorBoxWatcher;
using conversor::test_support::SeenErrorBox;

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainFormIsFirstCreated();
    void secondFormIsOwnedByMainForm();
    void defaultLook();
    void fontsMapBySize_data();
    void fontsMapBySize();
    void reportsCarryTitleAndFullStop_data();
    void reportsCarryTitleAndFullStop();
    void abortIsSilent();
    void guardKeepsLoopAlive();
    void realErrorBox();
    void errorBoxCopiesItself();
    void hugeMessageGivesUsableBox_data();
    void hugeMessageGivesUsableBox();
    void minimisedErrorBoxComesBack();
    void closingSecondFormHidesIt();
    void showRule();
    void minimisingMainTakesOthersAlong();
    void minimisingSecondFormMinimisesTheProgram();
    void closingMainFormQuits();

private:
    void Capture();

    MainProbe* main_ = nullptr;
    SecondProbe* second_ = nullptr;
    QList<Report> reports_;
};

void ShellTest::initTestCase()
{
    Application->CreateForm(main_);
    Application->CreateForm(second_);
    main_->Show();
    QVERIFY(QTest::qWaitForWindowActive(main_->window()));
}

void ShellTest::init()
{
    Capture();
}

void ShellTest::cleanup()
{
    Application->SetErrorReporter({});
    reports_.clear();
}

void ShellTest::Capture()
{
    Application->SetErrorReporter([this](const std::string& caption, const std::string& text) {
        reports_.append({QString::fromStdString(caption), QString::fromStdString(text)});
    });
}

void ShellTest::mainFormIsFirstCreated()
{
    QCOMPARE(Application->MainForm(), main_);
    QVERIFY(main_->IsMainForm());
    QVERIFY(!second_->IsMainForm());
    QVERIFY(!second_->Visible());
}

void ShellTest::secondFormIsOwnedByMainForm()
{
    // A window of its own, transient for the main form: no taskbar entry.
    QVERIFY(second_->window()->isWindow());
    QCOMPARE(second_->window()->parentWidget(), main_->window());
    second_->Show();
    QVERIFY(second_->window()->windowHandle());
    QCOMPARE(second_->window()->windowHandle()->transientParent(), main_->window()->windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), second_->window());

    // Hiding the active second form gives the activation back to the main one.
    second_->Close();
    QTRY_COMPARE(QApplication::activeWindow(), main_->window());
}

void ShellTest::defaultLook()
{
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    QCOMPARE(main_->window()->palette().color(QPalette::Window), SystemBtnFace());
    QCOMPARE(main_->window()->palette().color(QPalette::WindowText), SystemWindowText());
    QCOMPARE(SystemBtnFace(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(SystemInfoBk(), QApplication::palette().color(QPalette::ToolTipBase));
    QCOMPARE(ToQColor(clBtnFace), SystemBtnFace());
    QCOMPARE(ToQColor(clGreen), QColor(0, 128, 0));

    // The windows keep asking for their fonts by name.
    QCOMPARE(main_->window()->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(main_->window()->font().pixelSize(), 11);
    const QString expected = MsSansSerifFile().isEmpty() ? QStringLiteral("Liberation Sans")
                                                         : QStringLiteral("MS Sans Serif");
    QCOMPARE(QFontInfo(main_->window()->font()).family(), expected);
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void ShellTest::fontsMapBySize_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("bitmap");
    QTest::newRow("8 points") << 11 << false << true;
    QTest::newRow("8 points bold") << 11 << true << false;
    QTest::newRow("10 points") << 13 << false << false;
    QTest::newRow("12 points bold") << 16 << true << false;
}

void ShellTest::fontsMapBySize()
{
    // The bitmap face has one size and no bold; what it lacks is drawn
    // with the outline face, under the same name.
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, bitmap);
    if (MsSansSerifFile().isEmpty())
        QSKIP("the bitmap face is not installed");
    QLabel label(QStringLiteral("Tel\u00e9fono:"), main_->window());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(height);
    font.setBold(bold);
    label.setFont(font);
    QCOMPARE(label.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(label.font().pixelSize(), height);
    QCOMPARE(QFontInfo(label.font()).family(),
             bitmap ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
    if (!bitmap)
        QCOMPARE(QFontInfo(label.font()).pixelSize(), height);
}

void ShellTest::reportsCarryTitleAndFullStop_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid number") << "convert" << "'abc' is not a valid floating point value"
                                    << "'abc' is not a valid floating point value.";
    QTest::newRow("division by zero") << "zero" << "" << "Floating point division by zero.";
    QTest::newRow("ends in a full stop") << "convert" << "Done." << "Done.";
    QTest::newRow("ends in a bracket") << "convert" << "(x)" << "(x)";
    QTest::newRow("empty") << "convert" << "" << "";
    QTest::newRow("non-ASCII") << "convert" << QStringLiteral("'ñ' is not a valid floating point value")
                               << QStringLiteral("'ñ' is not a valid floating point value.");
    QTest::newRow("foreign exception") << "std" << "bad thing" << "bad thing.";
}

void ShellTest::reportsCarryTitleAndFullStop()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, text);
    const std::string utf8 = message.toStdString();
    if (kind == u"zero")
        Application->HandleException(conversor::EZeroDivide());
    else if (kind == u"std")
        Application->HandleException(std::runtime_error(utf8));
    else
        Application->HandleException(conversor::EConvertError(utf8));
    QCOMPARE(reports_.size(), 1);
    QCOMPARE(reports_[0].caption, QString::fromStdString(Application->Title()));
    QCOMPARE(reports_[0].text, text);
}

void ShellTest::abortIsSilent()
{
    Application->HandleException(EAbort());
    Application->HandleException(EAbortChild());
    QVERIFY(reports_.isEmpty());

    // Also when it leaves a handler.
    main_->Button1->OnClick = [](TObject*) { throw EAbortChild(); };
    QTest::mouseClick(main_->button(), Qt::LeftButton);
    main_->Button1->OnClick = nullptr;
    QVERIFY(reports_.isEmpty());
}

void ShellTest::guardKeepsLoopAlive()
{
    main_->Edit1->SetText("before");
    main_->Button1->OnClick = [this](TObject*) {
        main_->Edit1->SetText("changed");
        throw conversor::EConvertError("'abc' is not a valid floating point value");
    };

    // A click that throws, then later events in the same running loop.
    QEventLoop loop;
    bool laterEventRan = false;
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(main_->button(), Qt::LeftButton); });
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(main_->button(), Qt::LeftButton); });
    QTimer::singleShot(0, this, [&] { laterEventRan = true; loop.quit(); });
    loop.exec();
    main_->Button1->OnClick = nullptr;

    QVERIFY(laterEventRan);
    QCOMPARE(reports_.size(), 2);
    QCOMPARE(reports_[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    // What the handler changed before the error stays.
    QCOMPARE(main_->Edit1->Text(), "changed");

    // An exception from a timer of the loop is reported the same way.
    QTimer::singleShot(0, this, [] { throw conversor::EOverflow(); });
    QTimer::singleShot(0, this, [&] { loop.quit(); });
    loop.exec();
    QCOMPARE(reports_.size(), 3);
    QCOMPARE(reports_[2].text, QStringLiteral("Floating point overflow."));
}

void ShellTest::realErrorBox()
{
    Application->SetErrorReporter({});
    main_->Button1->OnClick = [](TObject*) {
        throw conversor::EConvertError("'<b>x</b>' is not a valid floating point value");
    };
    QTRY_COMPARE(QApplication::activeWindow(), main_->window());
    main_->button()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), main_->button());

    ErrorBoxWatcher watcher;
    QTest::keyClick(main_->button(), Qt::Key_Space);
    main_->Button1->OnClick = nullptr;

    const SeenErrorBox& seen = watcher.Seen();

    QVERIFY(seen.seen);
    QCOMPARE(seen.caption, QString::fromStdString(Application->Title()));
    QCOMPARE(seen.text, QStringLiteral("'<b>x</b>' is not a valid floating point value."));
    QCOMPARE(seen.labelText, seen.text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(seen.detailedText.isEmpty());
    QVERIFY(seen.OkReachable());
    // Enter presses OK; there is nothing to minimise or maximise.
    QVERIFY(seen.okIsDefault);
    QVERIFY(!(seen.flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(seen.flags & Qt::WindowMaximizeButtonHint));

    // The focus is back on the button that raised the error.
    QTRY_COMPARE(QApplication::activeWindow(), main_->window());
    QTRY_COMPARE(QApplication::focusWidget(), main_->button());
}

void ShellTest::errorBoxCopiesItself()
{
    // Ctrl+C in the box puts caption, text and button on the clipboard.
    const QString text = QStringLiteral("'<i>x</i>' is not a valid floating point value.");
    auto box = MakeErrorBox(QStringLiteral("conversor"), text);
    box->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    const QString rule = QStringLiteral("---------------------------\n");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             rule + "conversor\n" + rule + text + "\n" + rule + "OK   \n" + rule);

    // A message the box shows cut is copied whole.
    const QString longText = QString(3000, QLatin1Char('7')) + QStringLiteral(" end.");
    box = MakeErrorBox(QStringLiteral("conversor"), longText);
    box->show();
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains(u'\n' + longText + u'\n'));
}

void ShellTest::hugeMessageGivesUsableBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cut");
    QTest::newRow("one word of 100000") << QString(100000, QLatin1Char('9')) << true;
    QString words;
    while (words.size() < 100000)
        words += QStringLiteral("palabra ");
    QTest::newRow("100000 in words") << words << true;
    QString lines;
    while (lines.size() < 100000)
        lines += QStringLiteral("line\n");
    QTest::newRow("100000 in lines") << lines << true;
    QTest::newRow("one word just below the cut")
        << QString(ErrorBoxShownLimit - 2, QLatin1Char('9')) << false;
}

void ShellTest::hugeMessageGivesUsableBox()
{
    QFETCH(QString, message);
    QFETCH(bool, cut);
    Application->SetErrorReporter({});
    ErrorBoxWatcher watcher;
    Application->HandleException(conversor::EConvertError(message.toStdString()));

    const SeenErrorBox& seen = watcher.Seen();

    QVERIFY(seen.seen);
    QVERIFY(seen.FitsScreen());
    QVERIFY(seen.OkReachable());
    const QString full = QString::fromStdString(conversor::ErrorBoxText(message.toStdString()));
    // Even cut, the box keeps its one OK button, which Enter presses: no
    // details and no button to show them (Ctrl+C copies the whole).
    QCOMPARE(seen.text.endsWith(QChar(0x2026)), cut);
    QVERIFY(seen.detailedText.isEmpty());
    QCOMPARE(seen.buttonCount, 1);
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.text.startsWith(full.left(ErrorBoxWordLimit)));
}

void ShellTest::minimisedErrorBoxComesBack()
{
    // Minimised by a window manager that offers it anyway, the box would
    // leave the blocked windows refusing input with nothing on the screen.
    auto box = MakeErrorBox(QStringLiteral("conversor"), QStringLiteral("Invalid floating point operation."));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->showMinimized();
    QTRY_VERIFY(!box->isMinimized());
    QVERIFY(box->isVisible());
}

void ShellTest::closingSecondFormHidesIt()
{
    bool quitRequested = false;
    QMetaObject::Connection c = connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitRequested = true; });

    second_->Show();
    second_->Close();
    QVERIFY(!second_->window()->isVisible());

    // The close box takes the same road.
    second_->Show();
    QVERIFY(second_->window()->isVisible());
    second_->window()->windowHandle()->close();
    QVERIFY(!second_->window()->isVisible());

    QCoreApplication::processEvents();
    disconnect(c);
    QVERIFY(!quitRequested);
    QVERIFY(main_->window()->isVisible());
    QCOMPARE(Application->MainForm(), main_);
}

void ShellTest::showRule()
{
    auto* third = new Probe(ThirdDescription);
    third->Show();
    QCOMPARE(third->window()->pos(), QPoint(109, 109));
    QTRY_VERIFY(third->window()->isActiveWindow());

    third->window()->move(200, 150);
    third->Close();
    QVERIFY(!third->window()->isVisible());
    third->Show();
    QCOMPARE(third->window()->pos(), QPoint(200, 150));
    QTRY_VERIFY(third->window()->isActiveWindow());

    // Showing a visible form only activates it, and it stays one window.
    main_->window()->activateWindow();
    QTRY_VERIFY(main_->window()->isActiveWindow());
    third->Show();
    QTRY_VERIFY(third->window()->isActiveWindow());
    QCOMPARE(third->window()->pos(), QPoint(200, 150));
    delete third;
}

void ShellTest::minimisingMainTakesOthersAlong()
{
    second_->Show();
    main_->window()->setWindowState(Qt::WindowMinimized);
    QVERIFY(!second_->window()->isVisible());
    main_->window()->setWindowState(Qt::WindowNoState);
    QVERIFY(second_->window()->isVisible());
    second_->Close();

    // A hidden form stays hidden through minimising and restoring.
    main_->window()->setWindowState(Qt::WindowMinimized);
    main_->window()->setWindowState(Qt::WindowNoState);
    QVERIFY(!second_->window()->isVisible());
}

void ShellTest::minimisingSecondFormMinimisesTheProgram()
{
    // The second form has no taskbar entry to come back from: minimising it
    // minimises the program, and the restore brings it back unminimised.
    second_->Show();
    second_->window()->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(main_->window()->isMinimized());
    QVERIFY(!second_->window()->isVisible());
    main_->window()->setWindowState(Qt::WindowNoState);
    QVERIFY(second_->window()->isVisible());
    QVERIFY(!second_->window()->isMinimized());
    second_->Close();
}

void ShellTest::closingMainFormQuits()
{
    // The main form ends the program with another form open.
    QTimer::singleShot(0, [this] {
        second_->Show();
        main_->Close();
    });
    QCOMPARE(Application->Run(), 0);
    QVERIFY(!main_->window()->isVisible());
    QVERIFY(!second_->window()->isVisible());
}

int main(int argc, char** argv)
{
    UseQtWidgetset(argc, argv);
    int failures = 0;
    {
        TApplication application;
        ShellTest test;
        failures = QTest::qExec(&test, argc, argv);
    }
    SetWidgetset(nullptr);
    return failures;
}

#include "tst_shell.moc"
