// The colours the windows are painted in. The three system colours follow
// the platform palette, so they are read when asked for, never cached.
#pragma once

#include <QColor>

QColor clBtnFace();     // face of buttons and dialogs (QPalette::Button)
QColor clInfoBk();      // background of tooltips (QPalette::ToolTipBase)
QColor clWindowText();  // text of windows (QPalette::WindowText)

inline const QColor clYellow{255, 255, 0};
inline const QColor clAqua{0, 255, 255};
inline const QColor clGreen{0, 128, 0};
inline const QColor clTeal{0, 128, 128};
