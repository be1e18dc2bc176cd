#include "widgetsets/qt/Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

QString WineFontFile(const QString& fileName)
{
    // Wine keeps its fonts under its data directory; look there in every
    // data directory of the system, /usr/share last as the usual place.
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    dirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    for (const QString& dir : dirs) {
        const QString path = dir + QStringLiteral("/wine/fonts/") + fileName;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QString MsSansSerifFile()
{
    return WineFontFile(QStringLiteral("ms_sans_serif.ttf"));
}

namespace {

// The bitmap face holds one size, 8 points at 96 dots per inch (characters
// 11 pixels high), and no bold: asked for that it is exact, and asked for
// anything else it would draw that same size, regular. So every other
// "MS Sans Serif" a window sets is drawn with the outline replacement, by
// refusing bitmaps for it; the font keeps its name.
bool WantsOutline(const QFont& font)
{
    return font.family() == u"MS Sans Serif" && font.styleStrategy() != QFont::ForceOutline
        && (font.pixelSize() != 11 || font.weight() > QFont::Normal || font.italic());
}

// An outline face, size and width that draw the window font's texts close
// to their widths at 96 dots per inch, all within their room and with
// glyphs as tall as the resolution asks. Chosen by measurement: see
// bench/fonts/font_fit.sh and docs/hidpi.md. Best first; the first one
// installed is used.
struct StandIn {
    const char* family;
    int pixelSize;  // 0: the size the window asked for
    double stretch;  // per cent of the face's width
    // With the window's own scaling the layout grows by the font's text
    // height over the design's 13, not by its size: the stretch is then the
    // one for 11 pixels, carried over to the size and height on the screen.
    bool followsLayout = false;
};

// Under Qt's scaling: the window font keeps its 11 unscaled pixels and Qt
// magnifies everything; the bitmap face would keep 96-dpi glyphs.
constexpr StandIn QtScaledStandIns[] = {{"Nimbus Sans", 12, 88}, {"Liberation Sans", 12, 89}};
// With Qt's scaling off the window scales itself: its font grows with the
// resolution, and the layout with that font's text height. (Measured at
// 120, 144 and 192 dots per inch: stretches of 93, 91 and 93 %.)
constexpr StandIn OwnScaledStandIns[] = {{"Liberation Sans", 0, 96.3, true}};

// Chosen at start-up; none at 96 dots per inch unscaled, where the bitmap
// face is exact.
const StandIn* windowFontStandIn = nullptr;

template <size_t N>
const StandIn* FirstInstalled(const StandIn (&standIns)[N])
{
    for (const StandIn& standIn : standIns)
        if (QFontDatabase::hasFamily(QString::fromLatin1(standIn.family)))
            return &standIn;
    return nullptr;
}

// Any scaled screen counts, so that a window moved between screens keeps
// one look.
const StandIn* ChooseStandIn()
{
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    if (application->devicePixelRatio() != 1.0)
        return FirstInstalled(QtScaledStandIns);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && qRound(screen->logicalDotsPerInchY()) != 96)
        return FirstInstalled(OwnScaledStandIns);
    return nullptr;
}

// The window font is "MS Sans Serif", 11 pixels at 96 dots per inch, grown
// with the screen's resolution (rounded as the windows round it).
bool IsWindowFont(const QFont& font, int pixelsPerInch)
{
    return font.family() == u"MS Sans Serif" && font.weight() == QFont::Normal && !font.italic()
        && font.pixelSize() == (11 * pixelsPerInch + 48) / 96;
}

// Keeps the name: the outline replacement of "MS Sans Serif" is the
// stand-in's face on a scaled screen.
QFont StandInFont(QFont font, const StandIn& standIn)
{
    if (standIn.pixelSize > 0)
        font.setPixelSize(standIn.pixelSize);
    font.setStyleStrategy(QFont::ForceOutline);
    double stretch = standIn.stretch;
    if (standIn.followsLayout) {
        const int textHeight = QFontMetrics(font).height();
        stretch *= textHeight / 13.0 * 11.0 / font.pixelSize();
    }
    font.setStretch(qRound(stretch));
    return font;
}

class FontMapper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Seen before the widget itself sees the change, so whatever it
        // measures already uses the face it will be drawn in.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->testAttribute(Qt::WA_SetFont))
                Map(widget);
        }
        return false;
    }

private:
    static void Map(QWidget* widget)
    {
        QFont font = widget->font();
        if (windowFontStandIn && IsWindowFont(font, widget->logicalDpiY())) {
            const QFont standIn = StandInFont(font, *windowFontStandIn);
            if (standIn != font)
                widget->setFont(standIn);
            return;
        }
        if (WantsOutline(font)) {
            font.setStyleStrategy(QFont::ForceOutline);
            widget->setFont(font);
        }
    }
};

}  // namespace

void InstallFontSubstitutes()
{
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    const QString liberation = QStringLiteral("Liberation Sans");

    // The system's font configuration rejects bitmap faces, so the face is
    // loaded for this application only.
    const QString file = MsSansSerifFile();
    if (!file.isEmpty())
        QFontDatabase::addApplicationFont(file);
    // Used when the bitmap face is missing, and for the sizes it lacks; on
    // a scaled screen the window font's stand-in comes first.
    windowFontStandIn = ChooseStandIn();
    if (windowFontStandIn && liberation != QLatin1String(windowFontStandIn->family))
        QFont::insertSubstitution(msSansSerif, QString::fromLatin1(windowFontStandIn->family));
    QFont::insertSubstitution(msSansSerif, liberation);
    QFont::insertSubstitution(QStringLiteral("Arial"), liberation);
    // Also without the bitmap face: the window font has its stand-ins on
    // scaled screens.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new FontMapper(QCoreApplication::instance()));
}
