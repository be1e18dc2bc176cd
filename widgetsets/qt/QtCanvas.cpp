#include "widgetsets/qt/QtCanvas.h"

#include <QImage>

#include "widgetsets/qt/Colors.h"

void QtCanvas::FillRect(const TRect& rect, TColor colour)
{
    painter_.fillRect(ToQRect(rect), ToQColor(colour));
}

void QtCanvas::Rectangle(const TRect& rect, TColor pen, TColor brush)
{
    painter_.setPen(QPen(ToQColor(pen), 1));
    painter_.setBrush(ToQColor(brush));
    painter_.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
}

void QtCanvas::Draw(const TRect& dest, const TRawImage& image)
{
    if (image.Width <= 0 || image.Height <= 0)
        return;
    // A view of the pixels, not a copy: alpha 0 leaves what lies beneath.
    const QImage view(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width,
                      image.Height, image.Width * 4, QImage::Format_ARGB32);
    painter_.drawImage(ToQRect(dest), view);
}
