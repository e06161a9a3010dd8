/*
 * Paints a LevelMap into a pixel buffer in memory and writes it as a PNG. Layout turns track
 * coordinates into pixels, Canvas clips and blends them, and fillBox and drawObject draw through
 * both. Later paint covers earlier paint, so the order in writeLevelMap matters: road, portals,
 * other objects, the racer's path, its shots and last the cross.
 */
#include "tools/levels/level_map.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/core/palette.h"

namespace VantorGame {

namespace {

// At 6 pixels a unit, a column is 200 * 6 = 1200 pixels high and 14 * 6 = 84 wide.
constexpr float kPixelsPerUnit = 6;
constexpr float kColumnLength = 200;  // units of track per column
constexpr float kColumnWidth = 14;    // units across, the road and its sides
constexpr int kGap = 16;              // pixels between columns
constexpr int kColumnPixels = static_cast<int>(kColumnWidth * kPixelsPerUnit);

struct Rgb {
    std::uint8_t r, g, b;
};

// A colour of the game as the palette has it; black where the palette lacks it.
Rgb colourOf(Point::eCOLOR_POINT color) {
    const std::optional<platform::Color> c = platform::Palette::instance().read(colorName(color));
    if (!c) return {0, 0, 0};
    // Takes a channel from 0 to 1 and rounds to the nearest step: 0.5 gives 127.5, stored as 128.
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(channel * 255));
    };
    return {byte(c->r), byte(c->g), byte(c->b)};
}

constexpr Rgb kSky{0xDD, 0xE6, 0xF5};
// Neighbouring chunks take these in turn, so their borders show.
constexpr Rgb kRoads[] = {{0xF4, 0xF2, 0xEC}, {0xE4, 0xE1, 0xD8}};
constexpr Rgb kCoin{0xE8, 0xB0, 0x20};
constexpr Rgb kHazard{0x7A, 0x1E, 0x22};
constexpr Rgb kWall{0x55, 0x5B, 0x66};
constexpr Rgb kInk{0x10, 0x10, 0x10};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// An RGB picture, three bytes a pixel, rows from the top without padding, which is the layout the
// PNG writer is told to expect. There is a gap on both sides of each column: two columns make 2 *
// (84 + 16) + 16 = 216 pixels.
class Canvas {
public:
    Canvas(int columns, int height)
        : width_(columns * (kColumnPixels + kGap) + kGap),
          height_(height),
          pixels_(static_cast<std::size_t>(width_ * height_) * 3) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) put(x, y, kSky);
        }
    }

    void put(int x, int y, Rgb c, float alpha = 1) {
        // Pixels outside the picture are dropped, so callers can draw over the edge without
        // checking.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 3];
        // Moves the old value towards the new one by alpha: from 100 to 200 at 0.5 gives 150. An
        // alpha of 1 replaces it.
        p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * alpha);
        p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * alpha);
        p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * alpha);
    }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::uint8_t* data() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Track coordinates to the picture: x runs up a column, then on in the next column; z runs
// across, +z to the left as the racer sees it.
class Layout {
public:
    Layout(float startX, int height) : startX_(startX), height_(height) {}

    [[nodiscard]] int column(float x) const {
        // Rounds down rather than towards zero, so a point just before startX falls in column -1,
        // off the tracks drawn, and not in column 0. A point 250 units on is in column 1.
        return static_cast<int>(std::floor((x - startX_) / kColumnLength));
    }
    [[nodiscard]] int px(int column, float z) const {
        // The middle of the road, z = 0, is 7 * 6 = 42 pixels into its column, at pixel 58 in the
        // first one.
        return kGap + column * (kColumnPixels + kGap) +
               static_cast<int>((kColumnWidth * 0.5f - z) * kPixelsPerUnit);
    }
    [[nodiscard]] int py(int column, float x) const {
        // Distance from the foot of this column. Picture rows count downwards, so 0 is the bottom
        // row, 1199, and 100 units on is row 599.
        const float along = x - startX_ - static_cast<float>(column) * kColumnLength;
        return height_ - 1 - static_cast<int>(along * kPixelsPerUnit);
    }

private:
    float startX_;
    int height_;
};

