// Both windows on a scaled screen: run by CTest at Qt's scale 1.5 on a
// 1024 x 768 screen, at Qt's scale 2 on a large one, and at 144 dots per
// inch with Qt's scaling off (the windows' own scaling). Every text is drawn
// with glyphs grown with the screen, no text runs into another, captions
// stay inside their frames, and each window opens wholly on the screen: at
// its designed place where it fits, moved in only as far as needed where it
// does not.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

#include "FormsTestSupport.h"
#include "widgetsets/qt/Fonts.h"

namespace {

// How much larger than at 96 dots per inch the screen draws.
double Growth(const QWidget* widget)
{
    return widget->devicePixelRatio() * widget->logicalDpiY() / 96.0;
}

// Bounding box of the dark pixels (text is black, green or teal on light
// faces and bands), in the image's pixels.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Ink height of a text drawn in a font on a device of the given ratio.
int InkHeight(const QString& text, const QFont& font, qreal ratio)
{
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 8);
    QImage image((size * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 4 + metrics.ascent()), text);
    painter.end();
    return InkBox(image).height();
}

// The window font as designed: the bitmap face's one size at 96 dots per
// inch (its outline replacement where it is missing).
QFont DesignWindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStyleStrategy(MsSansSerifFile().isEmpty() ? QFont::ForceOutline : QFont::PreferBitmap);
    return font;
}

// A control's own font as designed: its size before the window scaled it.
QFont DesignOwnFont(QFont font, const TDesignScale& scale)
{
    if (scale.Active())
        font.setPixelSize(MulDiv(font.pixelSize(), scale.Denominator(), scale.Numerator()));
    return font;
}

// A rule of hyphens (the author window's separator) is a stroke, not text:
// it has no glyph height, and its length is the hyphen's, which no face
// shares with the bitmap face (docs/hidpi.md).
bool IsRule(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

struct ShownText {
    QWidget* control;
    QString text;
};

// Every text a window shows, with the control that shows it.
QList<ShownText> Texts(QWidget* window)
{
    QList<ShownText> texts;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window)
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            text = group->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = edit->text();
        else if (auto* menu = qobject_cast<QMenuBar*>(control))
            for (QAction* action : menu->actions())
                texts.append({control, action->text().remove(u'&')});
        if (!text.trimmed().isEmpty())
            texts.append({control, text});
    }
    return texts;
}

const TDesignScale& ScaleOf(QWidget* window)
{
    static const TDesignScale none;
    if (window == Native(Form1))
        return Form1->DesignScale();
    if (window == Native(Form2))
        return Form2->DesignScale();
    return none;
}

// Where a label's text is inked, in the window's logical pixels, from the
// label's own painting.
QRectF LabelInk(QLabel* label, QWidget* window)
{
    const QImage image = label->grab().toImage();
    const QRect ink = InkBox(image);
    const qreal ratio = image.devicePixelRatio();
    const QPointF origin = label->mapTo(window, QPoint(0, 0));
    return {origin + QPointF(ink.topLeft()) / ratio, QSizeF(ink.size()) / ratio};
}

// Whether `other` is painted over `control`: a later sibling of it or of
// one of its ancestors (children stack in their order, later ones on top).
bool PaintedOver(const QWidget* other, const QWidget* control)
{
    for (const QWidget* mine = control; mine->parentWidget(); mine = mine->parentWidget()) {
        const QWidget* parent = mine->parentWidget();
        const QWidget* theirs = other;
        while (theirs && theirs->parentWidget() != parent)
            theirs = theirs->parentWidget();
        if (theirs && theirs != mine)
            return parent->children().indexOf(theirs) > parent->children().indexOf(mine);
    }
    return false;
}

}  // namespace

class HiDpiWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphsGrowWithTheScreen_data();
    void glyphsGrowWithTheScreen();
    void widthsKeepTheDesign_data();
    void widthsKeepTheDesign();
    void textsDoNotOverlap_data();
    void textsDoNotOverlap();
    void textsDrawnWhole_data();
    void textsDrawnWhole();
    void captionsStayInsideTheirFrames_data();
    void captionsStayInsideTheirFrames();
    void picturesGrowWithTheScreen();
    void windowsOpenInsideTheScreen();
    void everyControlWithinReach();
};

void HiDpiWindowsTest::initTestCase()
{
    QVERIFY2(Growth(Native(Form1)) > 1.2, "run on a scaled screen: see tests/widgetsets/qt/CMakeLists.txt");
    const QFontInfo face(Native(Form1)->font());
    qInfo("screen %dx%d, device pixel ratio %g, %d dots per inch; window font %s, %d pixels, "
          "stretch %d",
          Native(Form1)->screen()->geometry().width(), Native(Form1)->screen()->geometry().height(),
          Native(Form1)->devicePixelRatio(), Native(Form1)->logicalDpiY(), qPrintable(face.family()),
          Native(Form1)->font().pixelSize(), Native(Form1)->font().stretch());
}

void HiDpiWindowsTest::glyphsGrowWithTheScreen_data()
{
    QTest::addColumn<QWidget*>("window");
    QTest::newRow("main window") << static_cast<QWidget*>(Native(Form1));
    QTest::newRow("author window") << static_cast<QWidget*>(Native(Form2));
}

void HiDpiWindowsTest::glyphsGrowWithTheScreen()
{
    // Against the same text in its design font at 96 dots per inch. The
    // faces that stand in for the bitmap face are not its exact shapes, so
    // a little less than the full growth passes; a face whose glyphs keep
    // their 96-dpi size, whatever its advances, does not.
    QFETCH(QWidget*, window);
    const double growth = Growth(window);
    int checked = 0;
    for (const ShownText& shown : Texts(window)) {
        if (IsRule(shown.text))
            continue;
        const QFont font = shown.control->font();
        const bool windowFont = font == window->font();
        const QFont design = windowFont ? DesignWindowFont() : DesignOwnFont(font, ScaleOf(window));
        const int designHeight = InkHeight(shown.text, design, 1);
        const int height = InkHeight(shown.text, font, shown.control->devicePixelRatio());
        QVERIFY2(height >= 0.85 * growth * designHeight && height <= 1.3 * growth * designHeight,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 pixels high in %4 %5, %6 at 96 dpi")
                                .arg(shown.control->objectName(), shown.text)
                                .arg(height)
                                .arg(QFontInfo(font).family())
                                .arg(font.pixelSize())
                                .arg(designHeight)));
        // What the label itself paints agrees with the font.
        if (auto* label = qobject_cast<QLabel*>(shown.control)) {
            const int painted = InkBox(label->grab().toImage()).height();
            QVERIFY2(std::abs(painted - height) <= 1,
                     qPrintable(QStringLiteral("%1 paints %2 pixels high, drawn alone %3")
                                    .arg(label->objectName())
                                    .arg(painted)
                                    .arg(height)));
        }
        ++checked;
    }
    QVERIFY(checked > 0);
}

void HiDpiWindowsTest::widthsKeepTheDesign_data()
{
    // The main window's texts are the ones the stand-in faces were
    // measured on; the author window's are mostly placeholders.
    QTest::addColumn<QWidget*>("window");
    QTest::newRow("main window") << static_cast<QWidget*>(Native(Form1));
}

