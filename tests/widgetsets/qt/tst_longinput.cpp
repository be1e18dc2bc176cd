// Long and odd texts through the main window: a million characters pasted
// into the X box, and markup, direction marks, NUL, emoji and tabs. The
// not-a-number report quotes each text whole and literally, the result
// boxes keep what they held, and the real error box shows the text as plain
// text and stays on the screen with its OK button reachable.
#include <QClipboard>
#include <QElapsedTimer>

#include "FormsTestSupport.h"
#include "widgetsets/qt/ErrorBox.h"
#include "tests/support/ErrorBoxWatcher.h"

namespace {

using conversor::test_support::ErrorBoxWatcher;
using conversor::test_support::SeenErrorBox;

const QString kNotANumber = QStringLiteral("' is not a valid floating point value.");

// Presses Button1 with the real error box instead of the reporter; the box
// is looked at and closed with its OK button once it is open.
SeenErrorBox PressButton1WithTheErrorBox()
{
    Application->SetErrorReporter({});
    ErrorBoxWatcher watcher;
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    CaptureErrorReports();
    return watcher.Seen();
}

void PasteIntoEdit1(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    Native(Form1->Edit1)->clear();
    Native(Form1->Edit1)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Native(Form1->Edit1), Qt::Key_V, Qt::ControlModifier);
}

// The four boxes the conversions write to.
QList<QLineEdit*> ResultBoxes()
{
    return {Native(Form1->Edit3), Native(Form1->Edit4), Native(Form1->Edit7), Native(Form1->Edit8)};
}

void SetResults(const QString& text)
{
    for (QLineEdit* result : ResultBoxes())
        result->setText(text);
}

void CheckResultsUnchanged(const QString& text)
{
    for (QLineEdit* result : ResultBoxes())
        QCOMPARE(result->text(), text);
}

// A million characters: digits first, so the reading goes far before it
// fails, then a mix of accented letters, a sign outside Latin-1, an emoji
// (two UTF-16 units), blanks and commas.
QString MillionCharacters()
{
    QString text(500000, u'9');
    const QString tail = QString::fromUtf8("á€😀 1,5;");
    while (text.size() + tail.size() <= 1000000)
        text += tail;
    text += QString(1000000 - text.size(), u'x');
    return text;
}

}  // namespace

class LongInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void millionCharactersPastedAreQuotedWhole();
    void errorBoxForAMillionCharactersFitsTheScreen();
    void oddTextsAreQuotedLiterally_data();
    void oddTextsAreQuotedLiterally();
};

void LongInputTest::initTestCase()
{
    conversor::SetDecimalSeparator(',');
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
}

void LongInputTest::init()
{
    ErrorReports().clear();
    Native(Form1->Edit2)->setText(QStringLiteral("1"));
    SetResults(QStringLiteral("antes"));
}

void LongInputTest::cleanup()
{
    CaptureErrorReports();
}

