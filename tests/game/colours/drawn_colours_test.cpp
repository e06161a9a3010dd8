// The colours as a player sees them: the first level drawn offscreen by Mesa, with its light,
// fog and grade, and the faces of targets turned to the camera read back pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "level_race.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/window_system.h"

namespace VantorGame {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

struct Rgb {
    int r, g, b;
};

// The five colours of the design, in the order of eCOLOR_POINT.
constexpr std::array<std::pair<const char*, Rgb>, 5> kPalette{{{"yellow", {0xFF, 0xC9, 0x33}},
                                                               {"red", {0xF2, 0x54, 0x5B}},
                                                               {"blue", {0x2F, 0x80, 0xED}},
                                                               {"violet", {0x9B, 0x51, 0xE0}},
                                                               {"grey", {0x8A, 0x94, 0xA6}}}};

// The largest difference of a channel, as a share of the full 255.
float offBy(Rgb seen, Rgb wanted) {
    const int most = std::max(
        {std::abs(seen.r - wanted.r), std::abs(seen.g - wanted.g), std::abs(seen.b - wanted.b)});
    return static_cast<float>(most) / 255.0f;
}

class DrawnColoursTest : public ::testing::Test, protected test::LevelRace {
protected:
    static platform::HarnessOptions size() {
        platform::HarnessOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }

    DrawnColoursTest() : LevelRace(size()) {
        platform::WindowConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        (void)platform::installGraphics(h.app(), config);
        race();
    }

    // A target of each colour across the road, `distance` units in front of the racer, yellow
    // in the middle.
    void placeRow(float distance) {
        constexpr std::array<float, 5> kLane{0, 1, -1, 2, -2};
        std::string nodes;
        for (std::size_t i = 0; i < kPalette.size(); ++i) {
            nodes += std::string(i == 0 ? "" : ",") +
                     ahead(std::string("target-") + kPalette[i].first, kPalette[i].first, distance,
                           kLane[i] * 2.3f);
        }
        place(nodes, "Row");
    }

    // The frame drawn now, read back bottom row first; VANTOR_KEEP_SCREENSHOTS=DIR keeps it.
    std::shared_ptr<platform::Texture> draw() {
        h.app().setRendering(true);
        h.step(2);
        const std::filesystem::path path = h.dataPath() / "colours.png";
        EXPECT_TRUE(platform::saveScreenshot(path.string()));
        if (const char* keep = std::getenv("VANTOR_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(path, std::filesystem::path(keep) / "colours.png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return platform::Texture::load(path.string());
    }

    // The pixels at the four corners of the front face of the target named `name`, inside the
    // face and clear of its symbol, each as the picture shows it.
    static std::array<Rgb, 4> frontCorners(const platform::Texture& picture,
                                           const std::string& name) {
        const platform::Scene* row = platform::Scenes::byName("Row");
        const platform::Node* target = row != nullptr ? row->findPath(name) : nullptr;
        std::array<Rgb, 4> seen{};
        if (target == nullptr) {
            ADD_FAILURE() << "no target " << name;
            return seen;
        }
        // The block is 2.2 high and wide; its front face looks along -x.
        const platform::Vec3 base = target->position() + platform::Vec3{-0.61f, 0, 0};
        const std::array<platform::Vec3, 4> corners{
            {{0, 0.3f, -0.85f}, {0, 0.3f, 0.85f}, {0, 1.9f, -0.85f}, {0, 1.9f, 0.85f}}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const platform::Vec3 screen =
                platform::Camera::main()->worldToScreenPoint(base + corners[i]);
            const int x = std::clamp(static_cast<int>(screen.x), 0, picture.width - 1);
            const int y = std::clamp(static_cast<int>(screen.y), 0, picture.height - 1);
            const auto p = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)) *
                           4;
            seen[i] = {picture.pixels[p], picture.pixels[p + 1], picture.pixels[p + 2]};
        }
        return seen;
    }
};

TEST_F(DrawnColoursTest, FacesTurnedToTheCameraShowThePaletteColourAtTheStart) {
    placeRow(20);
    const auto picture = draw();
    ASSERT_NE(picture, nullptr);
    for (const auto& [name, wanted] : kPalette) {
        for (const Rgb seen : frontCorners(*picture, name)) {
            EXPECT_LE(offBy(seen, wanted), 0.10f)
                << name << " reads " << seen.r << ", " << seen.g << ", " << seen.b;
        }
    }
}

TEST_F(DrawnColoursTest, FarAheadInTheFogYellowStaysYellow) {
    placeRow(90);
    const auto picture = draw();
    ASSERT_NE(picture, nullptr);
    for (const Rgb seen : frontCorners(*picture, "yellow")) {
        EXPECT_LE(offBy(seen, kPalette[0].second), 0.15f)
            << "yellow reads " << seen.r << ", " << seen.g << ", " << seen.b;
        EXPECT_GT(seen.r - seen.b, 140) << "as bright and as saturated as a yellow";
    }
}

}  // namespace
}  // namespace VantorGame
