#include "windows/Unit1.h"

#include <string>

#include "conversion/Conversions.h"
#include "windows/Unit2.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(Form1Description)
{
    BindEvents();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

TNotifyEvent TForm1::FindMethod(std::string_view name)
{
    if (name == "Button1Click")
        return [this](TObject* sender) { Button1Click(sender); };
    if (name == "Button2Click")
        return [this](TObject* sender) { Button2Click(sender); };
    if (name == "Salir1Click")
        return [this](TObject* sender) { Salir1Click(sender); };
    if (name == "DatosdelAutordelPrograma1Click")
        return [this](TObject* sender) { DatosdelAutordelPrograma1Click(sender); };
    return TForm::FindMethod(name);
}

void TForm1::Button1Click(TObject*)
{
    std::string modulo;
    std::string angulo;
    conversor::ConvertirRectangularAPolar(Edit1->Text(), Edit2->Text(), modulo, angulo);
    Edit3->SetText(modulo);
    Edit4->SetText(angulo);
}

void TForm1::Button2Click(TObject*)
{
    std::string x;
    std::string y;
    conversor::ConvertirPolarARectangular(Edit5->Text(), Edit6->Text(), x, y);
    Edit7->SetText(x);
    Edit8->SetText(y);
}

void TForm1::Salir1Click(TObject*)
{
    Close();
}

void TForm1::DatosdelAutordelPrograma1Click(TObject*)
{
    Form2->Show();
}
