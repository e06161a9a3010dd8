// World-space canvases drawn into the 3D picture: tested against the scene's depth, and
// turned to the camera when they are billboards.

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_render_fixture.h"

namespace platform {
namespace {

bool whitish(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
// A lit face of a pure green box.
bool litGreen(Color c) { return c.g > 0.25f && c.r < 0.15f && c.b < 0.15f; }

// A camera 10 units before the origin looking along +z over a black background: at the
// origin one unit covers about 28 pixels.
struct WorldCanvasTest : UiRenderTest {
    WorldCanvasTest() {
        Node* cameraNode = Node::create("Camera");
        auto* camera = cameraNode->addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        cameraNode->setPosition({0, 0, -10});
    }

    // A red board of 4 x 4 units at the origin, 100 canvas units a world unit.
    Canvas* board() {
        Node* node = Node::create("Board");
        node->setLocalScale({0.01f, 0.01f, 0.01f});
        auto* canvas = node->addComponent<Canvas>();
        canvas->renderMode = CanvasRenderMode::WorldSpace;
        node->addComponent<RectTransform>()->sizeDelta = {400, 400};
        auto* face = element<Image>({0, 0}, node);
        face->rectTransform()->stretchToParent();
        face->color = {1, 0, 0, 1};
        return canvas;
    }

    static void box(Vec3 position, float size, Color color) {
        Node* node = Node::create("Box");
        node->setPosition(position);
        node->setLocalScale({size, size, size});
        auto* renderer = node->addComponent<MeshRenderer>();
        renderer->mesh = Mesh::box();
        renderer->material().color = color;
    }
};

TEST_F(WorldCanvasTest, ABoardStandsInTheSceneHiddenByWhatIsInFrontAndShowsItsLabel) {
    Canvas* canvas = board();
    auto* label = element<Text>({400, 120}, canvas->node());
    label->rectTransform()->setAnchoredPosition({0, 130});
    label->text = "X4";
    label->fontSize = 110;
    label->color = {1, 1, 1, 1};
    box({1.2f, 0, -2}, 1.5f, {0, 1, 0, 1});  // in front of the board's right half
    box({0, 0, 4}, 8, {0, 0, 1, 1});         // behind it
    const Picture p = screenshot();
    ASSERT_EQ(p.width, kWidth);

    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(p.count(cx - 50, cy - 20, cx - 10, cy + 20, reddish), 1500);  // left half: board
    EXPECT_GT(p.count(cx + 30, cy - 10, cx + 55, cy + 10, litGreen), 450);  // right: the box
    EXPECT_EQ(p.count(cx + 30, cy - 10, cx + 55, cy + 10, reddish), 0);
    EXPECT_GT(p.count(cx - 40, cy + 20, cx + 40, cy + 50, whitish), 40);  // "X4" above centre
    // Around the board the box behind it shows; the board is not on the overlay.
    EXPECT_GT(p.count(cx - 5, cy + 70, cx + 5, cy + 80, [](Color c) { return c.b > 0.2f; }), 90);
}

TEST_F(WorldCanvasTest, AnEdgeOnBoardShowsOnlyWhenItFacesTheCamera) {
    for (const bool faceCamera : {false, true}) {
        Canvas* canvas = board();
        canvas->faceCamera = faceCamera;
        canvas->node()->setRotation(Quat::euler(0, 90, 0));
        const Picture p = screenshot();
        const int cx = kWidth / 2, cy = kHeight / 2;
        const int red = p.count(cx - 40, cy - 40, cx + 40, cy + 40, reddish);
        if (faceCamera) {
            EXPECT_GT(red, 70 * 70) << "facing the camera";
        } else {
            EXPECT_LT(red, 80) << "edge-on";
        }
        Object::destroy(canvas->node());
    }
}

}  // namespace
}  // namespace platform
