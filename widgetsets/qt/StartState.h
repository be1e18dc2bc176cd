// How the main form is first shown, as whoever starts the program asks.
#pragma once

#include <QStringList>
#include <Qt>

// -iconic, -minimized or --minimized start minimised; -maximized or
// --maximized maximised; the last such option wins and anything else on the
// command line is ignored.
Qt::WindowStates StartStateFromArguments(const QStringList& arguments);
