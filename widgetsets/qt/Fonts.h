// The fonts the windows ask for by name, mapped onto fonts of this system.
#pragma once

#include <QString>

// Makes "MS Sans Serif" and "Arial" resolve for this application: the
// former to the bitmap face that Wine's fonts ship at its one size (8
// points, regular) and to Liberation Sans otherwise or when it is missing,
// the latter to Liberation Sans. On a scaled screen the window font (11
// pixels at 96 dots per inch, grown with the resolution) is drawn in an
// outline face chosen to keep the layout's widths. Needs the application
// object.
void InstallFontSubstitutes();

// Where one of the fonts that Wine ships (fonts-wine) lies on this system,
// or an empty text when it is not installed.
QString WineFontFile(const QString& fileName);

// Where the "MS Sans Serif" replacement lies on this system, or an empty
// text when none is installed.
QString MsSansSerifFile();
