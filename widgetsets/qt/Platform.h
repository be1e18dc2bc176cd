// Which of Qt's platforms the windows run on, chosen before the
// application object exists.
#pragma once

#include <QByteArray>

// The platform to ask Qt for, from the environment's QT_QPA_PLATFORM,
// DISPLAY and WAYLAND_DISPLAY, or an empty text to leave Qt's own choice.
// The user's own QT_QPA_PLATFORM always wins. Otherwise an X server (in a
// Wayland session, Xwayland) is used where there is one: the windows' fixed
// places and fixed border are X11 notions that Wayland does not offer to a
// program. With Wayland alone the windows go to Wayland.
QByteArray PlatformForSession(const QByteArray& qpaPlatform, const QByteArray& display,
                              const QByteArray& waylandDisplay);

// Sets QT_QPA_PLATFORM for this process as chosen above.
void ChoosePlatform();
