// The main window: two conversions, rectangular to polar and back, each
// with two entry boxes and a button in a group box, and four result boxes.
// Its controls are described in Form1Description.cpp.
#pragma once

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/Menus.h"
#include "components/StdCtrls.h"

extern const TFormDescription Form1Description;
// The same controls arranged for a phone upright and turned (Form1Phone.cpp).
extern const TArrangementDescription Form1PhonePortrait;
extern const TArrangementDescription Form1PhoneLandscape;

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    // The components, in their order of declaration.
    TGroupBox* const GroupBox1 = Find<TGroupBox>("GroupBox1");
    TGroupBox* const GroupBox2 = Find<TGroupBox>("GroupBox2");
    TButton* const Button1 = Find<TButton>("Button1");
    TButton* const Button2 = Find<TButton>("Button2");
    TEdit* const Edit1 = Find<TEdit>("Edit1");
    TEdit* const Edit2 = Find<TEdit>("Edit2");
    TEdit* const Edit3 = Find<TEdit>("Edit3");
    TEdit* const Edit4 = Find<TEdit>("Edit4");
    TEdit* const Edit5 = Find<TEdit>("Edit5");
    TEdit* const Edit6 = Find<TEdit>("Edit6");
    TEdit* const Edit7 = Find<TEdit>("Edit7");
    TEdit* const Edit8 = Find<TEdit>("Edit8");
    TLabel* const Label1 = Find<TLabel>("Label1");
    TLabel* const Label2 = Find<TLabel>("Label2");
    TLabel* const Label3 = Find<TLabel>("Label3");
    TLabel* const Label8 = Find<TLabel>("Label8");
    TLabel* const Label4 = Find<TLabel>("Label4");
    TLabel* const Label5 = Find<TLabel>("Label5");
    TLabel* const Label6 = Find<TLabel>("Label6");
    TLabel* const Label7 = Find<TLabel>("Label7");
    TStaticText* const StaticText1 = Find<TStaticText>("StaticText1");
    TStaticText* const StaticText2 = Find<TStaticText>("StaticText2");
    TStaticText* const StaticText3 = Find<TStaticText>("StaticText3");
    TMainMenu* const MainMenu1 = Find<TMainMenu>("MainMenu1");
    TMenuItem* const Archivo1 = Find<TMenuItem>("Archivo1");
    TMenuItem* const Salir1 = Find<TMenuItem>("Salir1");
    TMenuItem* const Informacin1 = Find<TMenuItem>("Informacin1");
    TMenuItem* const DatosdelAutordelPrograma1 = Find<TMenuItem>("DatosdelAutordelPrograma1");
    TStaticText* const StaticText4 = Find<TStaticText>("StaticText4");
    TLabel* const Label9 = Find<TLabel>("Label9");
    TLabel* const Label10 = Find<TLabel>("Label10");
    TShape* const Shape1 = Find<TShape>("Shape1");
    TImage* const Image1 = Find<TImage>("Image1");

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Salir1Click(TObject* Sender);
    void DatosdelAutordelPrograma1Click(TObject* Sender);

protected:
    TNotifyEvent FindMethod(std::string_view name) override;
};

extern TForm1* Form1;
