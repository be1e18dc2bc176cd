#include "widgetsets/qt/QtControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include <exception>

#include "components/Forms.h"
#include "components/StdCtrls.h"
#include "widgetsets/qt/QtCanvas.h"

namespace {

TKey KeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Space: return TKey::Space;
    case Qt::Key_Escape: return TKey::Escape;
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Down: return TKey::Down;
    default: return TKey::Other;
    }
}

}  // namespace

QtButton::QtButton(QWidget* parent, TControl& control) : QPushButton(parent), control_(control)
{
    // Outside a dialog Qt gives a button no Enter handling; the component
    // adds it, and no button ever becomes a default button.
    setAutoDefault(false);
    setDefault(false);
}

void QtButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter counts as Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const TShiftState shift{bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                            bool(modifiers & (Qt::AltModifier | Qt::MetaModifier))};
    const TKey key = KeyOf(event->key());
    bool taken = false;
    // A handler's error is reported here and never unwinds through Qt's
    // own frames, which are built without exception cleanups.
    if (key != TKey::Other)
        GuardedCall([&] { taken = control_.KeyDown(key, shift, event->isAutoRepeat()); });
    if (!taken)
        QPushButton::keyPressEvent(event);
}

QtText::QtText(QWidget* parent, TControl& control) : QLabel(parent), control_(control)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setFocusPolicy(Qt::NoFocus);
    // The background is painted only in a colour of its own (see
    // TCustomLabel::Transparent).
    setAutoFillBackground(false);
}

void QtText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // Also a font inherited from the window, or one mapped to another face.
    if (event->type() == QEvent::FontChange)
        control_.FontChanged();
}

QtPaintBox::QtPaintBox(QWidget* parent, TControl& control) : QWidget(parent), control_(control)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void QtPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    QtCanvas canvas(painter);
    try {
        control_.Paint(canvas);
    } catch (...) {
        // An error while drawing (a JPEG that does not decode) is reported
        // like any other, but not from inside the window system's painting:
        // it is raised again as an event of its own, which the error guard
        // catches.
        std::exception_ptr error = std::current_exception();
        QMetaObject::invokeMethod(
            this, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
    }
}

QValidator::State QtSingleLine::validate(QString& input, int& pos) const
{
    if (!input.contains(u'\r') && !input.contains(u'\n'))
        return Acceptable;
    const QByteArray text = input.toUtf8();
    const std::size_t caret = static_cast<std::size_t>(input.left(pos).toUtf8().size());
    const TEdit::TSingleLine line = TEdit::SingleLine({text.constData(), std::size_t(text.size())}, caret);
    input = QString::fromStdString(line.Text);
    pos = static_cast<int>(QString::fromUtf8(line.Text.data(), static_cast<qsizetype>(line.Caret)).size());
    return Acceptable;
}