// Fills the track box [x0, x1] x [z0, z1], split across columns as it needs to be.
void fillBox(Canvas& canvas, const Layout& layout, float x0, float x1, float z0, float z1, Rgb c,
             float alpha = 1) {
    // Steps one pixel row at a time and looks up the column anew for each, so a box over a
    // column's end goes on at the foot of the next. An empty or reversed range draws nothing.
    for (float x = x0; x < x1; x += 1 / kPixelsPerUnit) {
        const int col = layout.column(x);
        const int y = layout.py(col, x);
        // Runs from z1 to z0 because greater z lies further left.
        for (int px = layout.px(col, z1); px <= layout.px(col, z0); ++px)
            canvas.put(px, y, c, alpha);
    }
}

// The colour's symbol, in white, inside a square of `size` pixels centred at (cx, cy).
void drawSymbol(Canvas& canvas, Point::eCOLOR_POINT colour, int cx, int cy, int size) {
    const float r = static_cast<float>(size) * 0.5f;
    for (int dy = -size / 2; dy <= size / 2; ++dy) {
        for (int dx = -size / 2; dx <= size / 2; ++dx) {
            // u and v run from about -1 to 1 across the square, with v pointing down, so the
            // shapes below scale with the size.
            const float u = static_cast<float>(dx) / r;
            const float v = static_cast<float>(dy) / r;
            bool on = false;
            switch (colour) {
                case Point::YELLOW:
                    // A disc of radius 0.8, since 0.8 squared is 0.64.
                    on = u * u + v * v <= 0.64f;
                    break;
                case Point::RED:
                    // A triangle with its tip at the top: no width at v = -0.7, widening to 0.84
                    // either side at v = 0.7.
                    on = v >= -0.7f && v <= 0.7f && std::fabs(u) <= (v + 0.7f) * 0.6f;
                    break;
                case Point::BLUE:
                    on = std::fabs(u) <= 0.6f && std::fabs(v) <= 0.6f;
                    break;
                case Point::VIOLET:
                    // A diamond, a square stood on its corner.
                    on = std::fabs(u) + std::fabs(v) <= 0.8f;
                    break;
                case Point::GREY:
                    // Two crossing diagonal strokes.
                    on = (std::fabs(u - v) <= 0.25f || std::fabs(u + v) <= 0.25f) &&
                         std::fabs(u) <= 0.7f;
                    break;
            }
            if (on) canvas.put(cx + dx, cy + dy, kWhite);
        }
    }
}

void drawObject(Canvas& canvas, const Layout& layout, const SeenObject& o) {
    const float x0 = o.center.x - o.extents.x;
    const float x1 = o.center.x + o.extents.x;
    // Takes in the whole path of an object that moves across the track.
    const float z0 = std::min(o.pathMinZ, o.center.z) - o.extents.z;
    const float z1 = std::max(o.pathMaxZ, o.center.z) + o.extents.z;
    const int col = layout.column(o.center.x);
    const int cx = layout.px(col, o.center.z);
    const int cy = layout.py(col, o.center.x);
    switch (o.kind) {
        case SeenKind::Target:
        case SeenKind::Finish: {
            // A moving target's whole lane span, faint; the block itself, solid.
            if (z1 - z0 > o.extents.z * 2 + 0.01f)
                fillBox(canvas, layout, x0, x1, z0, z1, colourOf(o.color), 0.3f);
            // At least 1.2 units long, about 7 pixels, so that a thin block can still be seen.
            fillBox(canvas, layout, std::min(x0, o.center.x - 0.6f),
                    std::max(x1, o.center.x + 0.6f), o.center.z - o.extents.z,
                    o.center.z + o.extents.z,
                    o.kind == SeenKind::Finish ? kInk : colourOf(o.color));
            // Fits the block's width with a pixel to spare on each side, up to 2 units: 2 * 6 - 2
            // = 10 pixels.
            const int size = static_cast<int>(std::min(o.extents.z * 2, 2.0f) * kPixelsPerUnit) - 2;
            // A target that changes colour carries the grey cross on top of its present colour.
            if (o.kind == SeenKind::Target)
                drawSymbol(canvas, o.changesColor ? Point::GREY : o.color, cx, cy, size);
            break;
        }
        case SeenKind::Portal:
            fillBox(canvas, layout, x0, x1, z0, z1, colourOf(o.color), 0.55f);
            drawSymbol(canvas, o.color, cx, cy, 10);
            break;
        case SeenKind::Coin:
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    // Leaves out just the four corners of the 5 by 5 square, where the sum is 8.
                    // Coins have this size whatever their extents.
                    if (dx * dx + dy * dy <= 5) canvas.put(cx + dx, cy + dy, kCoin);
                }
            }
            break;
        case SeenKind::Hazard:
            fillBox(canvas, layout, x0, x1, z0, z1, kHazard, 0.8f);
            break;
        case SeenKind::Wall:
            fillBox(canvas, layout, x0, x1, z0, z1, kWall);
            break;
        case SeenKind::Racer:  // not on the track: never on a map
            break;
    }
}

}  // namespace

