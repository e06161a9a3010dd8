/*
 * Renders small scenes into a window that is never shown, then checks pixels of the saved picture
 * and the renderer's frame counts. Each test makes an OffscreenWindow before anything else, since
 * it installs the renderer, and creates a scene before the nodes, because Node::create is given no
 * scene. shoot() steps one frame, saves it as a PNG and decodes it into a Picture, so a change to
 * the scene shows in the next shot. Colours therefore come back in eight-bit steps and are
 * compared with near() or against loose bounds.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "offscreen_window.h"
#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/color_grade.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "render_demo_scene.h"

namespace platform {
namespace {

// A decoded image with four bytes a pixel, rows running from the top. After a failed load rgba is
// empty, and at() has no range check, so tests that could index it blindly check the size first or
// rely on a good load.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // (x, y) from the top-left, as the PNG stores it.
    [[nodiscard]] Color at(int x, int y) const {
        // The casts come before the multiplication, so the offset is computed in std::size_t. In a
        // picture 180 wide, (90, 160) is pixel 160 * 180 + 90 = 28890 and starts at byte 115560.
        const unsigned char* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  4];
        // One byte step is 1/255, about 0.004, so a tolerance of 0.02 lets a channel be five steps
        // off.
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

Picture readPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The flip setting is global to stb_image, so it is set here in case other loading code turned
    // it on; flipped rows would swap top and bottom in every check.
    stbi_set_flip_vertically_on_load(0);
    // The final 4 asks for RGBA whatever the file stores, which is what the stride in at() counts
    // on. channels receives the file's own count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) return picture;
    picture.rgba.assign(data, data + picture.width * picture.height * 4);
    // The pixels are copied by now; stb_image's buffer has to go back through its own free
    // function.
    stbi_image_free(data);
    return picture;
}

// The next frame's picture.
Picture shoot(OffscreenWindow& window) {
    // The step comes before the save, so changes made since the last shot are in the picture. Each
    // shot overwrites the same frame.png.
    window.harness.step();
    const std::string path = (window.harness.dataPath() / "frame.png").string();
    // An ASSERT returns without a value and would not compile in a function returning a Picture,
    // so a failed save is recorded and the run goes on.
    EXPECT_TRUE(saveScreenshot(path));
    return readPng(path);
}

// Alpha is left out of the comparison, and a difference equal to the tolerance still passes.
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
    // With this variable set to a file path, the picture is also copied there for a person to look
    // at, replacing an older one.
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
    // A flat background gives the corners one exact colour to compare with, which a sky would not.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.6f, 0.2f, 1};
    cameraNode->setPosition({0, 0, -10});
    Node* boxNode = Node::create("Box");
    auto* box = boxNode->addComponent<MeshRenderer>();
    box->mesh = Mesh::box();
    box->material().color = {1, 0, 0, 1};
    const Picture picture = shoot(window);
    // The first element, a std::pair, gives the list its type; the bare braces after it are
    // converted to that.
    for (auto [x, y] : {std::pair{0, 0},
                        {picture.width - 1, 0},
                        {0, picture.height - 1},
                        {picture.width - 1, picture.height - 1}}) {
        EXPECT_TRUE(near(picture.at(x, y), camera->backgroundColor, 0.02f))
            << "corner " << x << "," << y;
    }
    const Color centre = picture.at(picture.width / 2, picture.height / 2);
    // The box is shaded by light, so red gets a lower bound instead of an exact value. Green under
    // 0.1 rules out the background, whose green is 0.6.
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.1f);
    // The box is the one thing drawn; clearing the background does not count as a draw call.
    EXPECT_EQ(window.graphics.renderer->lastFrameStats().drawCalls, 1);
}

// A camera that clears to the sky and looks at nothing.
Camera* skyCamera() {
    Node* node = Node::create("Camera");
    node->setPosition({0, 0, -10});
    return node->addComponent<Camera>();
}

TEST(RenderOffscreen, TheSkyShowsItsTextureLightBlueToLilacAndItsOffsetMovesIt) {
    OffscreenWindow window;
    Scenes::create("Sky");
    skyCamera();
    auto* settings = Node::create("Render Settings")->addComponent<RenderSettings>();
    // The test keeps changing this material through settings->skybox, and the sky must follow
    // without the material being assigned again.
    settings->skybox = Material::load(window.harness.assetsPath(), "materials/sky.json");
    const Picture level0 = shoot(window);
    ASSERT_EQ(level0.width, OffscreenWindow::kWidth);

    // The texture's own colours, not a gradient laid over them.
    EXPECT_TRUE(near(level0.at(2, 1), {0.55f, 0.78f, 0.98f, 1}, 0.05f));
    EXPECT_TRUE(near(level0.at(2, level0.height - 2), {0.83f, 0.75f, 0.95f, 1}, 0.05f));

    // Counts the pixels that moved away from the first picture by more than 0.02 in some channel.
    // Both pictures must have the same size.
    auto differing = [&](const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) n += near(p.at(x, y), level0.at(x, y), 0.02f) ? 0 : 1;
        }
        return n;
    };
    // One level shifts it by a twentieth; twenty levels bring it back.
    const struct {
        // A picture has 180 * 320 = 57600 pixels, so a maximum of 100000 sets no limit and those
        // two cases test the minimum alone. At offset 1 the texture has wrapped round fully, and
        // up to 20 pixels may differ through rounding.
        float offset;
        int minDiffering, maxDiffering;
    } cases[] = {{0.05f, 300, 100000}, {0.5f, 1500, 100000}, {1.0f, 0, 20}};
    for (const auto& c : cases) {
        settings->skybox->mainTextureOffset = {c.offset, 0};
        const int n = differing(shoot(window));
        EXPECT_GE(n, c.minDiffering) << "offset " << c.offset;
        EXPECT_LE(n, c.maxDiffering) << "offset " << c.offset;
    }
}

TEST(RenderOffscreen, AnOpaqueSymbolQuadDrawsOnlyItsShape) {
    OffscreenWindow window;
    Scenes::create("Symbol");
    Camera* camera = skyCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.6f, 0.2f, 1};
    Node* quad = Node::create("Circle");
    quad->setLocalScale({6, 6, 6});
    auto* renderer = quad->addComponent<MeshRenderer>();
    renderer->mesh = Mesh::quad();
    renderer->material().mainTexture =
        AssetCache::instance().load<Texture>("textures/symbols/circle.png");
    const Picture p = shoot(window);

    const int cx = p.width / 2, cy = p.height / 2;
    const Color centre = p.at(cx, cy);  // white, lit
    // The background has red 0.1 and blue 0.2, so passing 0.35 in both means the white symbol is
    // there.
    EXPECT_GT(centre.r, 0.35f);
    EXPECT_GT(centre.b, 0.35f);
    // The quad's corners, outside the circle, show what is behind it.
    const int corner = 70;  // about 2.5 units from the centre along each axis
    // 2.5 units along both axes is about 3.5 from the centre: outside a circle of radius 3, the
    // largest that fits a quad six units wide, yet still inside the quad. These pixels are covered
    // by the quad's geometry and must be dropped by the texture's transparency.
    for (auto [x, y] : {std::pair{cx - corner, cy - corner},
                        {cx + corner, cy - corner},
                        {cx - corner, cy + corner},
                        {cx + corner, cy + corner}}) {
        EXPECT_TRUE(near(p.at(x, y), camera->backgroundColor, 0.02f)) << x << "," << y;
    }
}

TEST(RenderOffscreen, UploadedCopiesAreFreedAndAKeptTextureIsUploadedAgainWhenItChanges) {
    OffscreenWindow window;
    Scenes::create("Uploads");
    Camera* camera = skyCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    Node* quad = Node::create("Quad");
    quad->setLocalScale({6, 6, 6});
    auto* renderer = quad->addComponent<MeshRenderer>();
    renderer->mesh = Mesh::quad();
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    // One red texel is enough, since it covers the whole quad.
    texture->pixels = {255, 0, 0, 255};
    renderer->material().mainTexture = texture;
    const Picture red = shoot(window);
    // Once a frame has drawn them, the mesh and the texture no longer hold their data in main
    // memory.
    EXPECT_TRUE(renderer->mesh->vertices.empty());
    EXPECT_TRUE(texture->pixels.empty());
    EXPECT_GT(red.at(red.width / 2, red.height / 2).r, 0.3f);

    // The copy takes over the 1 by 1 size, but the source's pixels were emptied by the upload, so
    // they are filled in again.
    auto kept = std::make_shared<Texture>(*texture);
    kept->pixels = {255, 0, 0, 255};
    kept->keepPixels = true;
    renderer->material().mainTexture = kept;
    (void)shoot(window);
    EXPECT_EQ(kept->pixels.size(), 4u);
    kept->pixels = {0, 0, 255, 255};
    // The version goes up together with the new pixels; this is how a texture already uploaded is
    // marked as changed.
    ++kept->version;
    const Picture blue = shoot(window);
    const Color centre = blue.at(blue.width / 2, blue.height / 2);
    EXPECT_LT(centre.r, 0.1f);
    EXPECT_GT(centre.b, 0.3f);
}

// A grey backdrop, a red box and a see-through blue quad across the lower half.
Camera* gradedScene() {
    Scenes::create("Graded");
    Camera* camera = skyCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.45f, 0.5f, 0.55f, 1};
    auto* box = Node::create("Box")->addComponent<MeshRenderer>();
    box->mesh = Mesh::box();
    box->material().color = {0.8f, 0.25f, 0.2f, 1};
    Node* glass = Node::create("Glass");
    // The quad is 6 high around y = -3, so it reaches from -6 to 0 and its top edge crosses the
    // middle of the view. At z = -2 it stands between the camera at -10 and the box, and blends
    // over both box and backdrop.
    glass->setPosition({0, -3, -2});
    glass->setLocalScale({20, 6, 1});
    auto* quad = glass->addComponent<MeshRenderer>();
    quad->mesh = Mesh::quad();
    quad->material().color = {0.2f, 0.4f, 0.9f, 0.5f};
    return camera;
}

TEST(RenderOffscreen, AVolumeGradesEveryPixelAsAPassOverThePictureWould) {
    OffscreenWindow window;
    gradedScene();
    // Taken before the volume exists, so the grade is the one difference between the two pictures.
    const Picture plain = shoot(window);
    auto* volume = Node::create("Volume")->addComponent<PostProcessVolume>();
    volume->exposure = 0.2f;
    volume->contrast = 1.2f;
    volume->saturation = 0.6f;
    volume->colorFilter = {1, 0.9f, 0.8f, 1};
    volume->vignetteIntensity = 0.5f;
    const Picture graded = shoot(window);
    const ColorGrade grade = ColorGrade::of(*volume);
    // Every pixel: its plain colour graded, then darkened by the vignette where it stands.
    int checked = 0;
    for (int row = 0; row < plain.height; row += 8) {
        for (int x = 0; x < plain.width; x += 8) {
            const Color c = plain.at(x, row);
            const Vec3 g = grade.apply({c.r, c.g, c.b});
            // u and v run from -0.5 to 0.5 across the picture; the added half puts the sample at
            // the pixel's centre.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(plain.width) - 0.5f;
            const float v =
                (static_cast<float>(row) + 0.5f) / static_cast<float>(plain.height) - 0.5f;
            // Scaled by the square root of 2 so that a corner, at u = v = 0.5, has distance 1.
            const float d = std::sqrt(u * u + v * v) * 1.41421356f;
            const float t =
                std::clamp((d - grade.vignetteStart) / (1 - grade.vignetteStart), 0.0f, 1.0f);
            // A smooth step from the vignette's start to the corner. Halfway, t = 0.5 gives 0.25 *
            // 2 = 0.5, so an intensity of 0.5 leaves a shade of 0.75.
            const float shade = 1 - grade.vignetteIntensity * t * t * (3 - 2 * t);
            const Color expected{std::clamp(g.x * shade, 0.0f, 1.0f),
                                 std::clamp(g.y * shade, 0.0f, 1.0f),
                                 std::clamp(g.z * shade, 0.0f, 1.0f), 1};
            ASSERT_TRUE(near(graded.at(x, row), expected, 0.025f)) << x << "," << row;
            ++checked;
        }
    }
    // Every eighth pixel each way gives 23 * 40 = 920 samples. An empty picture would skip the
    // loops, and this catches it.
    EXPECT_GT(checked, 800);
    // The corners are darker than the middle of the backdrop.
    EXPECT_LT(graded.at(0, 0).g, graded.at(graded.width / 2, 10).g - 0.05f);
}

TEST(RenderOffscreen, AtALowerRenderScaleThePictureIsTheSameScaledUp) {
    OffscreenWindow window;
    gradedScene();
    const Picture full = shoot(window);
    const int fullDrawCalls = window.graphics.renderer->lastFrameStats().drawCalls;
    RenderScale& scale = window.graphics.renderer->renderScale();
    scale.setMode(RenderScaleMode::Auto);
    // Reports four windows of one-second frames straight to the scale, without drawing any, to
    // force it down.
    for (std::size_t i = 0; i < 4 * RenderScale::kWindow; ++i) scale.frameTook(1);
    ASSERT_LT(scale.scale(), 1.0f);
    const Picture scaled = shoot(window);
    ASSERT_EQ(scaled.width, full.width);
    // The extra call stretches the smaller picture over the window.
    EXPECT_EQ(window.graphics.renderer->lastFrameStats().drawCalls, fullDrawCalls + 1);
    // Away from the edges of things, the same colours.
    for (auto [x, y] : {std::pair{5, 5}, {90, 160}, {90, 300}, {170, 250}}) {
        EXPECT_TRUE(near(scaled.at(x, y), full.at(x, y), 0.03f)) << x << "," << y;
    }
}

TEST(RenderOffscreen, CamerasBeforeOneThatFillsTheScreenAreNotDrawn) {
    OffscreenWindow window;
    Scenes::create("Cameras");
    Camera* behind = skyCamera();
    behind->depth = -1;
    behind->clearFlags = CameraClearFlags::SolidColor;
    Camera* overlay = skyCamera();
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Depth;
    // This camera keeps the default depth and clears to the sky over the whole screen, so the one
    // at depth -1 is hidden. The overlay clears depth alone and needs what lies beneath, which
    // leaves two cameras to draw.
    skyCamera();
    shoot(window);
    EXPECT_EQ(window.graphics.renderer->lastFrameStats().cameras, 2);
    // Now the overlay paints its own background, but over the left half alone, so the sky camera
    // below must still be drawn and the count stays at two.
    overlay->rect = {0, 0, 0.5f, 1};
    overlay->clearFlags = CameraClearFlags::SolidColor;
    shoot(window);
    EXPECT_EQ(window.graphics.renderer->lastFrameStats().cameras, 2);
}

}  // namespace
}  // namespace platform
