#include "windows/Unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm(Form2Description)
{
    BindEvents();
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

TNotifyEvent TForm2::FindMethod(std::string_view name)
{
    if (name == "Button1Click")
        return [this](TObject* sender) { Button1Click(sender); };
    return TForm::FindMethod(name);
}

void TForm2::Button1Click(TObject*)
{
    Close();
}
