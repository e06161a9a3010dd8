#pragma once
// A 180 x 320 offscreen window with the 3D renderer and the UI renderer installed, an
// overlay canvas, and the finished picture read back (one canvas unit is a sixth of a pixel).

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../render/offscreen_window.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/ui_render_system.h"

namespace platform {

struct UiRenderTest : ::testing::Test {
    static constexpr int kWidth = OffscreenWindow::kWidth;
    static constexpr int kHeight = OffscreenWindow::kHeight;

    UiRenderTest() {
        registerUiTypes();
        harness.app().addSystem(std::make_unique<UiRenderSystem>(*window.graphics.window));
        canvasNode = Node::create("Canvas");
        canvasNode->addComponent<Canvas>();
    }

    template <class G>
    G* element(Vec2 size, Node* parent = nullptr) {
        Node* node = Node::create("Element", parent != nullptr ? parent : canvasNode);
        node->addComponent<RectTransform>()->sizeDelta = size;
        return node->addComponent<G>();
    }

    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        // (x, y) from the bottom-left, as screen points are.
        [[nodiscard]] Color at(int x, int y) const {
            const auto i =
                (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                4;
            return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
        }
        // Pixels in [x0, x1) x [y0, y1) that `test` accepts.
        template <class Test>
        int count(int x0, int y0, int x1, int y1, Test test) const {
            int n = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
            }
            return n;
        }
    };

    Picture screenshot() {
        harness.step(2);
        const std::string path = (harness.dataPath() / "ui.png").string();
        EXPECT_TRUE(saveScreenshot(path));
        // VANTOR_KEEP_SCREENSHOTS=DIR keeps each picture there, named after the test.
        if (const char* keep = std::getenv("VANTOR_KEEP_SCREENSHOTS")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::copy_file(
                path, std::filesystem::path(keep) / (std::string(test->name()) + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        }
        Picture p;
        int channels = 0;
        stbi_set_flip_vertically_on_load(0);
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        if (data != nullptr) {
            p.rgba.assign(data, data + p.width * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }

    OffscreenWindow window;
    Harness& harness = window.harness;
    Node* canvasNode = nullptr;
};

inline bool reddish(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
inline bool greenish(Color c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f; }

}  // namespace platform