void writeLevelMap(const LevelMap& map, const std::filesystem::path& pngPath) {
    // Rounded up so that the last stretch has a column: 450 units need 3. An empty track still
    // gets one.
    const int columns =
        std::max(1, static_cast<int>(std::ceil((map.endX - map.startX) / kColumnLength)));
    const int height = static_cast<int>(kColumnLength * kPixelsPerUnit);
    Canvas canvas(columns, height);
    const Layout layout(map.startX, height);

    for (std::size_t i = 0; i < map.chunkStarts.size(); ++i) {
        // Track before the left end of the map is cut off; the last chunk has no successor and
        // runs to endX.
        const float from = std::max(map.startX, map.chunkStarts[i]);
        const float to = i + 1 < map.chunkStarts.size() ? map.chunkStarts[i + 1] : map.endX;
        fillBox(canvas, layout, from, to, -3.5f, 3.5f, kRoads[i % 2]);
    }
    for (const SeenObject& o : map.objects) {
        // Portals go first so that they do not tint the objects that overlap them.
        if (o.kind == SeenKind::Portal) drawObject(canvas, layout, o);
    }
    for (const SeenObject& o : map.objects) {
        if (o.kind != SeenKind::Portal) drawObject(canvas, layout, o);
    }
    for (const platform::Vec3& p : map.path) {
        const int col = layout.column(p.x);
        canvas.put(layout.px(col, p.z), layout.py(col, p.x), kInk);
        canvas.put(layout.px(col, p.z) + 1, layout.py(col, p.x), kInk);
    }
    for (const platform::Vec3& s : map.shots) {
        const int col = layout.column(s.x);
        // A tick of three pixels, set a little further along the track than the shot so that it
        // stands clear of the path's line.
        for (int d = 2; d <= 4; ++d) canvas.put(layout.px(col, s.z), layout.py(col, s.x) - d, kInk);
    }
    if (map.died && !map.path.empty()) {
        const platform::Vec3 end = map.path.back();
        const int col = layout.column(end.x);
        for (int d = -5; d <= 5; ++d) {
            canvas.put(layout.px(col, end.z) + d, layout.py(col, end.x) + d, kInk);
            canvas.put(layout.px(col, end.z) + d, layout.py(col, end.x) - d, kInk);
        }
    }
    // The PNG writer only returns zero on failure. Clearing errno first keeps an older, unrelated
    // error out of the message.
    errno = 0;
    if (stbi_write_png(pngPath.c_str(), canvas.width(), canvas.height(), 3, canvas.data(),
                       canvas.width() * 3) == 0) {
        const int error = errno;
        throw std::runtime_error(
            "level map " + pngPath.string() + ": cannot be written" +
            (error != 0 ? " (" + std::generic_category().message(error) + ")" : std::string()));
    }
}

}  // namespace VantorGame
