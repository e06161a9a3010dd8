#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "platform/core/node.h"
#include "platform/render/register_render_types.h"
#include "platform/render/window_system.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_render_system.h"

namespace platform {
namespace {

// A 180 x 320 offscreen window: one canvas unit is a sixth of a pixel.
struct UiRenderTest : ::testing::Test {
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    static HarnessOptions options() {
        HarnessOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }

    UiRenderTest() : harness(options()) {
        registerUiTypes();
        WindowConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        const GraphicsSystems graphics = installGraphics(harness.app(), config);
        harness.app().addSystem(std::make_unique<UiRenderSystem>(*graphics.window));
        canvasNode = Node::create("Canvas");
        canvasNode->addComponent<Canvas>();
    }

    template <class G>
    G* element(Vec2 size) {
        Node* node = Node::create("Element", canvasNode);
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
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        if (data != nullptr) {
            p.rgba.assign(data, data + p.width * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }

    Harness harness;
    Node* canvasNode = nullptr;
};

bool reddish(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
bool greenish(Color c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f; }

TEST_F(UiRenderTest, ARichTextLabelDrawsItsColouredSpanInThatColour) {
    auto* label = element<Text>({1080, 600});
    label->fontSize = 300;
    label->color = {0, 1, 0, 1};
    label->text = "<color=#FF0000>MM</color>MM";
    const Picture picture = screenshot();
    ASSERT_EQ(picture.width, kWidth);

    // The label spans the middle of the screen: red on the left of centre, green on the right.
    const int y0 = kHeight / 2 - 30, y1 = kHeight / 2 + 30;
    EXPECT_GT(picture.count(0, y0, kWidth / 2, y1, reddish), 150);
    EXPECT_EQ(picture.count(0, y0, kWidth / 2 - 3, y1, greenish), 0);
    EXPECT_GT(picture.count(kWidth / 2, y0, kWidth, y1, greenish), 150);
    EXPECT_EQ(picture.count(kWidth / 2 + 3, y0, kWidth, y1, reddish), 0);
    EXPECT_EQ(picture.count(0, 0, kWidth, 40, [](Color c) { return c.r + c.g + c.b > 0.1f; }), 0);
}

TEST_F(UiRenderTest, ARadialQuarterFillCoversTheQuarterItSweeps) {
    auto* image = element<Image>({1080, 1920});
    image->color = {1, 1, 1, 1};
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Bottom;
    image->setFillAmount(0.25f);
    const Picture picture = screenshot();

    auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f; };
    const int w = kWidth / 2, h = kHeight / 2;
    EXPECT_GE(picture.count(2, 2, w - 2, h - 2, white), (w - 4) * (h - 4));
    EXPECT_EQ(picture.count(w + 2, 0, kWidth, kHeight, white), 0);
    EXPECT_EQ(picture.count(0, h + 2, kWidth, kHeight, white), 0);
}

}  // namespace
}  // namespace platform
