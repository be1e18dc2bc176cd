// The widgetset on Qt 6 Widgets.
#pragma once

// Chooses Qt's platform, makes the Qt application object and sets the Qt
// widgetset under the components. Call before the components' TApplication
// is made; the application object lives until the program ends.
void UseQtWidgetset(int& argc, char** argv);
