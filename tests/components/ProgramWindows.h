// The program's two windows made on a fake widgetset, as the program makes
// them at start: the decimal comma, the widgetset, an application, then
// Form1 (the main form) and Form2.
#pragma once

#include <memory>

#include "conversion/DecimalSeparator.h"
#include "pictures/PictureFormats.h"
#include "tests/components/FakeWidgetset.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

// Returns the fake, which the components now own.
inline FakeWidgetset* MakeProgramWindows(std::unique_ptr<FakeWidgetset> fake,
                                         std::unique_ptr<TApplication>& application)
{
    conversor::SetDecimalSeparator(',');
    FakeWidgetset* widgetset = fake.get();
    SetWidgetset(std::move(fake));
    application = std::make_unique<TApplication>();
    RegisterJPEGImage();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    return widgetset;
}
