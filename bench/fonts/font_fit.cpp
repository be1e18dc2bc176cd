// Measures, on a screen scaled by Qt (QT_SCALE_FACTOR), how wide the texts
// that the main window draws in its window font come out in each candidate
// face and size, against their widths in the bitmap face at 96 dots per
// inch. The bitmap face has glyphs for 96 dots per inch only: scaled, its
// advances grow but its glyphs do not, so another face has to stand in.
//
// Prints one Markdown table for the scale it runs at; font_fit.sh runs it
// at each scale and docs/hidpi.md keeps the result.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

#include "widgetsets/qt/Fonts.h"

namespace {

// One text of the main window in the window font: its width at 96 dots per
// inch (that of the window's tables where they give one; 0: the bitmap
// face's own) and the room it has in the layout before it runs into the
// next control or out of its own, both in unscaled pixels.
struct Text {
    const char* name;
    QString text;
    double designWidth;
    double room;
};

std::vector<Text> Texts()
{
    return {
        {"Label1", QStringLiteral("Ingrese coordenada  X"), 108, 207},
        {"Label2", QStringLiteral("Ingrese coordenada  Y"), 108, 207},
        {"Label3", QStringLiteral("RESULTADO: Módulo"), 107, 248},
        {"Label8", QStringLiteral("RESULTADO: Ángulo"), 105, 248},
        {"Label6", QStringLiteral("RESULTADO: Coordenada X"), 140, 269},
        {"Label7", QStringLiteral("RESULTADO: Coordenada Y"), 140, 269},
        {"Label4", QStringLiteral("Ingrese Módulo"), 73, 207},
        {"Label5", QStringLiteral("Ingrese Ángulo"), 71, 207},
        // Static texts: the table's width less the four border pixels; the
        // greeting must end before the e-mail address starts at 344.
        {"StaticText2",
         QStringLiteral("Con este programa podrás cambiar datos de RECTANGULAR a POLAR y viceversa."),
         400, 465},
        {"StaticText3", QStringLiteral("Espero que te sea útil. Cualquier duda, escríbeme: "), 241, 244},
        // Captions inside their frames: a button of 201 less its frame and
        // margins, a group box of 225 less its frame, an entry box of 169
        // less frame and margins.
        {"Button1", QStringLiteral("Convertir RECTANGULAR --> POLAR"), 0, 189},
        {"Button2", QStringLiteral("Convertir POLAR --> RECTANGULAR"), 0, 189},
        {"GroupBox1", QStringLiteral("RECTANGULAR  ---->  POLAR"), 0, 205},
        {"GroupBox2", QStringLiteral("POLAR ---->  RECTANGULAR "), 0, 205},
        {"Edit1", QStringLiteral("7,07106781186548"), 0, 161},
        // The author window's button, 161 wide, in the same font.
        {"Form2.Button1", QStringLiteral("Cerrar y Regresar al Programa"), 0, 149},
    };
}

struct Candidate {
    QString family;
    int pixelSize;
    int stretch = 100;
};

QFont FontOf(const Candidate& candidate, bool bitmap)
{
    QFont font(candidate.family);
    font.setPixelSize(candidate.pixelSize);
    font.setStretch(candidate.stretch);
    font.setStyleStrategy(bitmap ? QFont::PreferBitmap : QFont::ForceOutline);
    return font;
}

// Height in device pixels of the ink of "0" as the screen draws it.
int InkHeightOfZero(const QFont& font, qreal scale)
{
    QImage image(QSize(64, 64) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(8, 40), QStringLiteral("0"));
    }
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
        }
    }
    return bottom < 0 ? 0 : bottom - top + 1;
}

// What the design asks of the texts on this screen.
struct Screen {
    qreal scale = 1;           // Qt's device pixel ratio
    int dpi = 96;              // the resolution the window scales itself to
    int designTextHeight = 13;  // of the bitmap face at 96 dots per inch
    int designZeroHeight = 9;   // ink of "0" in the bitmap face, 96 dots per inch
    bool OwnScaling() const { return dpi != 96; }
};

struct Fit {
    Candidate candidate;
    bool bitmap = false;
    double layoutScale = 1;
    double meanError = 0;
    double largestError = 0;
    QStringList over;
    int zeroHeight = 0;
    double zeroTarget = 0;
    double score = 0;
};

// How the texts fit in one face, size and stretch. With the window's own
// scaling the layout grows with the font's text height against the
// design's; under Qt's scaling the layout stays and Qt magnifies it all.
Fit Measure(const Candidate& candidate, bool bitmap, const std::vector<Text>& texts,
            const Screen& screen)
{
    Fit fit{candidate, bitmap};
    const QFont font = FontOf(candidate, bitmap);
    const QFontMetricsF metrics(font);
    if (screen.OwnScaling())
        fit.layoutScale = double(QFontMetrics(font).height()) / screen.designTextHeight;
    double sum = 0;
    for (const Text& text : texts) {
        const double width = metrics.horizontalAdvance(text.text);
        const double error = width / (text.designWidth * fit.layoutScale) - 1;
        sum += std::abs(error);
        if (std::abs(error) > std::abs(fit.largestError))
            fit.largestError = error;
        if (width > text.room * fit.layoutScale)
            fit.over << QString::fromLatin1(text.name);
    }
    fit.meanError = sum / double(texts.size());
    // On screen the design's "0" should grow with the resolution.
    const double growth = screen.OwnScaling() ? screen.dpi / 96.0 : screen.scale;
    fit.zeroHeight = InkHeightOfZero(font, screen.scale);
    fit.zeroTarget = screen.designZeroHeight * growth;
    // Widths and glyph height count alike, as relative errors; with its own
    // scaling the window should also grow as the resolution says.
    fit.score = fit.meanError + std::abs(fit.zeroHeight / fit.zeroTarget - 1);
    if (screen.OwnScaling())
        fit.score += std::abs(fit.layoutScale / growth - 1);
    return fit;
}

