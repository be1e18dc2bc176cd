#include "windows/Unit2.h"

#include "app/TApplication.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "windows/AuthorParticulars.h"

TForm2* Form2 = nullptr;

namespace {

constexpr int WindowFontDesignHeight = 11;

QFont CardFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TForm2::TForm2(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    SetDesignedPosition(109, 109);

    scale_ = FitWindowFontToScreen(this, WindowFontDesignHeight, logicalDpiY());

    CreateControls();

    // Until the window manager has framed the window, the frame is not
    // known: the outer size is fitted when the window is first shown.
    resize(DesignWidth, DesignHeight);
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

TStaticText* TForm2::CreateText(const char* name, int left, int top, const QFont& font,
                                const QString& caption)
{
    auto* text = new TStaticText(ClientArea);
    text->setObjectName(QLatin1String(name));
    text->move(scale_.Scale(left), scale_.Scale(top));
    text->setFont(font);
    text->SetCaption(caption);
    return text;
}

void TForm2::CreateControls()
{
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Window);

    ClientArea = new QWidget;
    ClientArea->setObjectName(QStringLiteral("ClientArea"));

    const QFont heading = scale_.Scale(CardFont(16, true));
    const QFont body = scale_.Scale(CardFont(13, false));
    const QFont label = scale_.Scale(CardFont(11, true));
    const QFont window = font();

    Image1 = new TImage(ClientArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(scale_.Scale(QRect(480, 0, 129, 129)));
    // Only the header is read here; the photograph is decoded when the
    // window is first painted.
    Image1->Picture()->LoadFromFile(QStringLiteral(":/resources/retrato.jpg"));
    // What a screen reader says for the photograph.
    Image1->setAccessibleName(QStringLiteral("Retrato del autor"));

    StaticText1 = CreateText("StaticText1", 184, 16, heading, Text(author::TitleAndName));
    StaticText2 = CreateText("StaticText2", 16, 64, body,
                             QStringLiteral("Profesor  Escuela: ") + Text(author::School));
    StaticText3 = CreateText("StaticText3", 16, 112, body,
                             QStringLiteral("Becario Doctoral: ") + Text(author::Laboratory));

    Button1 = new TButton(ClientArea);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(scale_.Scale(QRect(360, 264, 161, 33)));
    Button1->setText(QStringLiteral("Cerrar y Regresar al Programa"));
    connect(Button1, &QPushButton::clicked, this, TApplication::Guarded([this] { Button1Click(Button1); }));

    StaticText4 = CreateText("StaticText4", 64, 200, body,
                             QStringLiteral("Institución Otorgate: ")
                                 + Text(author::InstitutionAbbreviation) + QStringLiteral(" (")
                                 + Text(author::InstitutionName) + QStringLiteral(" )"));
    StaticText5 = CreateText("StaticText5", 64, 176, body,
                             QStringLiteral("Tema de Tesis: ") + Text(author::Thesis));
    StaticText6 = CreateText("StaticText6", 64, 152, body,
                             Text(author::Faculty) + QStringLiteral(" - ")
                                 + Text(author::University) + QStringLiteral(" - ")
                                 + Text(author::City));
    StaticText7 = CreateText("StaticText7", 64, 128, body, Text(author::Programme));
    StaticText8 = CreateText("StaticText8", 72, 80, body,
                             QStringLiteral("Areas: Fisica I y Matemática Aplicada"));
    StaticText9 = CreateText("StaticText9", 208, 224, window, QString(94, u'-'));
    StaticText10 = CreateText("StaticText10", 16, 256, label, QStringLiteral("Teléfono:"));
    StaticText11 = CreateText("StaticText11", 80, 280, window, Text(author::Email));
    StaticText12 = CreateText("StaticText12", 80, 256, window,
                              QStringLiteral(" (") + Text(author::AreaCode) + QStringLiteral(") ")
                                  + Text(author::Telephone)
                                  + QStringLiteral(" (admite mensages de texto)"));
    StaticText13 = CreateText("StaticText13", 16, 280, label, QStringLiteral("e-mail:"));
    StaticText14 = CreateText("StaticText14", 16, 304, label, QStringLiteral("web site:"));
    StaticText15 = CreateText("StaticText15", 80, 304, window, Text(author::WebSite));
    StaticText16 = CreateText("StaticText16", 368, 312, window,
                              Text(author::City) + QStringLiteral(", sábado 12 de febrero de 2005."));

    // The scrolled area reaches exactly to the farthest right and bottom
    // edges of the controls.
    QRect extent;
    for (QWidget* child : ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    ClientArea->resize(extent.right() + 1, extent.bottom() + 1);
    ScrollBox->setWidget(ClientArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);
}

void TForm2::Button1Click(QObject*)
{
    Close();
}

void TForm2::FitOuterSize()
{
    // The designed size is the outer one: take the frame off once it is
    // known. Without a window manager there is no frame and nothing changes.
    if (outerSizeFitted_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    outerSizeFitted_ = true;
    resize(QSize(DesignWidth, DesignHeight) - frame);
}

void TForm2::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!outerSizeFitted_)
        QTimer::singleShot(0, this, &TForm2::FitOuterSize);
}

bool TForm2::event(QEvent* event)
{
    // By the time the window is activated the window manager has framed it.
    if (event->type() == QEvent::WindowActivate)
        FitOuterSize();
    return TForm::event(event);
}
