// A long session through the real main window: ten thousand conversions,
// the two buttons in turn, valid and invalid texts in turn, and the author
// window opened and closed every hundred conversions. Every result and
// every report is checked as it comes; the process's resident memory after
// a warm-up and at the end is printed, and only a growth that a leak would
// cause fails the test.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include "FormsTestSupport.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory of this process, in kB (VmRSS in /proc/self/status).
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    static const QRegularExpression line(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The four boxes the conversions write to.
QList<QLineEdit*> ResultBoxes()
{
    return {Native(Form1->Edit3), Native(Form1->Edit4), Native(Form1->Edit7), Native(Form1->Edit8)};
}

const QString kNotANumber = QStringLiteral("' is not a valid floating point value.");

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tenThousandConversions();

private:
    // Conversion number n: odd ones use Button2; pairs valid and invalid in turn.
    // Returns false (with a failure recorded) when a result or report is wrong.
    bool Convert(int n);
    void CheckResults();
    int reports_ = 0;
    // What the four result boxes must show: the last valid conversion of
    // each kind.
    QString modulus_, angle_, x_, y_;
};

void SoakTest::initTestCase()
{
    conversor::SetDecimalSeparator(',');
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
}

void SoakTest::CheckResults()
{
    QCOMPARE(Native(Form1->Edit3)->text(), modulus_);
    QCOMPARE(Native(Form1->Edit4)->text(), angle_);
    QCOMPARE(Native(Form1->Edit7)->text(), x_);
    QCOMPARE(Native(Form1->Edit8)->text(), y_);
}

bool SoakTest::Convert(int n)
{
    const bool polar = n % 2;
    const bool invalid = (n / 2) % 2;
    if (n == 0) {
        for (QLineEdit* result : ResultBoxes())
            result->clear();
    }
    const int k = n % 97 + 1;
    // Pressed with the mouse, so that the press is an event and an error
    // goes through the application's guard as it does for a user.
    // Valid: (3k, 4k) gives modulus 5k and the angle of (3, 4); (k, 0)
    // polar gives X = k and Y = 0. Invalid: a letter after the number (an
    // E there would be read as an empty exponent).
    const QString number = QString::number(k);
    const QString bad = number + QStringLiteral(",5x");
    if (!polar) {
        Native(Form1->Edit1)->setText(invalid ? bad : QString::number(3 * k));
        Native(Form1->Edit2)->setText(QString::number(4 * k));
        QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    } else {
        Native(Form1->Edit5)->setText(number);
        Native(Form1->Edit6)->setText(invalid ? bad : QStringLiteral("0"));
        QTest::mouseClick(Native(Form1->Button2), Qt::LeftButton);
    }
    if (invalid) {
        ++reports_;
        [&] {
            QCOMPARE(ErrorReports().size(), reports_);
            QCOMPARE(ErrorReports().last().text, u'\'' + bad + kNotANumber);
        }();
    } else if (!polar) {
        modulus_ = QString::number(5 * k);
        angle_ = QStringLiteral("53,130102354156");
    } else {
        x_ = number;
        y_ = QStringLiteral("0");
    }
    CheckResults();
    if (QTest::currentTestFailed()) {
        qWarning("conversion %d", n);
        return false;
    }
    if (n % 100 == 99) {
        Form2->Show();
        Form2->Close();
        QApplication::processEvents();
    }
    // Keep the report list short; its count goes on in reports_.
    if (ErrorReports().size() > 1000) {
        reports_ -= ErrorReports().size();
        ErrorReports().clear();
    }
    return true;
}

void SoakTest::tenThousandConversions()
{
    // Warm-up: caches, the portrait's decoding, the first paints.
    int n = 0;
    for (; n < 100; ++n)
        QVERIFY(Convert(n));
    QApplication::processEvents();
    const qint64 start = ResidentKb();
    QVERIFY(start > 0);

    QElapsedTimer timer;
    timer.start();
    for (; n < 10100; ++n)
        QVERIFY(Convert(n));
    QApplication::processEvents();
    const qint64 end = ResidentKb();
    qInfo("10,000 conversions in %lld ms; resident memory %lld kB after the warm-up, %lld kB at "
          "the end (%+lld kB)",
          timer.elapsed(), start, end, end - start);

    // The last valid conversion of each kind is still on the window.
    QVERIFY(Native(Form1)->isVisible());
    QVERIFY(!Native(Form2)->isVisible());
    CheckResults();
    QCOMPARE(x_, QString::number((n - 3) % 97 + 1));
    Native(Form1->Edit1)->setText(QStringLiteral("3"));
    Native(Form1->Edit2)->setText(QStringLiteral("4"));
    QTest::mouseClick(Native(Form1->Button1), Qt::LeftButton);
    QCOMPARE(Native(Form1->Edit3)->text(), QStringLiteral("5"));
    QCOMPARE(Native(Form1->Edit4)->text(), QStringLiteral("53,130102354156"));

    // Ten thousand conversions hold nothing for good: what a leak of even
    // a few kilobytes per conversion would add is far above this. Under
    // AddressSanitizer freed memory waits in a quarantine of hundreds of
    // megabytes, so resident memory says nothing there; its leak checker
    // judges that build instead.
    if (kAddressSanitizer) {
        qInfo("address sanitizer build: resident memory is not judged");
        return;
    }
    QVERIFY2(end - start < 20 * 1024,
             qPrintable(QStringLiteral("grew by %1 kB").arg(end - start)));
}

int main(int argc, char** argv)
{
    return RunFormsTest<SoakTest>(argc, argv);
}

#include "tst_soak.moc"
