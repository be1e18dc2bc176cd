#include "windows/DesignScaling.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect TDesignScale::Scale(const QRect& designed) const
{
    if (!Active())
        return designed;
    const int left = Scale(designed.x());
    const int top = Scale(designed.y());
    const int right = Scale(designed.x() + designed.width());
    const int bottom = Scale(designed.y() + designed.height());
    return {left, top, right - left, bottom - top};
}

QFont TDesignScale::Scale(QFont font) const
{
    if (Active() && font.pixelSize() > 0)
        font.setPixelSize(Scale(font.pixelSize()));
    return font;
}

int WindowFontHeight(int designHeight, int pixelsPerInch)
{
    return MulDiv(designHeight, pixelsPerInch, DesignPixelsPerInch);
}

TDesignScale FitWindowFontToScreen(QWidget* window, int designFontHeight, int pixelsPerInch)
{
    QFont font = window->font();
    font.setPixelSize(designFontHeight);
    window->setFont(font);
    if (pixelsPerInch == DesignPixelsPerInch)
        return {};
    const int designTextHeight = window->fontMetrics().height();
    font.setPixelSize(WindowFontHeight(designFontHeight, pixelsPerInch));
    window->setFont(font);
    const int screenTextHeight = window->fontMetrics().height();
    return {screenTextHeight, designTextHeight};
}
