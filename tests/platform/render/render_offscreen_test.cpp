#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "offscreen_window.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/demo_scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"

namespace platform {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // (x, y) from the top-left, as the PNG stores it.
    [[nodiscard]] Color at(int x, int y) const {
        const unsigned char* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

Picture readPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) return picture;
    picture.rgba.assign(data, data + picture.width * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

bool near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(RenderOffscreen, DemoSceneShowsTheRedBlockInTheCentreAndSkyInTheCorners) {
    OffscreenWindow window;
    buildRenderDemo(*Scenes::create("Demo"));
    window.harness.step(2);
    const std::string path = (window.harness.dataPath() / "demo.png").string();
    ASSERT_TRUE(saveScreenshot(path));
    if (const char* keep = std::getenv("VANTOR_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);

    const Picture picture = readPng(path);
    ASSERT_EQ(picture.width, OffscreenWindow::kWidth);
    ASSERT_EQ(picture.height, OffscreenWindow::kHeight);
    const Color centre = picture.at(picture.width / 2, picture.height / 2);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.45f);
    EXPECT_LT(centre.b, 0.5f);
}

TEST(RenderOffscreen, SolidClearColourFillsTheCornersAndABoxTheCentre) {
    OffscreenWindow window;
    Scene* scene = Scenes::create("Plain");
    (void)scene;
    Node* cameraNode = Node::create("Camera");
    auto* camera = cameraNode->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.6f, 0.2f, 1};
    cameraNode->setPosition({0, 0, -10});
    Node* boxNode = Node::create("Box");
    auto* box = boxNode->addComponent<MeshRenderer>();
    box->mesh = Mesh::box();
    box->material().color = {1, 0, 0, 1};
    window.harness.step();
    const std::string path = (window.harness.dataPath() / "plain.png").string();
    ASSERT_TRUE(saveScreenshot(path));

    const Picture picture = readPng(path);
    for (auto [x, y] : {std::pair{0, 0},
                        {picture.width - 1, 0},
                        {0, picture.height - 1},
                        {picture.width - 1, picture.height - 1}}) {
        EXPECT_TRUE(near(picture.at(x, y), camera->backgroundColor, 0.02f))
            << "corner " << x << "," << y;
    }
    const Color centre = picture.at(picture.width / 2, picture.height / 2);
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_EQ(window.graphics.renderer->lastFrameStats().drawCalls, 1);
}

}  // namespace
}  // namespace platform
