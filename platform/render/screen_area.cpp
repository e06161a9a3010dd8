/*
 * Keeps one side of the drawable whole and works out the other, to the nearest pixel.
 */
#include "platform/render/screen_area.h"

#include <cmath>

namespace platform {
namespace {

constexpr long kPortraitWidth = 9;
constexpr long kPortraitHeight = 16;

}  // namespace

ScreenArea portraitArea(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {0, 0, drawableWidth, drawableHeight};
    // Compared in integers, so a window of exactly 9:16 keeps every pixel.
    if (drawableWidth * kPortraitHeight > drawableHeight * kPortraitWidth) {
        // Too wide: 1920 by 1080 gives 607.5, rounded to 608, starting at x 656.
        const int width = static_cast<int>(
            std::lround(static_cast<double>(drawableHeight) * kPortraitWidth / kPortraitHeight));
        return {(drawableWidth - width) / 2, 0, width, drawableHeight};
    }
    const int height = static_cast<int>(
        std::lround(static_cast<double>(drawableWidth) * kPortraitHeight / kPortraitWidth));
    // Too tall or exact: 1080 by 2400 gives height 1920, starting at y 240.
    return {0, (drawableHeight - height) / 2, drawableWidth, height};
}

}  // namespace platform
