#include "app/ScreenPlacement.h"

#include <algorithm>

namespace {

// One axis: as near to `wanted` as the window can be inside [low, high).
int Inside(int wanted, int extent, int low, int high)
{
    return std::max(low, std::min(wanted, high - extent));
}

}  // namespace

QPoint KeptInside(const QPoint& designed, const QSize& outer, const QRect& available)
{
    if (!available.isValid())
        return designed;
    return {Inside(designed.x(), outer.width(), available.left(), available.left() + available.width()),
            Inside(designed.y(), outer.height(), available.top(), available.top() + available.height())};
}
