// A program window. The first form created is the application's main form;
// every later one is owned by it and has no taskbar entry of its own, so
// the program keeps one entry and minimising the main form takes the
// others along.
#pragma once

#include <QPoint>
#include <QWidget>

class QTimer;

// bsSizeable: a sizing frame; bsSingle: a fixed border that cannot be
// dragged to another size but still maximises.
enum TFormBorderStyle { bsSizeable, bsSingle };

// Makes every form report itself to accessibility tools as a frame (a
// window); the application object installs it.
void InstallFormAccessibility();

class TForm : public QWidget {
    Q_OBJECT

public:
    // owner: the window this one belongs to; by default the main form, or
    // none when this is the first form.
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // A hidden form appears where it was last shown (the first time at its
    // designed place), then it is raised and activated.
    void Show();
    // The same, in the given state (Qt::WindowMinimized, Qt::WindowMaximized
    // or Qt::WindowNoState); used for the main form's first showing.
    void Show(Qt::WindowStates state);

    // The main form ends the program; any other form is only hidden.
    // Returns whether the form was closed.
    bool Close();

    // Outer top-left corner on the screen, frame included, used at the
    // first showing.
    void SetDesignedPosition(int left, int top);
    bool IsMainForm() const;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }

protected:
    // The outer size, frame included, that the form will have on the
    // screen when it is first shown.
    virtual QSize OuterSizeWhenShown();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void PlaceForShowing();
    // The designed place, moved in as far as needed for the whole window
    // to open inside the screen's available area.
    QPoint DesignedPlaceOnScreen();
    // Once a window manager has framed the window, the frame's size is
    // known: the first place is checked again with it.
    void KeepFramedInsideScreen();
    void KeepFixedSize();
    void TakeBackFixedSize();

    QPoint designedPosition_;
    bool hasDesignedPosition_ = false;
    bool shownBefore_ = false;
    bool frameCheckPending_ = false;
    QPoint lastPosition_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    QTimer* fixedSizeTimer_ = nullptr;
};
