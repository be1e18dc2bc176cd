// Every text of both windows and of the error box against its background,
// as drawn: the contrast of WCAG AA for body text (4.5 to 1). Run by CTest
// under the default palette and under qt6ct's dark colour scheme "darker",
// as users of desktops without a Qt theme of their own set one. Under the
// default palette the design's colours are drawn as they are.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "FormsTestSupport.h"
#include "components/TextColors.h"
#include "widgetsets/qt/ErrorBox.h"

namespace {

bool DarkRun()
{
    return qEnvironmentVariableIsSet("CONVERSOR_DARK_PALETTE");
}

TColor ToTColor(QRgb rgb)
{
    return TColor::Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

struct DrawnText {
    QString name;
    TColor text;
    TColor background;
};

// The colours of a text as drawn in an area of a widget: the background is
// the commonest colour there; the text's is the one farthest from it in
// contrast among those of a few pixels at least (glyph stems reach it,
// smoothed edges lie between).
DrawnText Measure(const QString& name, QWidget* widget, const QRect& area)
{
    const QImage image = widget->grab(area).toImage();
    QMap<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > count.value(background))
            background = it.key();
    QRgb text = background;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() >= 3
            && ContrastRatio(ToTColor(it.key()), ToTColor(background))
                   > ContrastRatio(ToTColor(text), ToTColor(background)))
            text = it.key();
    return {name, ToTColor(text), ToTColor(background)};
}

// Every text a window draws: labels and static texts, entry boxes, button
// captions, group box titles and the menu bar's items, each measured
// inside its frame.
QList<DrawnText> DrawnTexts(QWidget* window)
{
    QList<DrawnText> texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        const QString name = widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // The separator line is a rule of hyphens; it is a text all the same.
            if (!label->text().trimmed().isEmpty())
                texts.append(Measure(name, label, label->rect()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (!edit->text().isEmpty())
                texts.append(Measure(name, edit, edit->rect().adjusted(3, 3, -3, -3)));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Inside the bevel and the focus rectangle.
            texts.append(Measure(name, button, button->rect().adjusted(5, 5, -5, -5)));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.lineWidth = 1;
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            texts.append(Measure(name, box, title));
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* action : bar->actions())
                texts.append(Measure(name + QStringLiteral(" ") + action->text().remove(u'&'), bar,
                                     bar->actionGeometry(action).adjusted(1, 1, -1, -1)));
        }
    }
    return texts;
}

QString Describe(const DrawnText& t)
{
    return QStringLiteral("%1: #%2 on #%3, %4 to 1")
        .arg(t.name)
        .arg(t.text.RgbValue(), 6, 16, QChar(u'0'))
        .arg(t.background.RgbValue(), 6, 16, QChar(u'0'))
        .arg(ContrastRatio(t.text, t.background), 0, 'f', 2);
}

}  // namespace

class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextReadable_data();
    void everyTextReadable();
    void theDesignsColoursUnderTheDefaultPalette();

private:
    std::unique_ptr<QMessageBox> errorBox_;
};

void ColoursTest::initTestCase()
{
    // The dark run must really have the dark palette, or it checks nothing new.
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    QCOMPARE(dark, DarkRun());
    Form1->Show();
    QVERIFY(WaitUntilActive(Form1));
    Form1->DatosdelAutordelPrograma1Click(Form1->DatosdelAutordelPrograma1);
    QVERIFY(WaitUntilActive(Form2));
    // Results in the result boxes, so that their texts are drawn too.
    conversor::SetDecimalSeparator(',');
    Form1->Button1Click(Form1->Button1);
    Form1->Button2Click(Form1->Button2);
    // The error box, shown without its modal loop.
    errorBox_ = MakeErrorBox(QStringLiteral("conversor"),
                             QStringLiteral("'abc' is not a valid floating point value."));
    errorBox_->show();
    QVERIFY(QTest::qWaitForWindowExposed(errorBox_.get()));
}

void ColoursTest::everyTextReadable_data()
{
    QTest::addColumn<QWidget*>("window");
    QTest::newRow("main window") << static_cast<QWidget*>(Native(Form1));
    QTest::newRow("author window") << static_cast<QWidget*>(Native(Form2));
    QTest::newRow("error box") << static_cast<QWidget*>(errorBox_.get());
}

void ColoursTest::everyTextReadable()
{
    QFETCH(QWidget*, window);
    const QList<DrawnText> texts = DrawnTexts(window);
    QVERIFY(texts.size() >= 2);
    QStringList unreadable;
    for (const DrawnText& t : texts) {
        qInfo("%s", qPrintable(Describe(t)));
        if (ContrastRatio(t.text, t.background) >= ReadableContrast)
            continue;
        // The one pair the design itself puts below AA: the e-mail's teal on
        // the light button face (4.15 to 1 on Qt's default), kept as designed.
        if (!DarkRun() && t.name == u"StaticText4" && t.text == clTeal)
            continue;
        unreadable.append(Describe(t));
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
}

void ColoursTest::theDesignsColoursUnderTheDefaultPalette()
{
    // The default look is the design's: black digits, the green warning and
    // the teal address drawn in their own colours.
    if (DarkRun())
        QSKIP("the default palette's run");
    QMap<QString, TColor> drawn;
    for (const DrawnText& t : DrawnTexts(Native(Form1)))
        drawn.insert(t.name, t.text);
    QCOMPARE(drawn.value(QStringLiteral("Edit1")), clBlack);
    QCOMPARE(drawn.value(QStringLiteral("Edit7")), clBlack);
    QCOMPARE(drawn.value(QStringLiteral("Label9")), clGreen);
    QCOMPARE(drawn.value(QStringLiteral("StaticText4")), clTeal);
}

int main(int argc, char** argv)
{
    return RunFormsTest<ColoursTest>(argc, argv);
}

#include "tst_colours.moc"
