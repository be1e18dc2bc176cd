// Where a window opens: at its designed place when it fits there wholly
// inside the screen's available area, else moved in only as far as needed.
// A designed place is in pixels of a 96-dpi screen; on a scaled screen the
// same place can leave a window hanging over the right or bottom edge.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The outer top-left corner for a window of the given outer size meant to
// open at `designed`, all in the screen's logical pixels; `ratio` is the
// screen's device pixel ratio. A window larger than the area keeps its
// top-left corner (title bar and window menu) inside it.
QPoint KeptInside(const QPoint& designed, const QSize& outer, const QRect& available,
                  double ratio = 1.0);
