// How the program starts on Qt: the Qt application object and the
// widgetset, then the components' application and its forms, and the loop.
#include "components/Forms.h"
#include "widgetsets/qt/QtWidgetset.h"

int RunApplication(int argc, char** argv, const std::function<void()>& createForms)
{
    UseQtWidgetset(argc, argv);
    return RunOnWidgetset(createForms);
}
