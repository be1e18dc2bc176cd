#include "app/ApplicationTitle.h"

#include <algorithm>

QString ApplicationTitle(const QString& programPath)
{
    // The path comes from the system already in Unicode, so unlike on
    // systems with an OEM code page there is no character set to convert.

    // Both '/' and '\\' end a directory name: the first is the separator of
    // this platform, the second that of the system the name may come from.
    const qsizetype slash = std::max(programPath.lastIndexOf(QLatin1Char('/')),
                                     programPath.lastIndexOf(QLatin1Char('\\')));
    QString name = programPath.mid(slash + 1);

    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);

    // The first character stays as it is; a character outside the Basic
    // Multilingual Plane takes two UTF-16 units.
    qsizetype first = name.isEmpty() ? 0 : 1;
    if (first == 1 && name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate())
        first = 2;
    return name.left(first) + name.mid(first).toLower();
}
