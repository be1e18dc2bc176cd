#include "widgetsets/qt/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis. At a fractional ratio logical pixels do not fall on whole
// device pixels, and the logical area is rounded; so the window is fitted
// in device pixels, its extent rounded up and the area's far edge down.
int Inside(int wanted, int extent, int low, int length, double ratio)
{
    const double deviceLow = std::ceil(low * ratio - 1e-9);
    const double deviceHigh = std::floor((low + length) * ratio + 1e-9);
    const double deviceExtent = std::ceil(extent * ratio - 1e-9);
    const double deviceWanted = wanted * ratio;
    if (deviceWanted + deviceExtent > deviceHigh)
        wanted = static_cast<int>(std::floor((deviceHigh - deviceExtent) / ratio + 1e-9));
    if (wanted * ratio < deviceLow)
        wanted = static_cast<int>(std::ceil(deviceLow / ratio - 1e-9));
    return wanted;
}

}  // namespace

QPoint KeptInside(const QPoint& designed, const QSize& outer, const QRect& available, double ratio)
{
    if (!available.isValid() || ratio <= 0)
        return designed;
    return {Inside(designed.x(), outer.width(), available.left(), available.width(), ratio),
            Inside(designed.y(), outer.height(), available.top(), available.height(), ratio)};
}
