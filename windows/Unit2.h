// The author window: the author's particulars as a card of static texts,
// the portrait at the top right, and a button that closes the window. Its
// controls are described in Form2Description.cpp.
#pragma once

#include "components/ExtCtrls.h"
#include "components/Forms.h"
#include "components/StdCtrls.h"

extern const TFormDescription Form2Description;
// The same controls arranged for a phone upright and turned (Form2Phone.cpp).
extern const TArrangementDescription Form2PhonePortrait;
extern const TArrangementDescription Form2PhoneLandscape;

class TForm2 : public TForm {
public:
    TForm2();
    ~TForm2() override;

    // The components, in their order of creation.
    TImage* const Image1 = Find<TImage>("Image1");
    TStaticText* const StaticText1 = Find<TStaticText>("StaticText1");
    TStaticText* const StaticText2 = Find<TStaticText>("StaticText2");
    TStaticText* const StaticText3 = Find<TStaticText>("StaticText3");
    TButton* const Button1 = Find<TButton>("Button1");
    TStaticText* const StaticText4 = Find<TStaticText>("StaticText4");
    TStaticText* const StaticText5 = Find<TStaticText>("StaticText5");
    TStaticText* const StaticText6 = Find<TStaticText>("StaticText6");
    TStaticText* const StaticText7 = Find<TStaticText>("StaticText7");
    TStaticText* const StaticText8 = Find<TStaticText>("StaticText8");
    TStaticText* const StaticText9 = Find<TStaticText>("StaticText9");
    TStaticText* const StaticText10 = Find<TStaticText>("StaticText10");
    TStaticText* const StaticText11 = Find<TStaticText>("StaticText11");
    TStaticText* const StaticText12 = Find<TStaticText>("StaticText12");
    TStaticText* const StaticText13 = Find<TStaticText>("StaticText13");
    TStaticText* const StaticText14 = Find<TStaticText>("StaticText14");
    TStaticText* const StaticText15 = Find<TStaticText>("StaticText15");
    TStaticText* const StaticText16 = Find<TStaticText>("StaticText16");

    void Button1Click(TObject* Sender);

protected:
    TNotifyEvent FindMethod(std::string_view name) override;
};

extern TForm2* Form2;
