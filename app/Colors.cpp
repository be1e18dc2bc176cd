/*
 * Reads system colours from the application palette's Active group, so the asking window's own
 * state never alters them.
 */
#include "app/Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor clBtnFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor clInfoBk()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

// TForm copies this into its own palette once, at construction.
QColor clWindowText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}
