// The author window: the author's particulars as a card of static texts,
// the portrait at the top right, and a button that closes the window.
#pragma once

#include <QScrollArea>

#include "app/TForm.h"
#include "pictures/TImage.h"
#include "windows/DesignScaling.h"
#include "windows/TButton.h"
#include "windows/TStaticText.h"

class TForm2 : public TForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* owner = nullptr);
    ~TForm2() override;

    // The components, in their order of creation.
    TImage* Image1 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TStaticText* StaticText2 = nullptr;
    TStaticText* StaticText3 = nullptr;
    TButton* Button1 = nullptr;
    TStaticText* StaticText4 = nullptr;
    TStaticText* StaticText5 = nullptr;
    TStaticText* StaticText6 = nullptr;
    TStaticText* StaticText7 = nullptr;
    TStaticText* StaticText8 = nullptr;
    TStaticText* StaticText9 = nullptr;
    TStaticText* StaticText10 = nullptr;
    TStaticText* StaticText11 = nullptr;
    TStaticText* StaticText12 = nullptr;
    TStaticText* StaticText13 = nullptr;
    TStaticText* StaticText14 = nullptr;
    TStaticText* StaticText15 = nullptr;
    TStaticText* StaticText16 = nullptr;

    // Scroll bars appear when the window is smaller than the controls'
    // extent; ClientArea, the scrolled area, is exactly that extent.
    QScrollArea* ScrollBox = nullptr;
    QWidget* ClientArea = nullptr;

    const TDesignScale& DesignScale() const { return scale_; }

    // The designed outer size, frame and title bar included.
    static constexpr int DesignWidth = 625;
    static constexpr int DesignHeight = 370;

public slots:
    void Button1Click(QObject* Sender);

protected:
    // The designed outer size: the client area is fitted to it once framed.
    QSize OuterSizeWhenShown() override { return {DesignWidth, DesignHeight}; }
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateControls();
    TStaticText* CreateText(const char* name, int left, int top, const QFont& font,
                            const QString& caption);
    void FitOuterSize();

    TDesignScale scale_;
    bool outerSizeFitted_ = false;
};

extern TForm2* Form2;
