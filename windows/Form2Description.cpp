// The author window as data, at 96 pixels per inch: a card of static
// texts, the portrait at the top right and the button that closes it.
// Controls are listed in their order of creation; of two that overlap, the
// later lies on top.
#include <string>

#include "windows/AuthorParticulars.h"
#include "windows/Unit2.h"

namespace {

using enum TControlClass;
using namespace author;

// The card's fonts besides the window font.
const TControlLook Heading{.Font = TFont{"MS Sans Serif", 16, true, clWindowText}};
const TControlLook Body{.Font = TFont{"MS Sans Serif", 13, false, clWindowText}};
const TControlLook Caption{.Font = TFont{"MS Sans Serif", 11, true, clWindowText}};

std::string Text(const char* utf8)
{
    return utf8;
}

}  // namespace

const TFormDescription Form2Description{
    .Name = "Form2",
    .Caption = "Form2",
    .Left = 109,
    .Top = 109,
    .ClientWidth = 0,
    .ClientHeight = 0,
    .Width = 625,
    .Height = 370,
    .BorderStyle = bsSizeable,
    .AutoScroll = true,
    .Font = {"MS Sans Serif", 11, false, clWindowText},
    .Controls = {
        // name          class       parent  left, top, width, height  tab  text
        // Only the portrait's header is read when the window is made; the
        // photograph is decoded when the window is first painted.
        {"Image1",       Image,      "",     {480, 0, 129, 129},       -1, "",
         {.Picture = "retrato.jpg", .AccessibleName = "Retrato del autor"}},
        {"StaticText1",  StaticText, "",     {184, 16, 246, 24},        0, Text(TitleAndName), Heading},
        {"StaticText2",  StaticText, "",     {16, 64, 196, 20},         1,
         "Profesor  Escuela: " + Text(School), Body},
        {"StaticText3",  StaticText, "",     {16, 112, 168, 20},        2,
         "Becario Doctoral: " + Text(Laboratory), Body},
        {"Button1",      Button,     "",     {360, 264, 161, 33},       3, "Cerrar y Regresar al Programa",
         {.OnClick = "Button1Click"}},
        {"StaticText4",  StaticText, "",     {64, 200, 552, 20},        4,
         "Institución Otorgate: " + Text(InstitutionAbbreviation) + " (" + InstitutionName + " )", Body},
        {"StaticText5",  StaticText, "",     {64, 176, 483, 20},        5, "Tema de Tesis: " + Text(Thesis), Body},
        {"StaticText6",  StaticText, "",     {64, 152, 126, 20},        6,
         Text(Faculty) + " - " + University + " - " + City, Body},
        {"StaticText7",  StaticText, "",     {64, 128, 401, 20},        7, Text(Programme), Body},
        {"StaticText8",  StaticText, "",     {72, 80, 228, 20},         8, "Areas: Fisica I y Matemática Aplicada",
         Body},
        {"StaticText9",  StaticText, "",     {208, 224, 286, 17},       9, std::string(94, '-')},
        {"StaticText10", StaticText, "",     {16, 256, 59, 17},        10, "Teléfono:", Caption},
        {"StaticText11", StaticText, "",     {80, 280, 115, 17},       11, Text(Email)},
        {"StaticText12", StaticText, "",     {80, 256, 226, 17},       12,
         " (" + Text(AreaCode) + ") " + Telephone + " (admite mensages de texto)"},
        {"StaticText13", StaticText, "",     {16, 280, 42, 17},        13, "e-mail:", Caption},
        {"StaticText14", StaticText, "",     {16, 304, 56, 17},        14, "web site:", Caption},
        {"StaticText15", StaticText, "",     {80, 304, 192, 17},       15, Text(WebSite)},
        {"StaticText16", StaticText, "",     {368, 312, 199, 17},      16,
         Text(City) + ", sábado 12 de febrero de 2005."},
    },
    .PhonePortrait = &Form2PhonePortrait,
    .PhoneLandscape = &Form2PhoneLandscape,
};