// The stretch (in per cent, synthesised where the face has no such width)
// that brings the widths of a face and size closest to the design's with
// every text in its room. Widths grow in proportion to the stretch.
int BestStretch(const Candidate& candidate, const std::vector<Text>& texts, const Screen& screen)
{
    const Fit plain = Measure(candidate, false, texts, screen);
    const QFontMetricsF metrics(FontOf(candidate, false));
    int best = 100;
    double bestError = -1;
    for (int stretch = 70; stretch <= 130; ++stretch) {
        double sum = 0;
        bool fits = true;
        for (const Text& text : texts) {
            const double width = metrics.horizontalAdvance(text.text) * stretch / 100;
            sum += std::abs(width / (text.designWidth * plain.layoutScale) - 1);
            fits = fits && width <= text.room * plain.layoutScale;
        }
        if (fits && (bestError < 0 || sum < bestError)) {
            bestError = sum;
            best = stretch;
        }
    }
    return best;
}

QString Percent(double value)
{
    return QString::number(100 * value, 'f', 1) + QStringLiteral(" %");
}

void PrintRow(QTextStream& out, const Fit& fit)
{
    out << "| " << fit.candidate.family << (fit.bitmap ? " (bitmap)" : "") << " | "
        << fit.candidate.pixelSize << " | " << fit.candidate.stretch << " % | "
        << QString::number(fit.layoutScale, 'f', 3) << " | " << Percent(fit.meanError) << " | "
        << Percent(fit.largestError) << " | "
        << (fit.over.isEmpty() ? QStringLiteral("none") : fit.over.join(QStringLiteral(", ")))
        << " | " << fit.zeroHeight << " (" << QString::number(fit.zeroTarget, 'f', 1) << ") | "
        << QString::number(fit.score, 'f', 3) << " |\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTextStream out(stdout);
    Screen screen;
    screen.scale = application.devicePixelRatio();
    screen.dpi = qRound(application.primaryScreen()->logicalDotsPerInchY());

    const QString bitmapFile = MsSansSerifFile();
    if (bitmapFile.isEmpty()) {
        QTextStream(stderr) << "the bitmap face (fonts-wine) is not installed\n";
        return 1;
    }
    QFontDatabase::addApplicationFont(bitmapFile);
    QFontDatabase::addApplicationFont(WineFontFile(QStringLiteral("tahoma.ttf")));

    // The design: the bitmap face at its one size on a 96-dpi screen.
    const Candidate reference{QStringLiteral("MS Sans Serif"), 11};
    const QFont bitmap = FontOf(reference, true);
    screen.designTextHeight = QFontMetrics(bitmap).height();
    screen.designZeroHeight = InkHeightOfZero(bitmap, 1);
    std::vector<Text> texts = Texts();
    for (Text& text : texts)
        if (text.designWidth == 0)
            text.designWidth = QFontMetricsF(bitmap).horizontalAdvance(text.text);

    // Under Qt's scaling the window font keeps its 11 pixels, and sizes
    // around it are tried; with the window's own scaling its size follows
    // from the resolution.
    const std::vector<int> sizes = screen.OwnScaling()
                                       ? std::vector<int>{qRound(11.0 * screen.dpi / 96)}
                                       : std::vector<int>{10, 11, 12};
    std::vector<Fit> fits{Measure(reference, true, texts, screen)};
    for (const char* family : {"Tahoma", "Liberation Sans", "DejaVu Sans", "Nimbus Sans"}) {
        for (int size : sizes) {
            Candidate candidate{QString::fromLatin1(family), size};
            fits.push_back(Measure(candidate, false, texts, screen));
            candidate.stretch = BestStretch(candidate, texts, screen);
            if (candidate.stretch != 100)
                fits.push_back(Measure(candidate, false, texts, screen));
        }
    }

    if (screen.OwnScaling())
        out << screen.dpi << " dots per inch, Qt's scaling off: the window font is "
            << sizes.front() << " pixels and the layout grows by its text height over "
            << screen.designTextHeight << ".\n\n";
    else
        out << "Qt's scale " << screen.scale << ": sizes in unscaled pixels, drawn at "
            << screen.scale << " times.\n\n";
    out << "| face | size | stretch | layout scale | mean width error | largest | over its room "
           "| \"0\" height (target) | score |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    const Fit* best = nullptr;
    for (const Fit& fit : fits) {
        PrintRow(out, fit);
        if (!fit.bitmap && fit.over.isEmpty() && (!best || fit.score < best->score))
            best = &fit;
    }
    if (!best)
        return 0;
    out << "\nBest with every text in its room: " << best->candidate.family << ", "
        << best->candidate.pixelSize << " pixels, stretch " << best->candidate.stretch
        << " %. Its widths, in layout pixels:\n\n";
    out << "| text | as designed | room | " << best->candidate.family << " |\n";
    out << "|---|---|---|---|\n";
    const QFontMetricsF metrics(FontOf(best->candidate, false));
    for (const Text& text : texts)
        out << "| " << text.name << " | "
            << QString::number(text.designWidth * best->layoutScale, 'f', 1) << " | "
            << QString::number(text.room * best->layoutScale, 'f', 1) << " | "
            << QString::number(metrics.horizontalAdvance(text.text), 'f', 1) << " |\n";
    return 0;
}
