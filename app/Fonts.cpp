#include "app/Fonts.h"

#include <QFile>
#include <QFont>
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
    if (!loaded)
        QFont::insertSubstitution(msSansSerif, liberation);
    QFont::insertSubstitution(QStringLiteral("Arial"), liberation);
}
