// The application title, made from the program file's name.
#pragma once

#include <QString>

// The file name without directories, cut at its first full stop, every
// character after the first in lower case: "/opt/POLAR.EXE" gives "Polar".
QString ApplicationTitle(const QString& programPath);
