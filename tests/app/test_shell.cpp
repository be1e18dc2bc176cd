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

#include "app/Colors.h"
#include "app/EAbort.h"
#include "app/ErrorBox.h"
#include "app/Fonts.h"
#include "app/TApplication.h"
#include "conversion/Exceptions.h"
#include "tests/support/ErrorBoxWatcher.h"

namespace {

// A form with a button and an entry box, standing in for the windows.
class Probe : public TForm {
public:
    explicit Probe(QWidget* owner = nullptr) : TForm(owner)
    {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Convertir"), this);
        edit = new QLineEdit(this);
        layout->addWidget(button);
        layout->addWidget(edit);
        resize(300, 120);
    }
    // Public, so that the tests can click, focus and read them directly; the form is their parent
    // and deletes them.
    QPushButton* button;
    QLineEdit* edit;
};

// A derived class shows that the silence covers the whole family of EAbort, not just that exact
// type.
class EAbortChild : public EAbort {
public:
    EAbortChild() : EAbort("child of the silent error") {}
};

// One error as the reporter received it, kept for the checks instead of being shown.
struct Report {
    QString caption;
    QString text;
};

using conversor::test_support::ErrorBoxWatcher;
using conversor::test_support::SeenErrorBox;

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. The two forms are made once and shared, so a test that shows the second
// form closes it again and one that connects to a button disconnects. closingMainFormQuits has to
// stay last, because it closes the main form the others work on.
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

    // Null until initTestCase has CreateForm fill them in.
    Probe* main_ = nullptr;
    Probe* second_ = nullptr;
    // Emptied by cleanup, so the sizes and indexes a test checks count its own errors alone.
    QList<Report> reports_;
};

void ShellTest::initTestCase()
{
    // The order matters: the form created first becomes the main one, and the second is then owned
    // by it.
    Application->CreateForm(main_);
    Application->CreateForm(second_);
    main_->setWindowTitle(QStringLiteral("Form1"));
    second_->setWindowTitle(QStringLiteral("Form2"));
    main_->SetDesignedPosition(148, 106);
    second_->SetDesignedPosition(109, 109);
    main_->Show();
    // Later tests compare the active window and send keys. If this wait fails, Qt Test runs none
    // of them.
    QVERIFY(QTest::qWaitForWindowActive(main_));
}

void ShellTest::init()
{
    // Tests that want the real box undo this with an empty reporter as their first steps.
    Capture();
}

void ShellTest::cleanup()
{
    // Runs after a failed test as well, so a reporter or leftover reports cannot reach the next
    // one.
    Application->SetErrorReporter({});
    reports_.clear();
}

void ShellTest::Capture()
{
    // With a reporter set, errors land in reports_ and no modal box opens to hold up the test.
    Application->SetErrorReporter([this](const QString& caption, const QString& text) {
        reports_.append({caption, text});
    });
}

void ShellTest::mainFormIsFirstCreated()
{
    QCOMPARE(Application->MainForm(), main_);
    QVERIFY(main_->IsMainForm());
    QVERIFY(!second_->IsMainForm());
    QVERIFY(!second_->isVisible());
}

void ShellTest::secondFormIsOwnedByMainForm()
{
    // A window of its own, transient for the main form: no taskbar entry.
    QVERIFY(second_->isWindow());
    // A widget with a parent is normally embedded in it; it is a window only when its flags say
    // so. Hence both checks, here and above.
    QCOMPARE(second_->parentWidget(), main_);
    second_->Show();
    // The native window exists only once the form has been shown, so Show has to come before the
    // handles are compared.
    QVERIFY(second_->windowHandle());
    QCOMPARE(second_->windowHandle()->transientParent(), main_->windowHandle());
    // Activation arrives through the event loop, so this check retries; a plain comparison could
    // still see the old window.
    QTRY_COMPARE(QApplication::activeWindow(), second_);

    // Hiding the active second form gives the activation back to the main one.
    second_->Close();
    QTRY_COMPARE(QApplication::activeWindow(), main_);
}

