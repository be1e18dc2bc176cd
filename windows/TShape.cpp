#include "windows/TShape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TShape::SetBrushColor(const QColor& colour)
{
    brushColor_ = colour;
    update();
}

void TShape::SetPenVisible(bool visible)
{
    penVisible_ = visible;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (penVisible_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(brushColor_);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(rect(), brushColor_);
    }
}
