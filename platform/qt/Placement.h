#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// Where a window's frame goes so that all of it lies inside `area` (a
// screen's available geometry): where it is, if it fits there; otherwise
// pushed in from the edges it crosses, as little as needed; at the area's
// top-left corner along a side that is longer than the area itself.
QPoint FitFrame(const QRect& frame, const QRect& area);

// The frame a window manager typically draws, for as long as the real one is
// unknown (X11 tells it only once the window is on the screen): generous, so
// that a set position is kept only where it surely fits.
inline constexpr QMargins kTypicalFrame{8, 40, 8, 8};

// The available area of the screen at `at`, or of the primary screen; empty
// where there is no screen at all.
QRect AvailableArea(QPoint at);

// Once the top-level `window` is first on the screen and its real frame
// known, pushes the frame inside the available area if it is not, starting
// from `wanted`. Needs the window's native handle (winId()).
void KeepOnScreen(QWidget& window, QPoint wanted);

// Whenever the available area of the top-level `window`'s screen changes
// afterwards (a smaller resolution, a panel, a page made smaller in the
// browser, where no window manager does it) and its frame no longer lies
// inside, pushes the frame back in, as little as needed. Needs the window's
// native handle (winId()).
void FollowScreen(QWidget& window);
