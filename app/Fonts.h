// The fonts the windows ask for by name, mapped onto fonts of this system.
#pragma once

#include <QString>

// Makes "MS Sans Serif" and "Arial" resolve for this application: the
// former to the bitmap face that Wine's fonts ship at its one size (8
// points, regular) and to Liberation Sans otherwise or when it is missing,
// the latter to Liberation Sans. Needs the application object.
void InstallFontSubstitutes();

// Where the "MS Sans Serif" replacement lies on this system, or an empty
// text when none is installed.
QString MsSansSerifFile();
