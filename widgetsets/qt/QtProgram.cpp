// How the program starts on Qt: the Qt application object and the
// widgetset, then the components' application and its forms, and the loop.
#include "components/Forms.h"
#include "widgetsets/qt/QtWidgetset.h"

int RunApplication(int argc, char** argv, const std::function<void()>& createForms)
{
    UseQtWidgetset(argc, argv);
    int code = 0;
    {
        TApplication application;
        createForms();
        code = Application->Run();
    }
    // The windows are gone; the platform goes after them.
    SetWidgetset(nullptr);
    return code;
}
