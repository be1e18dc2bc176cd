#include "app/TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/Colors.h"
#include "app/ScreenPlacement.h"
#include "app/TApplication.h"
#include "app/X11Hints.h"

namespace {

// A form without an owner of its own belongs to the main form, if there is
// one already.
QWidget* OwnerFor(QWidget* owner)
{
    if (owner)
        return owner->window();
    return Application ? Application->MainForm() : nullptr;
}

// A program window is a frame to a screen reader; Qt reports a plain widget
// window as a filler.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallFormAccessibility()
{
    QAccessible::installFactory(FormAccessible);
}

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
        // The size is settled first: a window whose size still changes
        // while it is being shown is placed by its client area instead.
        ensurePolished();
        if (layout())
            layout()->activate();
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        if (hasDesignedPosition_) {
            move(DesignedPlaceOnScreen());
            frameCheckPending_ = true;
        }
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

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (frameCheckPending_)
        KeepFramedInsideScreen();
}

void TForm::KeepFramedInsideScreen()
{
    // Only an X11 window manager frames a window after it was placed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        frameCheckPending_ = false;
        return;
    }
    const QWindow* handle = windowHandle();
    if (!handle || handle->frameMargins().isNull())
        return;  // not framed (yet, or ever: no window manager)
    frameCheckPending_ = false;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QScreen* target = screen();
    if (!target)
        return;
    const QRect frame = frameGeometry();
    const QPoint shift = KeptInside(frame.topLeft(), frame.size(), target->availableGeometry(),
                                    target->devicePixelRatio())
                         - frame.topLeft();
    if (!shift.isNull())
        move(pos() + shift);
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

void TForm::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped: the window manager reads these
    // when it maps it.
    if (!IsMainForm())
        SetSkipTaskbar(this);
    if (windowState() & Qt::WindowMinimized)
        SetStartIconic(this);
    QWidget::showEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (borderStyle_ == bsSingle)
        KeepFixedSize();
}

void TForm::KeepFixedSize()
{
    // Several window managers offer maximising only to windows they may
    // resize, so the fixed border leaves the window resizable for them and
    // takes back any other size here, once the window manager has told its
    // state. Maximised, the window covers the screen; the controls keep
    // their places at the top left.
    if (!fixedSizeTimer_) {
        fixedSizeTimer_ = new QTimer(this);
        fixedSizeTimer_->setSingleShot(true);
        connect(fixedSizeTimer_, &QTimer::timeout, this, &TForm::TakeBackFixedSize);
    }
    fixedSizeTimer_->start(0);
}

void TForm::TakeBackFixedSize()
{
    const Qt::WindowStates free = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (!isVisible() || (windowState() & free) || minimumSize().isEmpty()
        || size() == minimumSize())
        return;
    // While the user still drags the frame the window manager ignores the
    // request, so it waits until the button is let go.
    if (PointerButtonDown()) {
        fixedSizeTimer_->start(100);
        return;
    }
    resize(minimumSize());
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
    if (event->type() == QEvent::ActivationChange && QApplication::activeWindow() == this
        && Application)
        Application->FormActivated(this);
    if (event->type() == QEvent::WindowStateChange && IsMainForm()) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState() & Qt::WindowMinimized;
        const bool is = windowState() & Qt::WindowMinimized;
        if (was != is)
            Application->MainFormMinimized(is);
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Without a taskbar entry of its own, a form minimised alone would
        // be lost: the whole program is minimised instead, and this form
        // comes back with the main form.
        QTimer::singleShot(0, this, [this] {
            TForm* main = Application ? Application->MainForm() : nullptr;
            if (!main || !isMinimized())
                return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            main->showMinimized();
        });
    }
    QWidget::changeEvent(event);
}
