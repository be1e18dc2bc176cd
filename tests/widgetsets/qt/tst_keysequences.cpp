// The table of key sequences every widgetset answers (tests/behaviours/
// keys.tsv), typed into the Qt windows: each key a Qt key event sent to
// whatever has the keyboard when it comes (a box, a button, an open menu,
// the error box), the error box being the real, modal one. A key that
// opens the error box returns only once the box is closed, so the keys
// after it and the check of the outcome run from the event loop, inside
// the box's own loop.
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "tests/widgetsets/qt/FormsTestSupport.h"

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

Key ParseKey(const QString& text)
{
    static const QMap<QString, Qt::Key> named{
        {"Tab", Qt::Key_Tab},     {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space},
        {"Escape", Qt::Key_Escape}, {"F10", Qt::Key_F10},    {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},       {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right},
        {"Alt", Qt::Key_Alt},
    };
    Qt::KeyboardModifiers modifiers;
    QStringList parts = text.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    for (const QString& modifier : parts)
        modifiers |= modifier == QLatin1String("Shift") ? Qt::ShiftModifier : Qt::AltModifier;
    if (named.contains(last)) {
        Qt::Key key = named[last];
        // Qt reports Shift+Tab as a back tab.
        if (key == Qt::Key_Tab && modifiers & Qt::ShiftModifier)
            key = Qt::Key_Backtab;
        return {key, modifiers};
    }
    if (last.size() == 1 && last[0].isLetter())
        return {Qt::Key(Qt::Key_A + last[0].toUpper().unicode() - 'A'), modifiers};
    qFatal("keys.tsv: no such key %s", qPrintable(text));
}

// Where a key goes now: the open menu, else the modal box's focused
// button, else the focused control.
QWidget* KeyboardTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget();
}

TWinControl* Form1Control(const QString& name)
{
    return dynamic_cast<TWinControl*>(Form1->FindComponent(name.toStdString()));
}

QWidget* NativeNamed(const QString& formAndControl)
{
    const QStringList parts = formAndControl.split(QLatin1Char('.'));
    TForm* form = parts[0] == QLatin1String("Form2") ? static_cast<TForm*>(Form2) : static_cast<TForm*>(Form1);
    return NativeWidget(dynamic_cast<TControl*>(form->FindComponent(parts[1].toStdString())));
}

// The outcome of the row as it stands; empty when it is the one expected.
QString Outcome(const QString& then)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QWidget* popup = QApplication::activePopupWidget();
    const QString focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nothing";
    if (then == QLatin1String("error box")) {
        if (!box)
            return "no error box; the focus on " + focused;
        return qobject_cast<QPushButton*>(box->focusWidget()) ? QString() : "the error box's button has no focus";
    }
    if (then.startsWith(QLatin1String("menu "))) {
        QMenu* menu = NativeMenu(dynamic_cast<TMenuItem*>(Form1->FindComponent(then.mid(5).toStdString())));
        return popup == menu ? QString() : QStringLiteral("the menu is not open");
    }
    QWidget* wanted = NativeNamed(then.mid(6));
    if (box || popup)
        return box ? QStringLiteral("the error box is open") : QStringLiteral("a menu is open");
    return QApplication::focusWidget() == wanted ? QString() : "the focus is on " + focused;
}

// Types the keys one by one from the event loop, then waits (on the
// outcome, not on a clock) and records it, then closes whatever the row
// left open.
class Typist : public QObject {
public:
    Typist(QList<Key> keys, QString then) : keys_(std::move(keys)), then_(std::move(then)) {}

    bool finished = false;
    QString problem;

    void Start() { QTimer::singleShot(0, this, [this] { Next(); }); }

private:
    void Next()
    {
        if (keys_.isEmpty()) {
            QTest::qWaitFor([this] { return Outcome(then_).isEmpty(); }, 10000);
            problem = Outcome(then_);
            CloseWhatIsOpen();
            finished = true;
            return;
        }
        // The key before may have opened a box or a menu: it takes the
        // keyboard once it is shown and active.
        QTest::qWaitFor([] {
            QWidget* modal = QApplication::activeModalWidget();
            return !modal || (modal->isVisible() && QApplication::activeWindow() == modal);
        }, 10000);
        const Key key = keys_.takeFirst();
        // Scheduled before the key is sent: a key that opens the modal box
        // returns only when the box closes.
        QTimer::singleShot(0, this, [this] { Next(); });
        QTest::keyClick(KeyboardTarget(), key.key, key.modifiers);
    }

    static void CloseWhatIsOpen()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
        if (QMenuBar* bar = Native(Form1->MainMenu1); bar->activeAction())
            bar->setActiveAction(nullptr);
    }

    QList<Key> keys_;
    QString then_;
};

}  // namespace

class KeySequencesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        conversor::SetDecimalSeparator(',');
        // The real error box, modal, as the user meets it.
        Application->SetErrorReporter(nullptr);
        Form1->Show();
        QVERIFY(WaitUntilActive(Form1));
    }

    void sequence_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("then");
        QFile table(QStringLiteral(KEYS_TABLE));
        QVERIFY2(table.open(QIODevice::ReadOnly), KEYS_TABLE);
        for (const QString& line : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            QVERIFY2(cells.size() == 5, qPrintable(line));
            QTest::newRow(qPrintable(cells[0])) << cells[1] << cells[2] << cells[3] << cells[4];
        }
    }

    void sequence()
    {
        QFETCH(QString, start);
        QFETCH(QString, texts);
        QFETCH(QString, keys);
        QFETCH(QString, then);
        const QList<TEdit*> boxes{Form1->Edit1, Form1->Edit2, Form1->Edit5, Form1->Edit6};
        QStringList kept;
        for (TEdit* box : boxes)
            kept << Native(box)->text();
        if (texts != QLatin1String("-"))
            for (const QString& text : texts.split(QLatin1Char(' '))) {
                const QString name = text.section(QLatin1Char('='), 0, 0);
                Native(static_cast<TEdit*>(Form1Control(name)))->setText(text.section(QLatin1Char('='), 1));
            }
        QWidget* first = NativeWidget(Form1Control(start));
        QVERIFY(first);
        first->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);

        QList<Key> sequence;
        for (const QString& key : keys.split(QLatin1Char(' ')))
            sequence << ParseKey(key);
        Typist typist(sequence, then);
        typist.Start();
        QTRY_VERIFY_WITH_TIMEOUT(typist.finished, 60000);

        Form2->Close();
        for (int i = 0; i < boxes.size(); ++i)
            Native(boxes[i])->setText(kept[i]);
        QVERIFY(WaitUntilActive(Form1));
        QVERIFY2(typist.problem.isEmpty(), qPrintable(keys + " -> " + then + ": " + typist.problem));
    }
};

int main(int argc, char** argv)
{
    return RunFormsTest<KeySequencesTest>(argc, argv);
}

#include "tst_keysequences.moc"
