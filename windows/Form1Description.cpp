// The main window as data, at 96 pixels per inch. Controls are listed in
// their order of creation: children of one parent stack in that order,
// later ones on top, so every windowed control lies over the band, the
// labels and the sign, and Edit5 lies over GroupBox2.
#include "windows/AuthorParticulars.h"
#include "windows/Unit1.h"

namespace {

using enum TControlClass;

// The warning about the decimal separator, in green on the band.
const TControlLook Warning{.Color = clInfoBk, .Font = TFont{"Arial", 13, true, clGreen}};

}  // namespace

const TFormDescription Form1Description{
    .Name = "Form1",
    .Caption = "Form1",
    .Left = 148,
    .Top = 106,
    .ClientWidth = 541,
    .ClientHeight = 411,
    .Width = 0,
    .Height = 0,
    .BorderStyle = bsSingle,
    .AutoScroll = false,
    .Font = {"MS Sans Serif", 11, false, clWindowText},
    .Controls = {
        // name          class        parent       left, top, width, height   tab  text
        {"Shape1",       Shape,       "",          {8, 64, 529, 65},          -1, "",
         {.BrushColor = clInfoBk, .PenVisible = false}},
        {"Label3",       Label,       "",          {24, 328, 107, 13},        -1, "RESULTADO: Módulo",
         {.Heads = "Edit3"}},
        {"Label8",       Label,       "",          {24, 368, 105, 13},        -1, "RESULTADO: Ángulo",
         {.Heads = "Edit4"}},
        {"Label6",       Label,       "",          {272, 328, 140, 13},       -1, "RESULTADO: Coordenada X",
         {.Heads = "Edit7"}},
        {"Label7",       Label,       "",          {272, 368, 140, 13},       -1, "RESULTADO: Coordenada Y",
         {.Heads = "Edit8"}},
        {"Label9",       Label,       "",          {16, 72, 506, 16},         -1,
         "ATENCIÓN: Puede que tengas poblemas para introducir números con coma \" , \"", Warning},
        {"Label10",      Label,       "",          {312, 96, 217, 16},        -1,
         "Si es así prueba con el punto \" . \" ", Warning},
        // White is left undrawn, so the sign sits on the band.
        {"Image1",       Image,       "",          {32, 88, 41, 41},          -1, "",
         {.Picture = "aviso.bmp", .Transparent = true}},
        // This group box has a colour of its own, the same button face.
        {"GroupBox1",    GroupBox,    "",          {16, 144, 225, 169},        0, "RECTANGULAR  ---->  POLAR",
         {.Color = clBtnFace}},
        {"Label1",       Label,       "GroupBox1", {16, 24, 108, 13},         -1, "Ingrese coordenada  X",
         {.Heads = "Edit1"}},
        {"Label2",       Label,       "GroupBox1", {16, 72, 108, 13},         -1, "Ingrese coordenada  Y",
         {.Heads = "Edit2"}},
        {"Button1",      Button,      "GroupBox1", {16, 128, 201, 25},         0, "Convertir RECTANGULAR --> POLAR",
         {.OnClick = "Button1Click"}},
        {"Edit1",        Edit,        "GroupBox1", {16, 40, 169, 21},          1, "7,07106781186548",
         {.Color = clYellow, .Keyboard = TEditKeyboard::Decimal}},
        {"Edit2",        Edit,        "GroupBox1", {16, 88, 169, 21},          2, "7,07106781186548",
         {.Color = clYellow, .Keyboard = TEditKeyboard::Decimal}},
        {"GroupBox2",    GroupBox,    "",          {264, 144, 225, 169},       1, "POLAR ---->  RECTANGULAR "},
        {"Label4",       Label,       "GroupBox2", {16, 24, 73, 13},          -1, "Ingrese Módulo",
         {.Heads = "Edit5"}},
        {"Label5",       Label,       "GroupBox2", {16, 72, 71, 13},          -1, "Ingrese Ángulo",
         {.Heads = "Edit6"}},
        {"Button2",      Button,      "GroupBox2", {16, 128, 201, 25},         0, "Convertir POLAR --> RECTANGULAR",
         {.OnClick = "Button2Click"}},
        {"Edit6",        Edit,        "GroupBox2", {16, 88, 169, 21},          1, "45,00",
         {.Color = clAqua, .Keyboard = TEditKeyboard::Decimal}},
        {"Edit3",        Edit,        "",          {24, 344, 169, 21},         2, "",
         {.Color = clYellow, .Keyboard = TEditKeyboard::Decimal}},
        {"Edit4",        Edit,        "",          {24, 384, 169, 21},         3, "",
         {.Color = clYellow, .Keyboard = TEditKeyboard::Decimal}},
        // The modulus box belongs to the window, not to GroupBox2, but sits
        // in that group's frame where its first entry box would be; in the
        // tab order it comes after Edit4.
        {"Edit5",        Edit,        "",          {280, 184, 169, 21},        4, "10",
         {.Color = clAqua, .Keyboard = TEditKeyboard::Decimal}},
        {"Edit7",        Edit,        "",          {272, 344, 169, 21},        5, "",
         {.Color = clAqua, .Keyboard = TEditKeyboard::Decimal}},
        {"Edit8",        Edit,        "",          {272, 384, 169, 21},        6, "",
         {.Color = clAqua, .Keyboard = TEditKeyboard::Decimal}},
        {"StaticText1",  StaticText,  "",          {200, 0, 113, 24},          7, "¡ Bienvenido !",
         {.Font = TFont{"MS Sans Serif", 16, true, clWindowText}}},
        {"StaticText2",  StaticText,  "",          {72, 24, 404, 17},          8,
         "Con este programa podrás cambiar datos de RECTANGULAR a POLAR y viceversa."},
        {"StaticText3",  StaticText,  "",          {96, 40, 245, 17},          9,
         "Espero que te sea útil. Cualquier duda, escríbeme: "},
        // Continues the line of StaticText3.
        {"StaticText4",  StaticText,  "",          {344, 40, 136, 17},        10, author::Email,
         {.Font = TFont{"MS Sans Serif", 11, true, clTeal}, .Continues = "StaticText3"}},
    },
    .MenuName = "MainMenu1",
    .Menu = {
        {"Archivo1", "Archivo", nullptr, {{"Salir1", "Salir", "Salir1Click"}}},
        {"Informacin1", "Información", nullptr,
         {{"DatosdelAutordelPrograma1", "Datos del Autor del Programa", "DatosdelAutordelPrograma1Click"}}},
    },
    .PhonePortrait = &Form1PhonePortrait,
    .PhoneLandscape = &Form1PhoneLandscape,
};