void ShellTest::defaultLook()
{
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    // Together with the clBtnFace check below, this ties the form's background to the application
    // palette's Button colour instead of a fixed grey.
    QCOMPARE(main_->palette().color(QPalette::Window), clBtnFace());
    QCOMPARE(main_->palette().color(QPalette::WindowText), clWindowText());
    QCOMPARE(clBtnFace(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(clInfoBk(), QApplication::palette().color(QPalette::ToolTipBase));
    // A fixed colour, unlike the palette ones above, and darker than Qt::green, which is 0, 255,
    // 0.
    QCOMPARE(clGreen, QColor(0, 128, 0));

    // The windows keep asking for their fonts by name.
    QCOMPARE(main_->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(main_->font().pixelSize(), 11);
    // font() gives back what was asked for, QFontInfo what was matched. Without the bitmap face's
    // file, the outline face stands in under the same name.
    const QString expected = MsSansSerifFile().isEmpty() ? QStringLiteral("Liberation Sans")
                                                         : QStringLiteral("MS Sans Serif");
    QCOMPARE(QFontInfo(main_->font()).family(), expected);
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void ShellTest::fontsMapBySize_data()
{
    // Heights are in pixels at 96 dots per inch: 8 points are 8 * 96 / 72 = 10.67, rounded to 11;
    // 10 points give 13 and 12 points give 16.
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
    // Without the file even the "8 points" row would resolve to the outline face and fail.
    if (MsSansSerifFile().isEmpty())
        QSKIP("the bitmap face is not installed");
    // A child of main_ on the stack: its destructor takes it off main_'s children when the test
    // ends, so main_ does not delete it again.
    QLabel label(QStringLiteral("Tel\u00e9fono:"), main_);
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
    // Chooses the exception class: "convert" is EConvertError, "std" a std::runtime_error, and
    // "zero" an EZeroDivide, which brings its own text and leaves the message column unused.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid number") << "convert" << "'abc' is not a valid floating point value"
                                    << "'abc' is not a valid floating point value.";
    QTest::newRow("division by zero") << "zero" << "" << "Floating point division by zero.";
    QTest::newRow("ends in a full stop") << "convert" << "Done." << "Done.";
    QTest::newRow("ends in a bracket") << "convert" << "(x)" << "(x)";
    // An empty message stays empty: no lone full stop is made of it.
    QTest::newRow("empty") << "convert" << "" << "";
    // Guards the decoding: the ñ is two bytes in UTF-8 and would come back as two characters if
    // read as Latin-1.
    QTest::newRow("non-ASCII") << "convert" << QStringLiteral("'ñ' is not a valid floating point value")
                               << QStringLiteral("'ñ' is not a valid floating point value.");
    QTest::newRow("foreign exception") << "std" << "bad thing" << "bad thing.";
}

void ShellTest::reportsCarryTitleAndFullStop()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, text);
    // Exceptions carry their message as UTF-8 bytes, which is what toStdString gives.
    const std::string utf8 = message.toStdString();
    if (kind == u"zero")
        Application->HandleException(conversor::EZeroDivide());
    else if (kind == u"std")
        Application->HandleException(std::runtime_error(utf8));
    else
        Application->HandleException(conversor::EConvertError(utf8));
    // The count comes first: with no report, reading reports_[0] below would be out of range.
    QCOMPARE(reports_.size(), 1);
    QCOMPARE(reports_[0].caption, Application->Title());
    QCOMPARE(reports_[0].text, text);
}

void ShellTest::abortIsSilent()
{
    Application->HandleException(EAbort());
    Application->HandleException(EAbortChild());
    QVERIFY(reports_.isEmpty());

    // Also when it leaves a handler.
    QMetaObject::Connection c = connect(main_->button, &QPushButton::clicked, [] { throw EAbortChild(); });
    // The click is delivered before mouseClick returns, so the exception has to be stopped inside
    // the event delivery; otherwise it would come out here and end the test.
    QTest::mouseClick(main_->button, Qt::LeftButton);
    // The button is shared: a handler left connected would throw again at the clicks of later
    // tests.
    disconnect(c);
    QVERIFY(reports_.isEmpty());
}

void ShellTest::guardKeepsLoopAlive()
{
    // A known starting text, so that "changed" at the end proves the handler ran as far as its
    // throw.
    main_->edit->setText(QStringLiteral("before"));
    QMetaObject::Connection c = connect(main_->button, &QPushButton::clicked, this, [this] {
        main_->edit->setText(QStringLiteral("changed"));
        throw conversor::EConvertError("'abc' is not a valid floating point value");
    });

    // A click that throws, then later events in the same running loop.
    QEventLoop loop;
    bool laterEventRan = false;
    // The three timers run in turn: two clicks that throw, then the one that sets the flag and
    // quits. The flag is set only if the loop outlived both errors.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(main_->button, Qt::LeftButton); });
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(main_->button, Qt::LeftButton); });
    QTimer::singleShot(0, this, [&] { laterEventRan = true; loop.quit(); });
    loop.exec();
    disconnect(c);

    QVERIFY(laterEventRan);
    // One report for each click: the guard still works after its first error.
    QCOMPARE(reports_.size(), 2);
    QCOMPARE(reports_[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    // What the handler changed before the error stays.
    QCOMPARE(main_->edit->text(), QStringLiteral("changed"));

    // An exception from a timer of the loop is reported the same way.
    QTimer::singleShot(0, this, [] { throw conversor::EOverflow(); });
    // Queued behind the throwing timer, so the loop ends only after that error has been handled.
    QTimer::singleShot(0, this, [&] { loop.quit(); });
    loop.exec();
    QCOMPARE(reports_.size(), 3);
    QCOMPARE(reports_[2].text, QStringLiteral("Floating point overflow."));
}

void ShellTest::realErrorBox()
{
    // Takes away the reporter that init installed, so that the error goes to the real box.
    Application->SetErrorReporter({});
    // The message holds markup on purpose: a message box left to detect the format would show a
    // bold x and lose the tags. The checks below want it as plain text.
    QMetaObject::Connection c = connect(main_->button, &QPushButton::clicked, [] {
        throw conversor::EConvertError("'<b>x</b>' is not a valid floating point value");
    });
    QTRY_COMPARE(QApplication::activeWindow(), main_);
    // Gives the focus a known place, to be compared with where it is after the box has closed.
    main_->button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), main_->button);

    // Has to exist before the key press, because the box opens while keyClick is running; the
    // checks below read what the watcher recorded.
    ErrorBoxWatcher watcher;
    // Space clicks the focused button on release, and keyClick sends both the press and the
    // release.
    QTest::keyClick(main_->button, Qt::Key_Space);
    disconnect(c);

    const SeenErrorBox& seen = watcher.Seen();

    QVERIFY(seen.seen);
    QCOMPARE(seen.caption, Application->Title());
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
    QTRY_COMPARE(QApplication::activeWindow(), main_);
    QTRY_COMPARE(QApplication::focusWidget(), main_->button);
}

