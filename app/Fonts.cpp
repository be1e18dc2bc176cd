#include "app/Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QWidget>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

QString MsSansSerifFile()
{
    // Wine keeps its fonts under its data directory; look there in every
    // data directory of the system, /usr/share last as the usual place.
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    dirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    for (const QString& dir : dirs) {
        const QString path = dir + QStringLiteral("/wine/fonts/ms_sans_serif.ttf");
        if (QFile::exists(path))
            return path;
    }
    return {};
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
            if (widget && widget->testAttribute(Qt::WA_SetFont) && WantsOutline(widget->font())) {
                QFont font = widget->font();
                font.setStyleStrategy(QFont::ForceOutline);
                widget->setFont(font);
            }
        }
        return false;
    }
};

}  // namespace

void InstallFontSubstitutes()
{
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    const QString liberation = QStringLiteral("Liberation Sans");

    // The system's font configuration rejects bitmap faces, so the face is
    // loaded for this application only.
    bool loaded = false;
    const QString file = MsSansSerifFile();
    if (!file.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(file);
        loaded = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(msSansSerif);
    }
    // Used when the bitmap face is missing, and for the sizes it lacks.
    QFont::insertSubstitution(msSansSerif, liberation);
    QFont::insertSubstitution(QStringLiteral("Arial"), liberation);
    if (loaded && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new FontMapper(QCoreApplication::instance()));
}
