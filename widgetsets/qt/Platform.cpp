#include "widgetsets/qt/Platform.h"

#include <QtGlobal>

QByteArray PlatformForSession(const QByteArray& qpaPlatform, const QByteArray& display,
                              const QByteArray& waylandDisplay)
{
    if (!qpaPlatform.isEmpty())
        return {};
    if (!display.isEmpty())
        return QByteArrayLiteral("xcb");
    if (!waylandDisplay.isEmpty())
        return QByteArrayLiteral("wayland");
    return {};
}

void ChoosePlatform()
{
    const QByteArray platform = PlatformForSession(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
