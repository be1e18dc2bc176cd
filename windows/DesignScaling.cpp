#include "windows/DesignScaling.h"

#include <QFontMetrics>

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

TDesignScale DesignScaleFor(const QFont& designFont, int pixelsPerInch)
{
    if (pixelsPerInch == DesignPixelsPerInch)
        return {};
    QFont screenFont = designFont;
    screenFont.setPixelSize(WindowFontHeight(designFont.pixelSize(), pixelsPerInch));
    const int designTextHeight = QFontMetrics(designFont).height();
    const int screenTextHeight = QFontMetrics(screenFont).height();
    return {screenTextHeight, designTextHeight};
}
