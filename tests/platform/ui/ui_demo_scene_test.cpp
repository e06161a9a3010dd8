/*
 * Loads the demo scene, clicks its open and close buttons and checks the outcome at the far end:
 * the animator's state and the panel's alpha. Each click is followed by 30 frames, which give the
 * animation time to finish.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/register_anim_types.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// The path is relative to the root node named Canvas and must lead to a node with a RectTransform.
Vec2 centreOf(Scene& scene, const char* path) {
    Node* node = nullptr;
    for (Node* root : scene.rootNodes()) {
        if (root->name() == "Canvas") node = root->find(path);
    }
    const Vec3 p = node->getComponent<RectTransform>()->worldPosition();
    return {p.x, p.y};
}

void click(Vec2 at) {
    EventSystem::current()->injectPointer(PointerAction::Down, at);
    EventSystem::current()->injectPointer(PointerAction::Up, at);
}

TEST(UiDemoScene, ItsButtonsOpenAndCloseThePanelThroughItsAnimator) {
    registerAnimTypes();
    Harness harness;
    Scenes::load("ui-demo");
    harness.step();
    Scene* scene = Scenes::byName("ui-demo");
    // The last log line goes into the message to tell why loading failed; the test for an empty
    // log is needed because back() requires an element.
    ASSERT_NE(scene, nullptr) << (harness.log().lines().empty()
                                      ? ""
                                      : harness.log().lines().back().text);
    // The root is picked by position, so reordering the scene's root nodes breaks this line.
    Node* panel = scene->rootNodes()[2]->find("Panel");
    auto* animator = panel->getComponent<Animator>();
    auto* group = panel->getComponent<CanvasGroup>();

    click(centreOf(*scene, "Open Button"));
    harness.step(30);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("OPEN_0"));
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // Looked up only after the panel has opened, so the click goes where the button is now.
    click(centreOf(*scene, "Panel/Close Button"));
    harness.step(30);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("CLOSED_0"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(harness.log().containsError(""));
}

}  // namespace
}  // namespace platform
