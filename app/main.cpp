// Conversor: converts a point between rectangular and polar coordinates.
#include "app/Platform.h"
#include "app/TApplication.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"
#include "pictures/PictureFormats.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

int main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator(conversor::LocaleDecimalSeparator());

    // X11 where there is an X server, Xwayland included, unless the user
    // asked for a platform.
    ChoosePlatform();
    TApplication application(argc, argv);
    RegisterJPEGImage();

    // The first form created is the main form; the author window stays
    // hidden until the user asks for it.
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    return Application->Run();
}
