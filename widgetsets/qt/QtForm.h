// A form's window on Qt. The first form is the program's main window;
// every later one belongs to it and has no taskbar entry of its own, so
// the program keeps one entry and minimising the main window takes the
// others along (the components decide that; this class reports and obeys).
#pragma once

#include <QPoint>
#include <QWidget>

class QMenuBar;
class QScrollArea;
class QTimer;
class TForm;

class QtForm : public QWidget {
    Q_OBJECT

public:
    // owner: the main form's window, or none for the main form itself.
    QtForm(TForm& form, QWidget* owner);

    TForm& Form() const { return form_; }

    // The area below the menu bar that holds the controls (the client
    // area); with automatic scroll bars, the scrolled area, exactly as
    // large as the controls' extent.
    QWidget* ClientArea = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QMenuBar* MenuBar = nullptr;

    // The controls are all made: the window takes its final shape.
    void FormCreated();

    // A hidden form appears where it was last shown (the first time at its
    // designed place), then it is raised and activated.
    void Show();
    // The same, in the given state (Qt::WindowMinimized, Qt::WindowMaximized
    // or Qt::WindowNoState); used for the main form's first showing.
    void Show(Qt::WindowStates state);

    // The available area of the screen the form opens on, and what the
    // window adds around its client area: the frame once a window manager
    // has framed it (else the style's title bar and frame), and the menu bar.
    QRect WorkArea() const;
    QSize NonClientSize() const;

protected:
    // The outer size, frame included, that the form will have on the
    // screen when it is first shown.
    QSize OuterSizeWhenShown();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool IsMainForm() const;
    bool FixedBorder() const;
    QScrollArea* MakeScrollBox();
    void PlaceForShowing();
    // The designed place, moved in as far as needed for the whole window
    // to open inside the screen's available area.
    QPoint DesignedPlaceOnScreen();
    // Once a window manager has framed the window, the frame's size is
    // known: the first place is checked again with it.
    void KeepFramedInsideScreen();
    void KeepFixedSize();
    void TakeBackFixedSize();
    // A form with a designed outer size takes the frame off its client
    // area once the frame is known.
    void FitOuterSize();

    TForm& form_;
    bool shownBefore_ = false;
    bool frameCheckPending_ = false;
    bool outerSizeFitted_ = false;
    QPoint lastPosition_;
    QTimer* fixedSizeTimer_ = nullptr;
};
