#include "widgetsets/qt/QtWidgetset.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMetaObject>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <limits>
#include <memory>

#include "components/Accessibility.h"
#include "components/Widgetset.h"
#include "pictures/TJPEGImage.h"
#include "widgetsets/qt/Accessibility.h"
#include "widgetsets/qt/Colors.h"
#include "widgetsets/qt/ErrorBox.h"
#include "widgetsets/qt/Platform.h"
#include "widgetsets/qt/QtApplication.h"
#include "widgetsets/qt/QtCanvas.h"
#include "widgetsets/qt/QtControls.h"
#include "widgetsets/qt/QtNative.h"
#include "widgetsets/qt/StartState.h"

namespace {

const char* const kControlProperty = "conversorControl";

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

// Where a control's children go: a form's client area, or the control.
QWidget* ContainerOf(const TWinControl* parent)
{
    if (const auto* form = dynamic_cast<const TForm*>(parent))
        return Native(form)->ClientArea;
    return NativeWidget(parent);
}

void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

// The colour of a text that lies on a colour of the design's, or has one
// of its own, readable whatever the palette (TControl::TextColor); an
// entry box draws its text in the palette's text colour, anything else in
// the window text colour.
void ApplyTextColour(TControl& control)
{
    const TControlKind kind = control.Kind();
    if (kind != TControlKind::Edit && kind != TControlKind::Label && kind != TControlKind::StaticText)
        return;
    if (QWidget* widget = NativeWidget(&control))
        SetPaletteColour(widget, kind == TControlKind::Edit ? QPalette::Text : QPalette::WindowText,
                         ToQColor(control.TextColor()));
}

Qt::FocusReason ReasonOf(TFocusCause cause)
{
    switch (cause) {
    case TFocusCause::Keyboard: return Qt::TabFocusReason;
    case TFocusCause::KeyboardBackward: return Qt::BacktabFocusReason;
    case TFocusCause::WindowActivated: return Qt::ActiveWindowFocusReason;
    case TFocusCause::Other: break;
    }
    return Qt::OtherFocusReason;
}

Qt::Alignment AlignmentOf(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

class QtWidgetset final : public TWidgetset {
public:
    QtWidgetset(int& argc, char** argv) : application_(argc, argv)
    {
        programPath_ = QCoreApplication::applicationFilePath();
        if (programPath_.isEmpty() && argc > 0 && argv && argv[0])
            programPath_ = QString::fromLocal8Bit(argv[0]);
        // The component a focused control stands for learns it has the focus.
        QObject::connect(&application_, &QApplication::focusChanged, &application_,
                         [](QWidget*, QWidget* now) {
                             if (auto* control = dynamic_cast<TWinControl*>(ControlOf(now)))
                                 control->Enter();
                         });
        // The screen's depth decides how a photograph is decoded.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            TJPEGImage::SetDisplayDepth(screen->depth());
    }

    std::string ProgramPath() override { return ToUtf8(programPath_); }
    std::string LowerCase(std::string_view text) override { return ToUtf8(ToQString(text).toLower()); }

    TWindowState StartState() override
    {
        const Qt::WindowStates state = StartStateFromArguments(QCoreApplication::arguments());
        if (state & Qt::WindowMinimized)
            return TWindowState::wsMinimized;
        if (state & Qt::WindowMaximized)
            return TWindowState::wsMaximized;
        return TWindowState::wsNormal;
    }

    int RunLoop() override { return QApplication::exec(); }
    void Quit() override { QCoreApplication::exit(0); }
    void QueueCall(std::function<void()> call) override
    {
        QTimer::singleShot(0, &application_, std::move(call));
    }

    void ShowErrorBox(const std::string& caption, const std::string& text) override
    {
        ::ShowErrorBox(ToQString(caption), ToQString(text));
    }

    void CancelMouseMode() override
    {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    void CreateHandle(TControl& control) override;
    void DestroyHandle(TControl& control) override;
    void FormCreated(TForm& form) override { Native(&form)->FormCreated(); }

    void SetBounds(TControl& control, const TRect& bounds) override
    {
        if (control.Kind() == TControlKind::Form || control.Kind() == TControlKind::MenuItem
            || control.Kind() == TControlKind::MainMenu)
            return;
        if (QWidget* widget = NativeWidget(&control))
            widget->setGeometry(ToQRect(bounds));
    }

    void SetText(TControl& control, std::string_view text) override;
    std::string GetText(const TControl& control) override;
    void SetFont(TControl& control) override;
    void SetColor(TControl& control) override;
    TColor ColorToRGB(TColor colour) override
    {
        const QColor shown = ToQColor(colour);
        return TColor::Rgb(static_cast<std::uint8_t>(shown.red()), static_cast<std::uint8_t>(shown.green()),
                           static_cast<std::uint8_t>(shown.blue()));
    }

    TSize TextExtent(const TControl& control, std::string_view text) override
    {
        const QFontMetrics metrics(NativeWidget(&control)->font());
        return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
    }

    int PixelsPerInch(const TControl& control) override { return NativeWidget(&control)->logicalDpiY(); }

    void Invalidate(TControl& control) override
    {
        QWidget* widget = NativeWidget(&control);
        if (!widget)
            return;
        // Only a picture that covers the whole control hides what lies
        // beneath; then Qt need not paint that first.
        if (const auto* image = dynamic_cast<const TImage*>(&control))
            widget->setAttribute(Qt::WA_OpaquePaintEvent, image->CoversItsArea());
        widget->update();
    }

    void SetAccessibility(TControl& control) override
    {
        // A menu item's handle is an action, named by its own text.
        auto* widget = qobject_cast<QWidget*>(static_cast<QObject*>(control.Handle()));
        if (!widget)
            return;
        const TAccessibleInfo info = AccessibleInfo(control);
        // Qt names windows, groups, labels and buttons by their own texts;
        // an entry box and a picture have none. The roles are Qt's own
        // classes', and for a window or a picture the factory's
        // (Accessibility.cpp).
        if (info.Role == TAccessibleRole::Entry || info.Role == TAccessibleRole::Picture)
            widget->setAccessibleName(ToQString(info.Name));
        widget->setAccessibleDescription(ToQString(info.Description));
        if (info.LabelledBy) {
            auto* label = static_cast<QLabel*>(NativeWidget(info.LabelledBy));
            label->setBuddy(widget);
            SetLabelledBy(widget, label);
        }
    }

    void SetFocus(TWinControl& control, TFocusCause cause) override
    {
        QWidget* widget = NativeWidget(&control);
        if (!widget)
            return;
        widget->setFocus(ReasonOf(cause));
        if (control.SelectsAllOnFocus(cause))
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                edit->selectAll();
    }

    void SetTabOrder(TForm&, const std::vector<TWinControl*>& cycle) override
    {
        // Qt closes the cycle from the last back to the first.
        for (std::size_t i = 1; i < cycle.size(); ++i)
            QWidget::setTabOrder(NativeWidget(cycle[i - 1]), NativeWidget(cycle[i]));
    }

    void ShowForm(TForm& form, TWindowState state) override
    {
        Native(&form)->Show(state == TWindowState::wsMinimized   ? Qt::WindowMinimized
                            : state == TWindowState::wsMaximized ? Qt::WindowMaximized
                                                                 : Qt::WindowNoState);
    }
    void HideForm(TForm& form) override { Native(&form)->hide(); }
    void ShowFormInactive(TForm& form) override
    {
        QtForm* window = Native(&form);
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    void BringToFront(TForm& form) override { Native(&form)->raise(); }
    void ActivateForm(TForm& form) override
    {
        // Asked of the window itself: while a transient form holds the
        // focus its owner counts as active already, and activateWindow()
        // would do nothing.
        if (QWindow* handle = Native(&form)->windowHandle())
            handle->requestActivate();
    }
    void CloseForm(TForm& form) override { Native(&form)->close(); }
    void SetWindowState(TForm& form, TWindowState state) override
    {
        QtForm* window = Native(&form);
        if (state == TWindowState::wsMinimized)
            window->showMinimized();
        else if (state == TWindowState::wsMaximized)
            window->showMaximized();
        else
            window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    TWindowState WindowState(const TForm& form) override
    {
        const QtForm* window = Native(&form);
        if (window->isMinimized())
            return TWindowState::wsMinimized;
        if (window->isMaximized())
            return TWindowState::wsMaximized;
        return TWindowState::wsNormal;
    }
    bool IsVisible(const TForm& form) override { return Native(&form)->isVisible(); }
    bool IsActive(const TForm& form) override { return Native(&form)->isActiveWindow(); }
    TRect WorkArea(const TForm& form) override
    {
        const QRect area = Native(&form)->WorkArea();
        return {area.x(), area.y(), area.width(), area.height()};
    }
    int ScrollBarSize(const TForm& form) override
    {
        const QtForm* window = Native(&form);
        return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    }
    TSize NonClientSize(const TForm& form) override
    {
        const QSize extra = Native(&form)->NonClientSize();
        return {extra.width(), extra.height()};
    }

private:
    QtApplication application_;
    QString programPath_;
};

void QtWidgetset::CreateHandle(TControl& control)
{
    QObject* made = nullptr;
    QWidget* parent = control.Parent() ? ContainerOf(control.Parent()) : nullptr;
    switch (control.Kind()) {
    case TControlKind::Form: {
        auto& form = static_cast<TForm&>(control);
        // A form after the first belongs to the main form.
        TForm* main = Application ? Application->MainForm() : nullptr;
        made = new QtForm(form, main && main != &form ? Native(main) : nullptr);
        break;
    }
    case TControlKind::GroupBox: {
        auto* box = new QGroupBox(parent);
        box->setAutoFillBackground(true);
        made = box;
        break;
    }
    case TControlKind::Label:
    case TControlKind::StaticText: made = new QtText(parent, control); break;
    case TControlKind::Button: {
        auto* button = new QtButton(parent, control);
        QObject::connect(button, &QPushButton::clicked, button, [&control] { GuardedCall([&control] { control.Click(); }); });
        made = button;
        break;
    }
    case TControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        // An entry box takes any length of text.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(new QtSingleLine(edit));
        made = edit;
        break;
    }
    case TControlKind::Shape:
    case TControlKind::Image: made = new QtPaintBox(parent, control); break;
    case TControlKind::MainMenu: {
        QtForm* form = Native(control.ParentForm());
        auto* bar = new QMenuBar(form);
        // The menu bar belongs to the window, also where the desktop offers
        // a global one.
        bar->setNativeMenuBar(false);
        form->MenuBar = bar;
        // F10 opens the first menu, as on the desktops that have a key for
        // the menu bar (a lone Alt is the style's own).
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), form);
        QObject::connect(f10, &QShortcut::activated, bar, [bar] {
            if (!bar->actions().isEmpty())
                bar->setActiveAction(bar->actions().first());
        });
        made = bar;
        break;
    }
    case TControlKind::MenuItem: {
        auto& item = static_cast<TMenuItem&>(control);
        const QString caption = ToQString(item.CaptionWithAccessKey());
        if (auto* bar = dynamic_cast<TMainMenu*>(item.ParentMenu())) {
            made = Native(bar)->addMenu(caption);
        } else {
            QAction* action = NativeMenu(static_cast<TMenuItem*>(item.ParentMenu()))->addAction(caption);
            QObject::connect(action, &QAction::triggered, action, [&control] { GuardedCall([&control] { control.Click(); }); });
            made = action;
        }
        break;
    }
    }
    made->setObjectName(QString::fromStdString(control.Name()));
    made->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
    control.SetHandle(static_cast<void*>(made));
    if (auto* widget = qobject_cast<QWidget*>(made)) {
        if (control.Kind() != TControlKind::Form)
            widget->setGeometry(ToQRect(control.BoundsRect()));
    }
}

void QtWidgetset::DestroyHandle(TControl& control)
{
    auto* object = static_cast<QObject*>(control.Handle());
    control.SetHandle(nullptr);
    // A menu of the bar belongs to the bar, an item to its menu: they go
    // with them.
    if (control.Kind() == TControlKind::MenuItem)
        return;
    delete object;
}

void QtWidgetset::SetText(TControl& control, std::string_view text)
{
    QObject* object = static_cast<QObject*>(control.Handle());
    const QString shown = ToQString(text);
    switch (control.Kind()) {
    case TControlKind::Form: static_cast<QWidget*>(object)->setWindowTitle(shown); break;
    case TControlKind::GroupBox: static_cast<QGroupBox*>(object)->setTitle(shown); break;
    case TControlKind::Label:
    case TControlKind::StaticText: {
        auto* label = static_cast<QLabel*>(object);
        label->setAlignment(AlignmentOf(static_cast<TCustomLabel&>(control).Alignment()));
        label->setText(shown);
        break;
    }
    case TControlKind::Button: static_cast<QPushButton*>(object)->setText(shown); break;
    case TControlKind::Edit: static_cast<QLineEdit*>(object)->setText(shown); break;
    default: break;
    }
}

std::string QtWidgetset::GetText(const TControl& control)
{
    const QObject* object = static_cast<const QObject*>(control.Handle());
    switch (control.Kind()) {
    case TControlKind::Edit: return ToUtf8(static_cast<const QLineEdit*>(object)->text());
    case TControlKind::Label:
    case TControlKind::StaticText: return ToUtf8(static_cast<const QLabel*>(object)->text());
    default: return control.Caption();
    }
}

void QtWidgetset::SetFont(TControl& control)
{
    QWidget* widget = NativeWidget(&control);
    if (!widget)
        return;
    const TFont& font = control.Font();
    QFont shown(ToQString(font.Name));
    shown.setPixelSize(font.Height);
    // A control's own font is regular or bold by choice; the window font
    // leaves the weight to the face.
    if (control.Kind() != TControlKind::Form || font.Bold)
        shown.setBold(font.Bold);
    SetPaletteColour(widget, QPalette::WindowText, ToQColor(font.Color));
    ApplyTextColour(control);
    widget->setFont(shown);
}

void QtWidgetset::SetColor(TControl& control)
{
    QWidget* widget = NativeWidget(&control);
    if (!widget)
        return;
    // An entry box's colour is its text area's; any other control's is
    // its background.
    const QPalette::ColorRole role =
        control.Kind() == TControlKind::Edit ? QPalette::Base : QPalette::Window;
    SetPaletteColour(widget, role, ToQColor(control.Color()));
    if (control.Kind() == TControlKind::GroupBox)
        widget->setAutoFillBackground(true);
    if (const auto* text = dynamic_cast<const TCustomLabel*>(&control))
        widget->setAutoFillBackground(!text->Transparent());
    ApplyTextColour(control);
}

}  // namespace

TControl* ControlOf(const QObject* object)
{
    if (!object)
        return nullptr;
    const QVariant control = object->property(kControlProperty);
    return control.isValid() ? static_cast<TControl*>(control.value<void*>()) : nullptr;
}

void UseQtWidgetset(int& argc, char** argv)
{
    // X11 where there is an X server, Xwayland included, unless the user
    // asked for a platform.
    ChoosePlatform();
    SetWidgetset(std::make_unique<QtWidgetset>(argc, argv));
}
