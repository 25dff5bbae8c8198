#include "toolkit/GridViewport.h"

#include <algorithm>

namespace {

const int kDrawMargin = 21; // pixels around a drawn matrix

} // namespace

int64_t GridVirtualSize(int zoom, int cells) {
    return static_cast<int64_t>(std::max(zoom / 4, 0)) * std::max(cells, 0) + kDrawMargin;
}

int GridAreaExtent(int64_t virtualSize) {
    return static_cast<int>(std::clamp<int64_t>(virtualSize, 1, kMaxAreaSide));
}

int64_t GridViewportOffset(int64_t virtualSize, int areaSize, int clipSize, int scroll) {
    const int64_t range = static_cast<int64_t>(areaSize) - clipSize;
    if (virtualSize <= areaSize || range <= 0) return 0;
    const int64_t s = std::clamp<int64_t>(scroll, 0, range);
    return s * (virtualSize - clipSize) / range - s;
}

ScrollSteps GridViewportSteps(int64_t virtualSize, int areaSize, int clipSize, int pitch) {
    const int64_t range = static_cast<int64_t>(areaSize) - clipSize;
    const int64_t span = virtualSize - clipSize; // of the drawing, over the area's range
    const int64_t page = clipSize - clipSize / 10;
    if (range <= 0 || span <= range) {
        // Not a viewport: one pixel of the area is one of the drawing.
        return {std::max(pitch, 1), static_cast<int>(std::max<int64_t>(page, 1))};
    }
    // A step of the area moves the drawing span / range times as far: both steps are rounded to
    // the nearest, the page lowered when it would skip a pixel of the drawing.
    const int64_t increment =
        (2 * static_cast<int64_t>(std::max(pitch, 0)) * range + span) / (2 * span);
    int64_t pageStep = (2 * page * range + span) / (2 * span);
    if (pageStep > 1 && pageStep * span / range > clipSize) pageStep--;
    return {static_cast<int>(std::clamp<int64_t>(increment, 1, range)),
            static_cast<int>(std::clamp<int64_t>(pageStep, 1, range))};
}
