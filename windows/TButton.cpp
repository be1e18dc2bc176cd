#include "windows/TButton.h"

#include <QKeyEvent>
#include <QList>

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    // Outside a dialog Qt gives a button no Enter handling; it is added
    // below, and no button ever becomes a default button.
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
            click();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (modifiers == Qt::NoModifier) {
            MoveFocusInParent(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
            return;
        }
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::MoveFocusInParent(bool forward)
{
    // The parent's own controls in the window's tab order, this one first.
    QList<QWidget*> group{this};
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->parentWidget() == parentWidget() && (w->focusPolicy() & Qt::TabFocus)
            && w->isVisibleTo(window()) && w->isEnabled())
            group.append(w);
    }
    if (group.size() < 2)
        return;
    QWidget* target = forward ? group[1] : group.last();
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
