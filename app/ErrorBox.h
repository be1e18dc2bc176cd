// The error box: the system-style message box with one OK button and the
// stop icon, shown over the whole application.
#pragma once

#include <QString>

#include <memory>

class QMessageBox;

// Builds the box without showing it. The text is shown as plain text; a
// very long one is cut for the box, which keeps the whole in its details,
// so the box still fits on the screen.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text);

// Shows the box modally over every window of the program and, once it is
// closed, gives the focus back to the control that had it.
void ShowErrorBox(const QString& caption, const QString& text);

// How many characters of a message the box shows before cutting it.
inline constexpr qsizetype ErrorBoxShownLimit = 2000;