void ShellTest::errorBoxCopiesItself()
{
    // Ctrl+C in the box puts caption, text and button on the clipboard.
    const QString text = QStringLiteral("'<i>x</i>' is not a valid floating point value.");
    // Made directly and opened with show(), which returns at once, so the test can send keys to
    // the box itself.
    auto box = MakeErrorBox(QStringLiteral("conversor"), text);
    box->show();
    // A marker text: if Ctrl+C did nothing, the comparison would fail on it and not pass on
    // something copied earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    // The copy has four of these rules: before the caption, between caption and text, between text
    // and button, and at the end. The button's name is followed by three spaces.
    const QString rule = QStringLiteral("---------------------------\n");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             rule + "conversor\n" + rule + text + "\n" + rule + "OK   \n" + rule);

    // A message the box shows cut is copied whole.
    const QString longText = QString(3000, QLatin1Char('7')) + QStringLiteral(" end.");
    box = MakeErrorBox(QStringLiteral("conversor"), longText);
    box->show();
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    // The line feeds on both sides show that nothing is missing at either end of the 3,005
    // characters.
    QVERIFY(QGuiApplication::clipboard()->text().contains(u'\n' + longText + u'\n'));
}

void ShellTest::hugeMessageGivesUsableBox_data()
{
    QTest::addColumn<QString>("message");
    // Whether the shown text must end in an ellipsis, the sign that it was shortened.
    QTest::addColumn<bool>("cut");
    QTest::newRow("one word of 100000") << QString(100000, QLatin1Char('9')) << true;
    QString words;
    // Each shape strains the layout differently. A single word offers no place to wrap, 12,500
    // words of 8 characters wrap freely, and 20,000 short lines press on the height.
    while (words.size() < 100000)
        words += QStringLiteral("palabra ");
    QTest::newRow("100000 in words") << words << true;
    QString lines;
    while (lines.size() < 100000)
        lines += QStringLiteral("line\n");
    QTest::newRow("100000 in lines") << lines << true;
    // The report adds a full stop, so ErrorBoxShownLimit - 2 digits make a text one character
    // short of the limit, which must be shown whole.
    QTest::newRow("one word just below the cut")
        << QString(ErrorBoxShownLimit - 2, QLatin1Char('9')) << false;
}

void ShellTest::hugeMessageGivesUsableBox()
{
    QFETCH(QString, message);
    QFETCH(bool, cut);
    Application->SetErrorReporter({});
    ErrorBoxWatcher watcher;
    // Called directly, without a click; the watcher is already in place for the box this opens.
    Application->HandleException(conversor::EConvertError(message.toStdString()));

    const SeenErrorBox& seen = watcher.Seen();

    QVERIFY(seen.seen);
    QVERIFY(seen.FitsScreen());
    QVERIFY(seen.OkReachable());
    // The whole text as the box would have it uncut, full stop included.
    const QString full = QString::fromStdString(conversor::ErrorBoxText(message.toStdString()));
    // Even cut, the box keeps its one OK button, which Enter presses: no
    // details and no button to show them (Ctrl+C copies the whole).
    QCOMPARE(seen.text.endsWith(QChar(0x2026)), cut);
    QVERIFY(seen.detailedText.isEmpty());
    QCOMPARE(seen.buttonCount, 1);
    QVERIFY(seen.okIsDefault);
    // Only the first ErrorBoxWordLimit characters are compared with the full text; what is shown
    // after them is not checked here.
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
    // The box may come back only after some events have run, so this waits. Qt counts a minimised
    // window as visible, so the check below would not be enough alone.
    QTRY_VERIFY(!box->isMinimized());
    QVERIFY(box->isVisible());
}

