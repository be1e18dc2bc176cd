/*
 * Turns component colours into Qt colours, reading system colours from the application palette's
 * active group at each call, so a changed palette shows at the next request.
 */
#include "widgetsets/qt/Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor SystemBtnFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor SystemInfoBk()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

QColor SystemWindowText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

QColor ToQColor(TColor colour)
{
    // Only None leaves the switch, and its red, green and blue parts are then used.
    switch (colour.SystemKind()) {
    case TColor::System::BtnFace: return SystemBtnFace();
    case TColor::System::InfoBk: return SystemInfoBk();
    case TColor::System::WindowText: return SystemWindowText();
    case TColor::System::None: break;
    }
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}
