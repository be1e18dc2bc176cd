// A program window. The first form created is the application's main form;
// every later one is a transient window owned by it, so the program keeps
// one taskbar entry and minimising the main form takes the others along.
#pragma once

#include <QPoint>
#include <QWidget>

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

protected:
    // The outer size, frame included, that the form will have on the
    // screen when it is first shown.
    virtual QSize OuterSizeWhenShown();

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlaceForShowing();
    // The designed place, moved in as far as needed for the whole window
    // to open inside the screen's available area.
    QPoint DesignedPlaceOnScreen();

    QPoint designedPosition_;
    bool hasDesignedPosition_ = false;
    bool shownBefore_ = false;
    QPoint lastPosition_;
};
