#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame goes so that all of it lies inside `area` (a
// screen's available geometry): where it is, if it fits there; otherwise
// pushed in from the edges it crosses, as little as needed; at the area's
// top-left corner along a side that is longer than the area itself.
QPoint FitFrame(const QRect& frame, const QRect& area);
