// How the program starts in a page: the browser runs the loop, so the
// application and its forms live as long as the page, and the start ends
// once the main form is shown.
#include "components/Forms.h"
#include "widgetsets/web/WebWidgetset.h"

int RunApplication(int, char**, const std::function<void()>& createForms)
{
    UseWebWidgetset();
    new TApplication;
    createForms();
    Application->MainForm()->Show(Application->StartState());
    return 0;
}
