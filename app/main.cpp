// Conversor: converts a point between rectangular and polar coordinates.
#include "components/Forms.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "widgetsets/qt/QtWidgetset.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

int main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator(conversor::LocaleDecimalSeparator());

    // The platform the windows are built on.
    UseQtWidgetset(argc, argv);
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
