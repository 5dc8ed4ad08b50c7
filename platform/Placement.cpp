#include "Placement.h"

#include <algorithm>

namespace {

// One axis: the frame's start within [areaStart, areaStart + areaLength).
int Fit(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint FitFrame(const QRect& frame, const QRect& area) {
    return {Fit(frame.x(), frame.width(), area.x(), area.width()),
            Fit(frame.y(), frame.height(), area.y(), area.height())};
}