void HiDpiWindowsTest::widthsKeepTheDesign()
{
    // Each text in the window font as wide as in the bitmap face at 96 dots
    // per inch, times the growth of the layout: within a few per cent, the
    // faces' shapes differing.
    QFETCH(QWidget*, window);
    const TDesignScale& scale = ScaleOf(window);
    const double layout = double(scale.Numerator()) / scale.Denominator();
    const QFontMetricsF design(DesignWindowFont());
    for (const ShownText& shown : Texts(window)) {
        if (shown.control->font() != window->font() || IsRule(shown.text))
            continue;
        const double width = QFontMetricsF(shown.control->font()).horizontalAdvance(shown.text);
        const double designed = design.horizontalAdvance(shown.text) * layout;
        QVERIFY2(std::abs(width / designed - 1) <= 0.05,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 wide, %4 as designed")
                                .arg(shown.control->objectName(), shown.text)
                                .arg(width)
                                .arg(designed)));
    }
}

void HiDpiWindowsTest::textsDoNotOverlap_data()
{
    glyphsGrowWithTheScreen_data();
}

void HiDpiWindowsTest::textsDoNotOverlap()
{
    QFETCH(QWidget*, window);
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && !label->text().trimmed().isEmpty())
            labels.append(label);
    QList<QRectF> inks;
    for (QLabel* label : labels)
        inks.append(LabelInk(label, window));
    for (qsizetype i = 0; i < labels.size(); ++i)
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!inks[i].intersects(inks[j]),
                     qPrintable(labels[i]->objectName() + QStringLiteral(" runs into ") + labels[j]->objectName()));

    // The main window has no overlaps by design: no text reaches into an
    // entry box or a button, nor under a text painted over it (the greeting
    // under the e-mail address).
    if (window != Native(Form1))
        return;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (QWidget* other : window->findChildren<QWidget*>()) {
            if (other == labels[i] || other->window() != window)
                continue;
            const bool control = qobject_cast<QLineEdit*>(other) || qobject_cast<QAbstractButton*>(other);
            const bool textOver = qobject_cast<QLabel*>(other) && PaintedOver(other, labels[i]);
            if (!control && !textOver)
                continue;
            const QRectF place(other->mapTo(window, QPoint(0, 0)), other->size());
            QVERIFY2(!inks[i].intersects(place),
                     qPrintable(labels[i]->objectName() + QStringLiteral(" runs into ") + other->objectName()));
        }
    }
}

void HiDpiWindowsTest::textsDrawnWhole_data()
{
    glyphsGrowWithTheScreen_data();
}

