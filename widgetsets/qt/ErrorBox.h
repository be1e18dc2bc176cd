// The error box: the system-style message box with one OK button and the
// stop icon, shown over the whole application.
#pragma once

#include <QString>

#include "components/ErrorBoxText.h"

#include <memory>

class QMessageBox;

// Builds the box without showing it. The text is shown as plain text; a
// very long one is cut so that the box still fits on the screen, and the
// whole stays available through Ctrl+C. The box has one button, OK, and
// no minimise or maximise box.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text);

// Shows the box modally over every window of the program and returns when
// it is closed. Should a window manager minimise the box anyway, it comes
// straight back.
void ShowErrorBox(const QString& caption, const QString& text);

// The text as the box shows it (the components' rule, ErrorBoxText.h); cut
// tells whether anything was left out.
QString ErrorBoxShownText(const QString& text, bool* cut = nullptr);