void ShellTest::closingSecondFormHidesIt()
{
    bool quitRequested = false;
    QMetaObject::Connection c = connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitRequested = true; });

    second_->Show();
    QVERIFY(second_->Close());
    QVERIFY(!second_->isVisible());

    // The close box takes the same road.
    second_->Show();
    QVERIFY(second_->isVisible());
    // Closing the native window sends the form a close event, as the window manager's close button
    // does, without calling the form's own Close.
    second_->windowHandle()->close();
    QVERIFY(!second_->isVisible());

    // Lets a quit that was merely queued take effect before the flag is read.
    QCoreApplication::processEvents();
    // The lambda refers to the local quitRequested, and aboutToQuit is emitted again in
    // closingMainFormQuits, when that variable is long gone.
    disconnect(c);
    QVERIFY(!quitRequested);
    QVERIFY(main_->isVisible());
    QCOMPARE(Application->MainForm(), main_);
}

void ShellTest::showRule()
{
    // Made without CreateForm and without an owner, so the test deletes it itself at the end.
    auto* third = new Probe;
    third->SetDesignedPosition(109, 109);
    third->Show();
    QCOMPARE(third->pos(), QPoint(109, 109));
    QTRY_VERIFY(third->isActiveWindow());

    // Somewhere other than the designed 109, 109: the next Show must keep 200, 150, which proves
    // that the designed position counts only for the first showing.
    third->move(200, 150);
    third->Close();
    QVERIFY(!third->isVisible());
    third->Show();
    QCOMPARE(third->pos(), QPoint(200, 150));
    QTRY_VERIFY(third->isActiveWindow());

    // Showing a visible form only activates it, and it stays one window.
    main_->activateWindow();
    QTRY_VERIFY(main_->isActiveWindow());
    // The form is visible but not active at this point, so Show has only the activation left to
    // do, and the position must not change.
    third->Show();
    QTRY_VERIFY(third->isActiveWindow());
    QCOMPARE(third->pos(), QPoint(200, 150));
    delete third;
}

void ShellTest::minimisingMainTakesOthersAlong()
{
    second_->Show();
    // The checks follow without waiting, because setWindowState delivers its change event before
    // it returns.
    main_->setWindowState(Qt::WindowMinimized);
    QVERIFY(!second_->isVisible());
    main_->setWindowState(Qt::WindowNoState);
    QVERIFY(second_->isVisible());
    // Hidden by Close this time, not by the main form's minimising, so the restore below must
    // leave it alone.
    second_->Close();

    // A hidden form stays hidden through minimising and restoring.
    main_->setWindowState(Qt::WindowMinimized);
    main_->setWindowState(Qt::WindowNoState);
    QVERIFY(!second_->isVisible());
}

void ShellTest::minimisingSecondFormMinimisesTheProgram()
{
    // The second form has no taskbar entry to come back from: minimising it
    // minimises the program, and the restore brings it back unminimised.
    second_->Show();
    second_->setWindowState(Qt::WindowMinimized);
    // The main form may follow only once events have run, hence the retry.
    QTRY_VERIFY(main_->isMinimized());
    QVERIFY(!second_->isVisible());
    main_->setWindowState(Qt::WindowNoState);
    QVERIFY(second_->isVisible());
    // Being visible is not enough: a form restored with its minimised state still set would pass
    // the check above.
    QVERIFY(!second_->isMinimized());
    second_->Close();
}

void ShellTest::closingMainFormQuits()
{
    // The main form ends the program with another form open.
    QTimer::singleShot(0, [this] {
        // With the second form open as well, the main form's closing has to end the program by
        // itself.
        second_->Show();
        main_->Close();
    });
    // The timer set above fires once this loop is running. If closing the main form did not quit,
    // Run would not return.
    QCOMPARE(Application->Run(), 0);
    QVERIFY(!main_->isVisible());
    QVERIFY(!second_->isVisible());
}

int main(int argc, char** argv)
{
    // Comes before the test object because widgets need an application, and is destroyed after it.
    TApplication application(argc, argv);
    ShellTest test;
    // The number of failed tests becomes the exit code, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
