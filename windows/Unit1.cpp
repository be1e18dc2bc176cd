#include "windows/Unit1.h"

#include "app/TApplication.h"

#include <QPalette>
#include <QVBoxLayout>

#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "app/Colors.h"
#include "conversion/Conversions.h"
#include "windows/AuthorParticulars.h"
#include "windows/MenuAccessKeys.h"
#include "windows/Unit2.h"

TForm1* Form1 = nullptr;

namespace {

// The designed character height of the window font, in pixels.
constexpr int WindowFontDesignHeight = 11;

void SetColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette colours = control->palette();
    colours.setColor(role, colour);
    control->setPalette(colours);
}

QFont OwnFont(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

TForm1::TForm1(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    SetDesignedPosition(148, 106);

    // The window font grows with the screen's resolution; the layout follows
    // when the text height changes with it.
    scale_ = FitWindowFontToScreen(this, WindowFontDesignHeight, logicalDpiY());

    CreateControls();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

template <class Text>
Text* TForm1::CreateText(QWidget* parent, const char* name, int left, int top,
                         const QString& caption)
{
    auto* text = new Text(parent);
    text->setObjectName(QLatin1String(name));
    text->move(scale_.Scale(left), scale_.Scale(top));
    text->SetCaption(caption);
    return text;
}

QLineEdit* TForm1::CreateEdit(QWidget* parent, const char* name, int left, int top,
                              const QColor& colour, const QString& text)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(scale_.Scale(QRect(left, top, 169, 21)));
    // An entry box takes any length of text.
    edit->setMaxLength(std::numeric_limits<int>::max());
    SetColour(edit, QPalette::Base, colour);
    edit->setText(text);
    return edit;
}

void TForm1::CreateControls()
{
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(scale_.Scale(DesignClientWidth), scale_.Scale(DesignClientHeight));

    // Children of one parent stack in creation order, later ones on top. The
    // band, the labels and the sign come first, so every windowed control
    // lies over them and Edit5 lies over GroupBox2.
    Shape1 = new TShape(ClientArea);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(scale_.Scale(QRect(8, 64, 529, 65)));
    Shape1->SetBrushColor(clInfoBk());
    Shape1->SetPenVisible(false);

    Label3 = CreateText<TLabel>(ClientArea, "Label3", 24, 328, QStringLiteral("RESULTADO: Módulo"));
    Label8 = CreateText<TLabel>(ClientArea, "Label8", 24, 368, QStringLiteral("RESULTADO: Ángulo"));
    Label6 = CreateText<TLabel>(ClientArea, "Label6", 272, 328,
                                QStringLiteral("RESULTADO: Coordenada X"));
    Label7 = CreateText<TLabel>(ClientArea, "Label7", 272, 368,
                                QStringLiteral("RESULTADO: Coordenada Y"));

    // The warning about the decimal separator, in green on the band.
    const QFont warningFont = scale_.Scale(OwnFont(QStringLiteral("Arial"), 13, true));
    Label9 = CreateText<TLabel>(ClientArea, "Label9", 16, 72, {});
    Label10 = CreateText<TLabel>(ClientArea, "Label10", 312, 96, {});
    for (TLabel* warning : {Label9, Label10}) {
        SetColour(warning, QPalette::Window, clInfoBk());
        SetColour(warning, QPalette::WindowText, clGreen);
        warning->setFont(warningFont);
    }
    Label9->SetCaption(QStringLiteral(
        "ATENCIÓN: Puede que tengas poblemas para introducir números con coma \" , \""));
    Label10->SetCaption(QStringLiteral("Si es así prueba con el punto \" . \" "));

    Image1 = new TImage(ClientArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(scale_.Scale(QRect(32, 88, 41, 41)));
    Image1->Picture()->LoadFromFile(QStringLiteral(":/resources/aviso.bmp"));
    // White is left undrawn, so the sign sits on the band.
    Image1->SetTransparent(true);

    GroupBox1 = new QGroupBox(QStringLiteral("RECTANGULAR  ---->  POLAR"), ClientArea);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(scale_.Scale(QRect(16, 144, 225, 169)));
    // This group box has a colour of its own, the same button face.
    SetColour(GroupBox1, QPalette::Window, clBtnFace());
    GroupBox1->setAutoFillBackground(true);

    Label1 = CreateText<TLabel>(GroupBox1, "Label1", 16, 24, QStringLiteral("Ingrese coordenada  X"));
    Label2 = CreateText<TLabel>(GroupBox1, "Label2", 16, 72, QStringLiteral("Ingrese coordenada  Y"));

    Button1 = new TButton(GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(scale_.Scale(QRect(16, 128, 201, 25)));
    Button1->setText(QStringLiteral("Convertir RECTANGULAR --> POLAR"));
    connect(Button1, &QPushButton::clicked, this, TApplication::Guarded([this] { Button1Click(Button1); }));

    Edit1 = CreateEdit(GroupBox1, "Edit1", 16, 40, clYellow, QStringLiteral("7,07106781186548"));
    Edit2 = CreateEdit(GroupBox1, "Edit2", 16, 88, clYellow, QStringLiteral("7,07106781186548"));

    GroupBox2 = new QGroupBox(QStringLiteral("POLAR ---->  RECTANGULAR "), ClientArea);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(scale_.Scale(QRect(264, 144, 225, 169)));
    GroupBox2->setAutoFillBackground(true);

    Label4 = CreateText<TLabel>(GroupBox2, "Label4", 16, 24, QStringLiteral("Ingrese Módulo"));
    Label5 = CreateText<TLabel>(GroupBox2, "Label5", 16, 72, QStringLiteral("Ingrese Ángulo"));

    Button2 = new TButton(GroupBox2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(scale_.Scale(QRect(16, 128, 201, 25)));
    Button2->setText(QStringLiteral("Convertir POLAR --> RECTANGULAR"));
    connect(Button2, &QPushButton::clicked, this, TApplication::Guarded([this] { Button2Click(Button2); }));

    Edit6 = CreateEdit(GroupBox2, "Edit6", 16, 88, clAqua, QStringLiteral("45,00"));
    Edit3 = CreateEdit(ClientArea, "Edit3", 24, 344, clYellow, {});
    Edit4 = CreateEdit(ClientArea, "Edit4", 24, 384, clYellow, {});
    // The modulus box belongs to the window, not to GroupBox2, but sits in
    // that group's frame where its first entry box would be.
    Edit5 = CreateEdit(ClientArea, "Edit5", 280, 184, clAqua, QStringLiteral("10"));
    Edit7 = CreateEdit(ClientArea, "Edit7", 272, 344, clAqua, {});
    Edit8 = CreateEdit(ClientArea, "Edit8", 272, 384, clAqua, {});

    StaticText1 = CreateText<TStaticText>(ClientArea, "StaticText1", 200, 0,
                                          QStringLiteral("¡ Bienvenido !"));
    StaticText1->setFont(scale_.Scale(OwnFont(QStringLiteral("MS Sans Serif"), 16, true)));
    SetColour(StaticText1, QPalette::WindowText, clWindowText());
    StaticText2 = CreateText<TStaticText>(
        ClientArea, "StaticText2", 72, 24,
        QStringLiteral("Con este programa podrás cambiar datos de RECTANGULAR a POLAR y viceversa."));
    StaticText3 = CreateText<TStaticText>(
        ClientArea, "StaticText3", 96, 40,
        QStringLiteral("Espero que te sea útil. Cualquier duda, escríbeme: "));
    StaticText4 = CreateText<TStaticText>(ClientArea, "StaticText4", 344, 40,
                                          QString::fromUtf8(author::Email));
    StaticText4->setFont(scale_.Scale(OwnFont(QStringLiteral("MS Sans Serif"), 11, true)));
    SetColour(StaticText4, QPalette::WindowText, clTeal);

    // Each entry box is announced by the label that heads it.
    const std::pair<TLabel*, QLineEdit*> heads[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label8, Edit4},
        {Label4, Edit5}, {Label5, Edit6}, {Label6, Edit7}, {Label7, Edit8},
    };
    for (const auto& [label, edit] : heads) {
        label->setBuddy(edit);
        edit->setAccessibleName(label->text());
    }

    CreateMenu();
    SetTabOrder();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    // Maximised, the client area keeps its place at the top left.
    layout->addWidget(ClientArea, 0, Qt::AlignLeft | Qt::AlignTop);
    // A fixed border: the window is as large as its menu bar and client
    // area, its smallest size; only maximising makes it larger.
    SetBorderStyle(bsSingle);
}

void TForm1::CreateMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar belongs to the window, also where the desktop offers a
    // global one.
    MainMenu1->setNativeMenuBar(false);

    const QStringList bar = CaptionsWithAccessKeys({QStringLiteral("Archivo"),
                                                    QStringLiteral("Información")});
    Archivo1 = MainMenu1->addMenu(bar[0]);
    Archivo1->setObjectName(QStringLiteral("Archivo1"));
    Salir1 = Archivo1->addAction(CaptionsWithAccessKeys({QStringLiteral("Salir")})[0]);
    Salir1->setObjectName(QStringLiteral("Salir1"));
    connect(Salir1, &QAction::triggered, this, TApplication::Guarded([this] { Salir1Click(Salir1); }));

    Informacin1 = MainMenu1->addMenu(bar[1]);
    Informacin1->setObjectName(QStringLiteral("Informacin1"));
    DatosdelAutordelPrograma1 = Informacin1->addAction(
        CaptionsWithAccessKeys({QStringLiteral("Datos del Autor del Programa")})[0]);
    DatosdelAutordelPrograma1->setObjectName(QStringLiteral("DatosdelAutordelPrograma1"));
    connect(DatosdelAutordelPrograma1, &QAction::triggered, this, TApplication::Guarded([this] {
                DatosdelAutordelPrograma1Click(DatosdelAutordelPrograma1);
            }));
}

void TForm1::SetTabOrder()
{
    // The window's own controls in their order, each group box followed at
    // once by its own: so Edit5, although it sits in GroupBox2, comes after
    // Edit4. Qt closes the cycle from Edit8 back to Button1.
    QWidget* const cycle[] = {Button1, Edit1, Edit2, Button2, Edit6,
                              Edit3,   Edit4, Edit5, Edit7,   Edit8};
    for (size_t i = 1; i < std::size(cycle); ++i)
        QWidget::setTabOrder(cycle[i - 1], cycle[i]);
    // The first control of the cycle has the focus when the window first
    // becomes active.
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button1Click(QObject*)
{
    std::string modulo;
    std::string angulo;
    conversor::ConvertirRectangularAPolar(Edit1->text().toStdString(), Edit2->text().toStdString(),
                                          modulo, angulo);
    Edit3->setText(ToQString(modulo));
    Edit4->setText(ToQString(angulo));
}

void TForm1::Button2Click(QObject*)
{
    std::string x;
    std::string y;
    conversor::ConvertirPolarARectangular(Edit5->text().toStdString(), Edit6->text().toStdString(),
                                          x, y);
    Edit7->setText(ToQString(x));
    Edit8->setText(ToQString(y));
}

void TForm1::Salir1Click(QObject*)
{
    Close();
}

void TForm1::DatosdelAutordelPrograma1Click(QObject*)
{
    Form2->Show();
}
