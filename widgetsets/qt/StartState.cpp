#include "widgetsets/qt/StartState.h"

Qt::WindowStates StartStateFromArguments(const QStringList& arguments)
{
    Qt::WindowStates state = Qt::WindowNoState;
    // The first entry is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"-iconic" || a == u"--iconic" || a == u"-minimized" || a == u"--minimized")
            state = Qt::WindowMinimized;
        else if (a == u"-maximized" || a == u"--maximized")
            state = Qt::WindowMaximized;
    }
    return state;
}
