#include "components/DesignScaling.h"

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

TRect TDesignScale::Scale(const TRect& designed) const
{
    if (!Active())
        return designed;
    const int left = Scale(designed.Left);
    const int top = Scale(designed.Top);
    const int right = Scale(designed.Right());
    const int bottom = Scale(designed.Bottom());
    return {left, top, right - left, bottom - top};
}

int WindowFontHeight(int designHeight, int pixelsPerInch)
{
    return MulDiv(designHeight, pixelsPerInch, DesignPixelsPerInch);
}
