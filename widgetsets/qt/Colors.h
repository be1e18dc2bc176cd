// The colours as Qt paints them. The system colours follow the platform
// palette, so they are read when asked for, never cached.
#pragma once

#include <QColor>

#include "pictures/Graphics.h"

QColor SystemBtnFace();     // face of buttons and dialogs (QPalette::Button)
QColor SystemInfoBk();      // background of tooltips (QPalette::ToolTipBase)
QColor SystemWindowText();  // text of windows (QPalette::WindowText)

// An RGB colour as it is, a system colour as the palette gives it now.
QColor ToQColor(TColor colour);
