// Conversor: converts a point between rectangular and polar coordinates.
#include "components/Forms.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#if defined(_WIN32)
#include "widgetsets/win32/Win32Widgetset.h"
#elif defined(__EMSCRIPTEN__)
#include "widgetsets/web/WebWidgetset.h"
#else
#include "widgetsets/qt/QtWidgetset.h"
#endif
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#ifdef __EMSCRIPTEN__
// In a page the browser runs the loop: the application and its two
// windows live as long as the page, and the start ends once the main
// window is shown.
int main()
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator(conversor::LocaleDecimalSeparator());
    UseWebWidgetset();
    new TApplication;
    RegisterJPEGImage();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->MainForm()->Show(Application->StartState());
    return 0;
}
#else
int main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator(conversor::LocaleDecimalSeparator());

    // The platform the windows are built on.
#ifdef _WIN32
    (void)argc;
    (void)argv;
    UseWin32Widgetset();
#else
    UseQtWidgetset(argc, argv);
#endif
    int code = 0;
    {
        TApplication application;
        RegisterJPEGImage();

        // The first form created is the main form; the author window stays
        // hidden until the user asks for it.
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        code = Application->Run();
    }
    // The windows are gone; the platform goes after them.
    SetWidgetset(nullptr);
    return code;
}
#endif
