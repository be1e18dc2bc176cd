// The Qt object beneath a component: for the Qt widgetset itself and for
// the tests that drive the windows with Qt's own events.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"
#include "widgetsets/qt/QtForm.h"

inline QWidget* NativeWidget(const TControl* control)
{
    return control ? static_cast<QWidget*>(static_cast<QObject*>(control->Handle())) : nullptr;
}

inline QtForm* Native(const TForm* form)
{
    return static_cast<QtForm*>(NativeWidget(form));
}
inline QPushButton* Native(const TButton* button)
{
    return static_cast<QPushButton*>(NativeWidget(button));
}
inline QLineEdit* Native(const TEdit* edit)
{
    return static_cast<QLineEdit*>(NativeWidget(edit));
}
inline QGroupBox* Native(const TGroupBox* box)
{
    return static_cast<QGroupBox*>(NativeWidget(box));
}
inline QLabel* Native(const TCustomLabel* text)
{
    return static_cast<QLabel*>(NativeWidget(text));
}
inline QWidget* Native(const TShape* shape)
{
    return NativeWidget(shape);
}
inline QWidget* Native(const TImage* image)
{
    return NativeWidget(image);
}
inline QMenuBar* Native(const TMainMenu* menu)
{
    return static_cast<QMenuBar*>(NativeWidget(menu));
}
// A menu of the bar is a QMenu; an item in it a QAction.
inline QMenu* NativeMenu(const TMenuItem* item)
{
    return static_cast<QMenu*>(static_cast<QObject*>(item->Handle()));
}
inline QAction* NativeAction(const TMenuItem* item)
{
    return static_cast<QAction*>(static_cast<QObject*>(item->Handle()));
}

// The component a Qt object stands for, or none.
TControl* ControlOf(const QObject* object);
