// Conversor: converts a point between rectangular and polar coordinates.
//
// The platform the windows are built on is the widgetset library the
// program is linked with: it defines RunApplication.
#include "components/Forms.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

int main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    conversor::UseLocaleDecimalSeparator();
    return RunApplication(argc, argv, [] {
        RegisterJPEGImage();
        // The first form created is the main form; the author window stays
        // hidden until the user asks for it.
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
    });
}
