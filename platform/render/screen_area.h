#pragma once
// The part of a window the game draws in: the largest 9:16 rectangle, centred, so a window
// of any shape shows the portrait picture with bars beside or above it.

namespace platform {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// Pixels from the bottom-left corner of the drawable area.
[[nodiscard]] ScreenArea portraitArea(int drawableWidth, int drawableHeight);

}  // namespace platform
