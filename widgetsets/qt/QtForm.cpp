#include "widgetsets/qt/QtForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "components/Forms.h"
#include "widgetsets/qt/Colors.h"
#include "widgetsets/qt/ScreenPlacement.h"
#include "widgetsets/qt/X11Hints.h"

QtForm::QtForm(TForm& form, QWidget* owner) : QWidget(owner, Qt::Window), form_(form)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QString::fromStdString(form.Name()));
    setWindowTitle(QString::fromStdString(form.Caption()));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, SystemBtnFace());
    colours.setColor(QPalette::WindowText, SystemWindowText());
    setPalette(colours);
    setAutoFillBackground(true);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    if (form.AutoScroll()) {
        ScrollBox = MakeScrollBox();
        // In the scroll box from the start, so that the controls made in
        // it take the window's font and colours.
        ClientArea = new QWidget;
        ScrollBox->setWidget(ClientArea);
    } else {
        ClientArea = new QWidget(this);
    }
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
}

QScrollArea* QtForm::MakeScrollBox()
{
    // Scroll bars appear when the window is smaller than the controls'
    // extent.
    auto* box = new QScrollArea(this);
    box->setObjectName(QStringLiteral("ScrollBox"));
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setWidgetResizable(false);
    box->setBackgroundRole(QPalette::Window);
    return box;
}

bool QtForm::IsMainForm() const
{
    return form_.IsMainForm();
}

bool QtForm::FixedBorder() const
{
    return form_.BorderStyle() == bsSingle;
}

QRect QtForm::WorkArea() const
{
    const QScreen* target = QGuiApplication::screenAt(QPoint(form_.DesignedLeft(), form_.DesignedTop()));
    if (!target)
        target = screen();
    return target ? target->availableGeometry() : QRect();
}

QSize QtForm::NonClientSize() const
{
    QMargins frame;
    if (const QWindow* handle = windowHandle())
        frame = handle->frameMargins();
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QMargins(border, border + title, border, border);
    }
    const int menu = MenuBar ? MenuBar->sizeHint().height() : 0;
    return {frame.left() + frame.right(), frame.top() + frame.bottom() + menu};
}

void QtForm::FormCreated()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (MenuBar)
        layout->setMenuBar(MenuBar);
    if (form_.AutoScroll() && !ScrollBox) {
        // The form found the screen too small for it once read.
        ScrollBox = MakeScrollBox();
        ScrollBox->setWidget(ClientArea);
    }
    if (ScrollBox) {
        // The scrolled area reaches exactly to the farthest right and
        // bottom edges of the controls, or of the client area.
        const TSize extent = form_.ScrollExtent();
        ClientArea->resize(extent.Width, extent.Height);
        layout->addWidget(ScrollBox);
        // A fixed border keeps the size it was given, not the scroll box's
        // small least size.
        if (FixedBorder())
            setMinimumSize(form_.OuterWidth(), form_.OuterHeight());
    } else {
        ClientArea->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
        // Maximised, the client area keeps its place at the top left.
        layout->addWidget(ClientArea, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    // Until the window manager has framed the window, the frame is not
    // known: a designed outer size is fitted when the window is first
    // shown. Otherwise the window is as large as its menu bar and client
    // area, its smallest size; with a fixed border only maximising makes
    // it larger.
    if (form_.OuterWidth() > 0)
        resize(form_.OuterWidth(), form_.OuterHeight());
}

void QtForm::PlaceForShowing()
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
        // Where the platform knows the frame when the window is made, the
        // native window is made before it is placed, so that the frame
        // counts in the outer size. Not on X11: there the window manager
        // frames the window once it is mapped (the place is checked again
        // then), and a window made early would be mapped in the normal
        // state when it is to start minimised.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            create();
        move(DesignedPlaceOnScreen());
        frameCheckPending_ = true;
        shownBefore_ = true;
    } else {
        move(lastPosition_);
    }
}

QSize QtForm::OuterSizeWhenShown()
{
    if (form_.OuterWidth() > 0)
        return {form_.OuterWidth(), form_.OuterHeight()};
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

QPoint QtForm::DesignedPlaceOnScreen()
{
    const QPoint designed(form_.DesignedLeft(), form_.DesignedTop());
    const QSize outer = OuterSizeWhenShown();
    const QScreen* target = QGuiApplication::screenAt(designed);
    if (!target)
        target = screen();
    return target ? KeptInside(designed, outer, target->availableGeometry(),
                               target->devicePixelRatio())
                  : designed;
}

void QtForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (frameCheckPending_)
        KeepFramedInsideScreen();
}

void QtForm::KeepFramedInsideScreen()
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

void QtForm::Show()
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

void QtForm::Show(Qt::WindowStates state)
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

void QtForm::closeEvent(QCloseEvent* event)
{
    // The close rule is the form's: nothing is asked, and the close always
    // goes ahead.
    event->accept();
    form_.CloseRequested();
}

void QtForm::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped: the window manager reads these
    // when it maps it.
    if (!IsMainForm())
        SetSkipTaskbar(this);
    if (windowState() & Qt::WindowMinimized)
        SetStartIconic(this);
    QWidget::showEvent(event);
    if (form_.OuterWidth() > 0 && !outerSizeFitted_)
        QTimer::singleShot(0, this, &QtForm::FitOuterSize);
}

void QtForm::FitOuterSize()
{
    // The designed size is the outer one: take the frame off once it is
    // known. Without a window manager there is no frame and nothing changes.
    if (outerSizeFitted_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    outerSizeFitted_ = true;
    const QSize inner = QSize(form_.OuterWidth(), form_.OuterHeight()) - frame;
    if (FixedBorder())
        setMinimumSize(inner);
    resize(inner);
}

bool QtForm::event(QEvent* event)
{
    // By the time the window is activated the window manager has framed it.
    if (event->type() == QEvent::WindowActivate && form_.OuterWidth() > 0)
        FitOuterSize();
    return QWidget::event(event);
}

void QtForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FixedBorder())
        KeepFixedSize();
}

void QtForm::KeepFixedSize()
{
    // Several window managers offer maximising only to windows they may
    // resize, so the fixed border leaves the window resizable for them and
    // takes back any other size here, once the window manager has told its
    // state. Maximised, the window covers the screen; the controls keep
    // their places at the top left.
    if (!fixedSizeTimer_) {
        fixedSizeTimer_ = new QTimer(this);
        fixedSizeTimer_->setSingleShot(true);
        connect(fixedSizeTimer_, &QTimer::timeout, this, &QtForm::TakeBackFixedSize);
    }
    fixedSizeTimer_->start(0);
}

void QtForm::TakeBackFixedSize()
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

void QtForm::hideEvent(QHideEvent* event)
{
    // Remembered for the next showing; a minimised window keeps its place.
    if (!isMinimized())
        lastPosition_ = pos();
    QWidget::hideEvent(event);
}

void QtForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && QApplication::activeWindow() == this)
        form_.Activated();
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        form_.WindowStateChanged(change->oldState() & Qt::WindowMinimized,
                                 windowState() & Qt::WindowMinimized);
    }
    QWidget::changeEvent(event);
}