void LongInputTest::millionCharactersPastedAreQuotedWhole()
{
    const QString text = MillionCharacters();
    QCOMPARE(text.size(), 1000000);

    QElapsedTimer timer;
    timer.start();
    PasteIntoEdit1(text);
    const qint64 pasted = timer.elapsed();
    QCOMPARE(Native(Form1->Edit1)->text().size(), text.size());
    QVERIFY(Native(Form1->Edit1)->text() == text);

    timer.restart();
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    const qint64 pressed = timer.elapsed();
    qInfo("1,000,000 characters: paste %lld ms, Button1 to the report %lld ms", pasted, pressed);

    QCOMPARE(ErrorReports().size(), 1);
    QCOMPARE(ErrorReports()[0].caption, ToQString(Application->Title()));
    const QString& report = ErrorReports()[0].text;
    QCOMPARE(report.size(), 1 + text.size() + kNotANumber.size());
    QVERIFY(report == u'\'' + text + kNotANumber);
    CheckResultsUnchanged(QStringLiteral("antes"));
    // The window goes on converting.
    Native(Form1->Edit1)->setText(QStringLiteral("3"));
    Native(Form1->Edit2)->setText(QStringLiteral("4"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("5"));
    QCOMPARE(ErrorReports().size(), 1);
}

void LongInputTest::errorBoxForAMillionCharactersFitsTheScreen()
{
    const QString text = MillionCharacters();
    Native(Form1->Edit1)->setText(text);
    QElapsedTimer timer;
    timer.start();
    const SeenErrorBox box = PressButton1WithTheErrorBox();
    qInfo("error box for 1,000,000 characters: opened, looked at and closed in %lld ms",
          timer.elapsed());

    QVERIFY(box.seen);
    QCOMPARE(box.format, Qt::PlainText);
    // The box shows the start of the message, cut, with no details and
    // their button: the whole is copied with Ctrl+C.
    QVERIFY(box.text.size() < 2 * ErrorBoxShownLimit);
    QVERIFY(box.text.startsWith(QStringLiteral("'99999")));
    QVERIFY(box.detailedText.isEmpty());
    QVERIFY(box.okVisible);
    QVERIFY2(box.screen.contains(box.okOnScreen),
             qPrintable(QStringLiteral("OK at %1,%2 %3x%4")
                            .arg(box.okOnScreen.x())
                            .arg(box.okOnScreen.y())
                            .arg(box.okOnScreen.width())
                            .arg(box.okOnScreen.height())));
    QVERIFY2(box.frame.width() <= box.screen.width() && box.frame.height() <= box.screen.height(),
             qPrintable(QStringLiteral("box %1x%2").arg(box.frame.width()).arg(box.frame.height())));

    // Closed by its button: the window is usable again and nothing changed.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    CheckResultsUnchanged(QStringLiteral("antes"));
    Native(Form1->Edit1)->setText(QStringLiteral("3"));
    Native(Form1->Edit2)->setText(QStringLiteral("4"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("5"));
    QVERIFY(ErrorReports().isEmpty());
}

void LongInputTest::oddTextsAreQuotedLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold markup") << QStringLiteral("<b>x</b>");
    QTest::newRow("image markup") << QStringLiteral("<img src=x>");
    QTest::newRow("entity") << QStringLiteral("&lt;1&amp;");
    QTest::newRow("right-to-left marks") << QString::fromUtf8("\u200F12\u200F,5");
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202E3,5\u202C");
    QTest::newRow("NUL inside") << QString::fromUtf16(u"12\u00003", 4);
    QTest::newRow("NUL only") << QString(1, QChar(u'\0'));
    QTest::newRow("emoji") << QString::fromUtf8("😀1,5🇪🇸");
    QTest::newRow("tabs") << QStringLiteral("\t1,5\t2\t");
    QTest::newRow("all of them") << QString::fromUtf8("<b>\u200F😀\t</b>") + QChar(u'\0') + u'x';
}

void LongInputTest::oddTextsAreQuotedLiterally()
{
    QFETCH(QString, text);
    PasteIntoEdit1(text);
    QCOMPARE(Native(Form1->Edit1)->text(), text);

    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(ErrorReports().size(), 1);
    const QString expected = u'\'' + text + kNotANumber;
    QCOMPARE(ErrorReports()[0].text, expected);
    QCOMPARE(ErrorReports()[0].text.toUtf8(), expected.toUtf8());
    CheckResultsUnchanged(QStringLiteral("antes"));

    // The real box shows the same text, as plain text.
    const SeenErrorBox box = PressButton1WithTheErrorBox();
    QVERIFY(box.seen);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.labelFormat, Qt::PlainText);
    QCOMPARE(box.text, expected);
    QCOMPARE(box.labelText, expected);
    QVERIFY(box.detailedText.isEmpty());
    QVERIFY(box.okVisible);
    QVERIFY(box.screen.contains(box.okOnScreen));
    CheckResultsUnchanged(QStringLiteral("antes"));
}

int main(int argc, char** argv)
{
    return RunFormsTest<LongInputTest>(argc, argv);
}

#include "tst_longinput.moc"