void HiDpiWindowsTest::textsDrawnWhole()
{
    QFETCH(QWidget*, window);
    const QStringList cut = TextsNotDrawnWhole(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void HiDpiWindowsTest::captionsStayInsideTheirFrames_data()
{
    glyphsGrowWithTheScreen_data();
}

void HiDpiWindowsTest::captionsStayInsideTheirFrames()
{
    // Room left for the frame and margins, in design pixels: a button's
    // caption is not to run from edge to edge.
    QFETCH(QWidget*, window);
    const TDesignScale& scale = ScaleOf(window);
    for (const ShownText& shown : Texts(window)) {
        int margins = 0;
        if (qobject_cast<QAbstractButton*>(shown.control))
            margins = 12;
        else if (qobject_cast<QGroupBox*>(shown.control))
            margins = 20;
        else if (qobject_cast<QLineEdit*>(shown.control))
            margins = 8;
        else
            continue;
        const double width = QFontMetricsF(shown.control->font()).horizontalAdvance(shown.text);
        QVERIFY2(width + scale.Scale(margins) <= shown.control->width(),
                 qPrintable(QStringLiteral("%1: \"%2\" is %3 wide in %4")
                                .arg(shown.control->objectName(), shown.text)
                                .arg(width)
                                .arg(shown.control->width())));
    }
}

void HiDpiWindowsTest::picturesGrowWithTheScreen()
{
    // The warning sign, as drawn on the screen (in device pixels), is as
    // much larger than its bitmap as the texts around it: by Qt's scaling,
    // or by the windows' own at 144 dots per inch. What is not the band
    // behind it (its bottom right corner lies outside the bitmap) is the
    // sign.
    QWidget* sign = Native(Form1->Image1);
    const QImage shown = sign->grab().toImage();
    const QRgb band = shown.pixel(shown.width() - 1, shown.height() - 1);
    QRect ink;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != band)
                ink |= QRect(x, y, 1, 1);
    const double growth = Growth(sign);
    const int width = Form1->Image1->Picture()->Width();
    qInfo("the sign's bitmap %d pixels wide, drawn %d (growth %g)", width, ink.width(), growth);
    QVERIFY2(ink.width() >= 0.9 * growth * width, "pictures.scale: the sign keeps its 96-dpi size");
}

void HiDpiWindowsTest::windowsOpenInsideTheScreen()
{
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Form1)));
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Form2)));
    const QPoint designed[] = {{148, 106}, {109, 109}};
    const QWidget* windows[] = {Native(Form1), Native(Form2)};
    for (int i = 0; i < 2; ++i) {
        const QWidget* window = windows[i];
        const QRect frame = window->frameGeometry();
        const QRect area = window->screen()->availableGeometry();
        const qreal ratio = window->devicePixelRatio();
        // In device pixels, where the screen really ends.
        const auto end = [ratio](int start, int length) {
            return std::floor((start + length) * ratio + 1e-9);
        };
        const auto ends = [ratio](int start, int length) {
            return std::ceil((start + length) * ratio - 1e-9);
        };
        const QString where = QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                  .arg(window->objectName())
                                  .arg(frame.x()).arg(frame.y())
                                  .arg(frame.width()).arg(frame.height())
                                  .arg(area.width()).arg(area.height());
        QVERIFY2(area.contains(frame.topLeft()), qPrintable(where));
        QVERIFY2(ends(frame.x(), frame.width()) <= end(area.x(), area.width()), qPrintable(where));
        QVERIFY2(ends(frame.y(), frame.height()) <= end(area.y(), area.height()), qPrintable(where));
        // Each side at its designed place, or moved in only as far as the
        // far edge of the screen.
        QVERIFY2(frame.x() == designed[i].x()
                     || end(area.x(), area.width()) - ends(frame.x(), frame.width()) < ratio,
                 qPrintable(where));
        QVERIFY2(frame.y() == designed[i].y()
                     || end(area.y(), area.height()) - ends(frame.y(), frame.height()) < ratio,
                 qPrintable(where));
    }
}

void HiDpiWindowsTest::everyControlWithinReach()
{
    // Shown (by the test before), each control can be brought into the
    // window, scrolled to where the window is too large for the screen,
    // and then lies on the screen.
    for (QtForm* window : {Native(Form1), Native(Form2)}) {
        QVERIFY(window->isVisible());
        // The size the window took once framed is laid out first.
        QCoreApplication::sendPostedEvents();
        window->layout()->activate();
        QScrollArea* scroll = window->ScrollBox;
        const QRect area = window->screen()->availableGeometry();
        for (QWidget* control : window->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(window))
                continue;
            if (scroll) {
                // The whole control (ensureWidgetVisible shows an entry
                // box's caret only).
                const QRect inside(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
                scroll->ensureVisible(inside.center().x(), inside.center().y(), inside.width() / 2 + 1,
                                      inside.height() / 2 + 1);
            }
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QString where = QStringLiteral("%1 %2 at %3,%4 %5x%6, window %7x%8, screen area %9x%10")
                                      .arg(window->objectName(), control->objectName())
                                      .arg(onScreen.x()).arg(onScreen.y())
                                      .arg(onScreen.width()).arg(onScreen.height())
                                      .arg(window->width()).arg(window->height())
                                      .arg(area.width()).arg(area.height());
            QVERIFY2(window->rect().contains(place), qPrintable(where));
            QVERIFY2(area.contains(onScreen), qPrintable(where));
        }
    }
}

int main(int argc, char** argv)
{
    return RunFormsTest<HiDpiWindowsTest>(argc, argv);
}

#include "tst_hidpiwindows.moc"
