// The main window: two conversions, rectangular to polar and back, each
// with two entry boxes and a button in a group box, and four result boxes.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "app/TForm.h"
#include "pictures/TImage.h"
#include "windows/DesignScaling.h"
#include "windows/TButton.h"
#include "windows/TShape.h"
#include "windows/TLabel.h"
#include "windows/TStaticText.h"

class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // The components, in their order of declaration.
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TStaticText* StaticText2 = nullptr;
    TStaticText* StaticText3 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Archivo1 = nullptr;
    QAction* Salir1 = nullptr;
    QMenu* Informacin1 = nullptr;
    QAction* DatosdelAutordelPrograma1 = nullptr;
    TStaticText* StaticText4 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TShape* Shape1 = nullptr;
    TImage* Image1 = nullptr;

    // The area below the menu bar that holds the controls (the client area).
    QWidget* ClientArea = nullptr;

    // The scale the layout was made at for this screen.
    const TDesignScale& DesignScale() const { return scale_; }

    // The client area's designed size.
    static constexpr int DesignClientWidth = 541;
    static constexpr int DesignClientHeight = 411;

public slots:
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Salir1Click(QObject* Sender);
    void DatosdelAutordelPrograma1Click(QObject* Sender);

private:
    void CreateControls();
    void CreateMenu();
    void SetTabOrder();

    QLineEdit* CreateEdit(QWidget* parent, const char* name, int left, int top,
                          const QColor& colour, const QString& text);
    template <class Text>
    Text* CreateText(QWidget* parent, const char* name, int left, int top, const QString& caption);

    TDesignScale scale_;
};

extern TForm1* Form1;
