// The components' canvas over a QPainter.
#pragma once

#include <QPainter>

#include "pictures/Graphics.h"

class QtCanvas : public TCanvas {
public:
    explicit QtCanvas(QPainter& painter) : painter_(painter) {}

    void FillRect(const TRect& rect, TColor colour) override;
    void Rectangle(const TRect& rect, TColor pen, TColor brush) override;
    void Draw(const TRect& dest, const TRawImage& image) override;

private:
    QPainter& painter_;
};

inline QRect ToQRect(const TRect& rect)
{
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}
