#include "app/TForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "app/Colors.h"
#include "app/ScreenPlacement.h"
#include "app/TApplication.h"

namespace {

// A form without an owner of its own belongs to the main form, if there is
// one already: a transient window with no taskbar entry of its own.
QWidget* OwnerFor(QWidget* owner)
{
    if (owner)
        return owner->window();
    return Application ? Application->MainForm() : nullptr;
}

}  // namespace

TForm::TForm(QWidget* owner)
    : QWidget(OwnerFor(owner), Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, clBtnFace());
    colours.setColor(QPalette::WindowText, clWindowText());
    setPalette(colours);
    setAutoFillBackground(true);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    if (Application)
        Application->RegisterForm(this);
}

TForm::~TForm()
{
    if (Application)
        Application->UnregisterForm(this);
}

bool TForm::IsMainForm() const
{
    return Application && Application->MainForm() == this;
}

void TForm::SetDesignedPosition(int left, int top)
{
    designedPosition_ = QPoint(left, top);
    hasDesignedPosition_ = true;
}

void TForm::PlaceForShowing()
{
    // For a top-level window move() places the outer frame, title bar
    // included, which is what the designed position names.
    if (!shownBefore_) {
        if (hasDesignedPosition_)
            move(DesignedPlaceOnScreen());
        shownBefore_ = true;
    } else {
        move(lastPosition_);
    }
}

QSize TForm::OuterSizeWhenShown()
{
    // The window's final size is known once its layout has run; the frame
    // only once a window manager has framed it (counted when known).
    if (layout())
        layout()->activate();
    QSize outer = size();
    if (const QWindow* handle = windowHandle()) {
        const QMargins frame = handle->frameMargins();
        outer += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return outer;
}

QPoint TForm::DesignedPlaceOnScreen()
{
    const QSize outer = OuterSizeWhenShown();
    const QScreen* target = QGuiApplication::screenAt(designedPosition_);
    if (!target)
        target = screen();
    return target ? KeptInside(designedPosition_, outer, target->availableGeometry(),
                               target->devicePixelRatio())
                  : designedPosition_;
}

void TForm::Show()
{
    if (!isVisible()) {
        PlaceForShowing();
        show();
    } else if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    raise();
    activateWindow();
}

void TForm::Show(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized) {
        if (!isVisible())
            PlaceForShowing();
        showMinimized();
    } else if (state & Qt::WindowMaximized) {
        if (!isVisible())
            PlaceForShowing();
        showMaximized();
        raise();
        activateWindow();
    } else {
        Show();
    }
}

bool TForm::Close()
{
    return close();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Nothing is asked: the close always goes ahead.
    event->accept();
    if (IsMainForm()) {
        Application->Terminate();
        return;
    }
    // Any other form is only hidden; the main form takes over if this one
    // was active.
    const bool wasActive = isActiveWindow();
    hide();
    TForm* main = Application ? Application->MainForm() : nullptr;
    // Asked of the window itself: while this transient form holds the focus
    // the main form counts as active already, and activateWindow() would
    // do nothing.
    if (wasActive && main && main->isVisible() && main->windowHandle())
        main->windowHandle()->requestActivate();
}

void TForm::hideEvent(QHideEvent* event)
{
    // Remembered for the next showing; a minimised window keeps its place.
    if (!isMinimized())
        lastPosition_ = pos();
    QWidget::hideEvent(event);
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && IsMainForm()) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState() & Qt::WindowMinimized;
        const bool is = windowState() & Qt::WindowMinimized;
        if (was != is)
            Application->MainFormMinimized(is);
    }
    QWidget::changeEvent(event);
}
